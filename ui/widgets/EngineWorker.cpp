#include "ui/widgets/EngineWorker.h"
#include "commands/Worker.h"
#include <QCoreApplication>
#include <QMetaObject>
#include <sys/resource.h>

EngineWorker::EngineWorker(QObject *parent)
    : QObject(parent),
      program_(QCoreApplication::applicationDirPath() + QStringLiteral("/varnex-cli")),
      ceiling_(workerMemoryCeiling()) {}

EngineWorker::~EngineWorker() {
    stop();
}

void EngineWorker::start() {
    process_ = new QProcess(this);
    process_->setProgram(program_);
    process_->setArguments({QStringLiteral("--serve")});
    process_->setProcessChannelMode(QProcess::ForwardedErrorChannel);
    const std::size_t ceiling = ceiling_;
    process_->setChildProcessModifier([ceiling] {
        // In the child, before it runs varnex-cli: only async-signal-safe calls here.
        if (ceiling == 0) return;
        const rlimit limit{ceiling, ceiling};
        setrlimit(RLIMIT_AS, &limit);
    });
    connect(process_, &QProcess::readyReadStandardOutput, this, &EngineWorker::readReplies);
    connect(process_, &QProcess::finished, this, &EngineWorker::workerEnded);
    connect(process_, &QProcess::errorOccurred, this, [this](QProcess::ProcessError error) {
        if (error == QProcess::FailedToStart) fail(workerMessages::cannotStart);
    });
    answers_ = WorkerAnswers();
    process_->start();
}

void EngineWorker::stop() {
    if (!process_) return;
    process_->disconnect(this);
    process_->kill();
    process_->waitForFinished(1000);
    process_->deleteLater(); // this may run inside one of its signals
    process_ = nullptr;
}

void EngineWorker::run(const Request &request) {
    busy_ = true;
    ++run_;
    if (!process_) start();
    if (!process_) return; // failed to start, and said so
    answers_.asked();
    const std::string bytes = encodeRequest(request);
    process_->write(bytes.data(), static_cast<qint64>(bytes.size()));
}

void EngineWorker::cancel() {
    busy_ = false;
    ++run_;
    stop();
}

void EngineWorker::fail(const char *message, const std::string &reason) {
    stop();
    if (!busy_) return;
    busy_ = false;
    // Told from the event loop, never from inside the process's own signals: there the
    // process is gone first and lets go of its pipes, which a message box may need (under a
    // low limit of open files, it would wait for ever).
    QMetaObject::invokeMethod(
        this,
        [this, run = run_, text = QString::fromUtf8(message),
         why = QString::fromStdString(reason)] {
            if (run == run_) emit failed(text, why);
        },
        Qt::QueuedConnection);
}

void EngineWorker::readReplies() {
    if (!process_) return;
    const QByteArray bytes = process_->readAllStandardOutput();
    for (WorkerAnswers::Event &event :
         answers_.feed(std::string_view(bytes.constData(), static_cast<size_t>(bytes.size())))) {
        switch (event.kind) {
        case WorkerAnswers::Event::Kind::Progress: emit progressed(event.percent); break;
        case WorkerAnswers::Event::Kind::OutOfMemory: return fail(workerMessages::outOfMemory);
        case WorkerAnswers::Event::Kind::Broken:
            return fail(workerMessages::stopped, "The computing engine is broken: " + event.why +
                                                     ". A new one starts with the next command.");
        case WorkerAnswers::Event::Kind::Outcome:
            busy_ = false;
            emit finished(event.outcome);
            break;
        }
        if (!process_) return; // a handler ended the worker, or a message box let more in
    }
}

void EngineWorker::workerEnded() {
    // Whatever it wrote last is read before the end is reported.
    if (process_->bytesAvailable() > 0) readReplies();
    if (process_) fail(workerMessages::stopped);
}
