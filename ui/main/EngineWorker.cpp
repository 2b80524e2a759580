/*
 * Runs commands in a child process that is started on the first request and kept for later ones.
 * Replies arrive through readReplies, which passes progress on and ends a request with finished;
 * each failure goes through fail, which drops the process so that the next run starts a fresh one.
 * busy_ tells whether a request still awaits its end.
 */
#include "ui/main/EngineWorker.h"
#include "commands/Worker.h"
#include <QCoreApplication>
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
        // Soft and hard limit are the same, so the child cannot raise its own ceiling later.
        const rlimit limit{ceiling, ceiling};
        setrlimit(RLIMIT_AS, &limit);
    });
    connect(process_, &QProcess::readyReadStandardOutput, this, &EngineWorker::readReplies);
    connect(process_, &QProcess::finished, this, &EngineWorker::workerEnded);
    connect(process_, &QProcess::errorOccurred, this, [this](QProcess::ProcessError error) {
        if (error == QProcess::FailedToStart) fail(workerMessages::cannotStart);
    });
    // A fresh reader, or half a message left by a killed process would be joined to the new one's
    // first bytes.
    reader_ = MessageReader();
    process_->start();
}

void EngineWorker::stop() {
    if (!process_) return;
    // Disconnected before the kill, so that the end it causes is not reported as a failure.
    process_->disconnect(this);
    process_->kill();
    process_->waitForFinished(1000);
    process_->deleteLater(); // this may run inside one of its signals
    process_ = nullptr;
}

void EngineWorker::run(const Request &request) {
    busy_ = true;
    if (!process_) start();
    if (!process_) return; // failed to start, and said so
    const std::string bytes = encodeRequest(request);
    process_->write(bytes.data(), static_cast<qint64>(bytes.size()));
}

void EngineWorker::cancel() {
    busy_ = false;
    stop();
}

void EngineWorker::fail(const char *message) {
    stop();
    // A process that dies between requests is cleared away without a word.
    if (!busy_) return;
    busy_ = false;
    emit failed(QString::fromUtf8(message));
}

void EngineWorker::readReplies() {
    const QByteArray bytes = process_->readAllStandardOutput();
    try {
        reader_.feed(std::string_view(bytes.constData(), static_cast<size_t>(bytes.size())));
        for (auto message = reader_.next(); !message.empty(); message = reader_.next()) {
            const Reply reply = toReply(message);
            if (reply.kind == Reply::Kind::OutOfMemory) return fail(workerMessages::outOfMemory);
            if (reply.kind == Reply::Kind::Progress) {
                emit progressed(reply.percent);
                continue;
            }
            busy_ = false;
            emit finished(reply.outcome);
        }
    } catch (const FramingError &) {
        fail(workerMessages::stopped);
    }
}

void EngineWorker::workerEnded() {
    // Whatever it wrote last is read before the end is reported.
    if (process_->bytesAvailable() > 0) readReplies();
    // Reading the last replies may itself have failed and cleared process_, hence the second test.
    if (process_) fail(workerMessages::stopped);
}
