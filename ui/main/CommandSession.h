#pragma once
#include "commands/Boxes.h"
#include "commands/Framing.h"
#include "commands/Outcome.h"
#include <QElapsedTimer>
#include <QObject>
#include <QPointer>
#include <QString>
#include <QTimer>

class EngineWorker;
class QProgressDialog;
class QWidget;
struct CommandInfo;

// The main window's commands, one at a time, run in the worker process. The window stays
// live; after a short while a busy dialog with the elapsed time and Cancel stands over it,
// and its controls rest until the command ends.
class CommandSession : public QObject {
    Q_OBJECT
  public:
    // `window` is what the busy dialog stands over, `controls` what rests meanwhile.
    CommandSession(QWidget *window, QWidget *controls);

    EngineWorker *worker() const { return worker_; }
    bool isRunning() const { return running_ != nullptr; }
    // The busy dialog, once it has appeared.
    QProgressDialog *progressDialog() const { return progress_; }
    // The last command run and the boxes it read.
    const Request &request() const { return request_; }

    // Runs the command on the boxes; ignored while another runs.
    void run(const CommandInfo *command, const Boxes &boxes);
    // Ends the running command at once.
    void cancel();

  signals:
    // Each says how a command ended, once the busy dialog has gone: the worker's outcome,
    // a failure of the worker itself, or Cancel.
    void answered(const CommandInfo &command, const Outcome &outcome);
    void failed(const QString &message, const QString &reason);
    void cancelled();

  private:
    void showBusy();
    void updateBusy();
    void end();

    QWidget *window_, *controls_;
    EngineWorker *worker_;
    const CommandInfo *running_ = nullptr;
    Request request_;
    QElapsedTimer elapsed_;
    QTimer busyDelay_, busyTick_;
    QProgressDialog *progress_ = nullptr;
    QPointer<QWidget> focusBeforeBusy_;
    int percent_ = -1;
};
