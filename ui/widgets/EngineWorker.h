#pragma once
#include "commands/Framing.h"
#include "commands/Outcome.h"
#include "commands/Worker.h"
#include "ui/widgets/WorkerAnswers.h"
#include <QObject>
#include <QProcess>
#include <cstddef>

// Runs commands in a worker process (varnex-cli --serve) so that no computation
// runs in the window's process: the window stays answering, Cancel can always
// end a computation, and a crash or a runaway request cannot take the window
// and its Notes down. One worker is kept between commands.
class EngineWorker : public QObject {
    Q_OBJECT
  public:
    explicit EngineWorker(QObject *parent = nullptr);
    ~EngineWorker() override;

    // varnex-cli beside the running executable, unless set otherwise.
    void setProgram(const QString &path) { program_ = path; }
    // The worker's address-space ceiling in bytes; 0 for none. By default half
    // the machine's physical memory.
    void setMemoryCeiling(std::size_t bytes) { ceiling_ = bytes; }
    qint64 processId() const { return process_ ? process_->processId() : 0; }

    // Starts one command; exactly one of finished and failed follows, unless
    // cancel() comes first.
    void run(const Request &request);
    // Ends the computation at once: the worker is killed, nothing follows.
    void cancel();

  signals:
    void progressed(int percent);
    void finished(const Outcome &outcome);
    // The command ended without an outcome; message says why, for the user, and reason
    // what went wrong where it is known.
    void failed(const QString &message, const QString &reason);

  private:
    void start();
    void stop();
    void readReplies();
    void workerEnded();
    void fail(const char *message, const std::string &reason = {});

    QString program_;
    std::size_t ceiling_;
    QProcess *process_ = nullptr;
    WorkerAnswers answers_;
    bool busy_ = false;
    int run_ = 0; // counts the requests and cancels, so a late report finds its own
};

namespace workerMessages {
inline constexpr const char *outOfMemory = workerDeath::outOfMemory;
inline constexpr const char *stopped = workerDeath::stopped;
inline constexpr const char *cannotStart = "The computing engine could not be started.";
} // namespace workerMessages
