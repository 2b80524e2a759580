#include "ui/main/CommandSession.h"
#include "commands/CommandTable.h"
#include "ui/widgets/CommandCaption.h"
#include "ui/widgets/EngineWorker.h"
#include <QApplication>
#include <QProgressBar>
#include <QProgressDialog>

CommandSession::CommandSession(QWidget *window, QWidget *controls)
    : QObject(window), window_(window), controls_(controls), worker_(new EngineWorker(this)) {
    // A command shows the busy dialog only when it runs longer than this.
    busyDelay_.setSingleShot(true);
    busyDelay_.setInterval(300);
    busyTick_.setInterval(100);
    connect(&busyDelay_, &QTimer::timeout, this, &CommandSession::showBusy);
    connect(&busyTick_, &QTimer::timeout, this, &CommandSession::updateBusy);
    connect(worker_, &EngineWorker::finished, this, [this](const Outcome &outcome) {
        if (!running_) return; // the worker answers only what it is asked; this guards it
        const CommandInfo &command = *running_;
        end();
        emit answered(command, outcome);
    });
    connect(worker_, &EngineWorker::failed, this,
            [this](const QString &message, const QString &reason) {
                if (!running_) return;
                end();
                emit failed(message, reason);
            });
    // Exit, or closing the last window, ends a computation still running.
    connect(qApp, &QCoreApplication::aboutToQuit, worker_, &EngineWorker::cancel);
    connect(worker_, &EngineWorker::progressed, this, [this](int percent) {
        percent_ = percent;
        updateBusy();
    });
}

void CommandSession::run(const CommandInfo *command, const Boxes &boxes) {
    if (running_) return; // one command at a time
    running_ = command;
    request_ = {std::string(command->name), boxes};
    percent_ = -1;
    elapsed_.start();
    busyDelay_.start();
    worker_->run(request_);
}

void CommandSession::cancel() {
    worker_->cancel();
    end();
    emit cancelled();
}

// The busy dialog stands over the window, whose boxes and buttons rest until the command
// ends. It is not modal, so that the menu's Exit and the window's close button still work.
void CommandSession::showBusy() {
    if (!running_) return;
    focusBeforeBusy_ = QApplication::focusWidget();
    controls_->setEnabled(false);
    progress_ = new QProgressDialog(window_);
    progress_->setWindowTitle(QStringLiteral("Varnex"));
    progress_->setMinimumDuration(0);
    progress_->setAutoReset(false);
    progress_->setAutoClose(false);
    progress_->setCancelButtonText(QStringLiteral("Cancel"));
    if (auto *bar = progress_->findChild<QProgressBar *>())
        bar->setAccessibleName(QStringLiteral("Progress"));
    connect(progress_, &QProgressDialog::canceled, this, &CommandSession::cancel);
    updateBusy();
    progress_->show();
    progress_->activateWindow();
    busyTick_.start();
}

// The dialog's text: the command, its time so far, and its share done where known.
void CommandSession::updateBusy() {
    if (!progress_) return;
    const double seconds = static_cast<double>(elapsed_.elapsed()) / 1000.0;
    progress_->setLabelText(
        QStringLiteral("%1\nElapsed: %2 s").arg(captionOf(*running_)).arg(seconds, 0, 'f', 1));
    if (percent_ < 0) {
        progress_->setRange(0, 0); // busy: no share known
    } else {
        progress_->setRange(0, 100);
        progress_->setValue(percent_);
    }
}

void CommandSession::end() {
    running_ = nullptr;
    busyDelay_.stop();
    busyTick_.stop();
    if (progress_) {
        progress_->disconnect(this);
        progress_->hide();
        progress_->deleteLater();
        progress_ = nullptr;
    }
    if (!controls_->isEnabled()) {
        controls_->setEnabled(true);
        if (focusBeforeBusy_) focusBeforeBusy_->setFocus();
    }
}
