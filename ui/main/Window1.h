#pragma once
#include "commands/Boxes.h"
#include "commands/Framing.h"
#include "commands/Outcome.h"
#include "ui/main/ResultModuli.h"
#include "ui/widgets/RegisterBox.h"
#include <QHash>
#include <QMainWindow>
#include <QStringList>
#include <functional>
#include <vector>

class CommandSession;
class EngineWorker;
class QLineEdit;
class QMenuBar;
class QProgressDialog;
class QPushButton;
struct CommandInfo;

// The main window: the register boxes, p and m, and the buttons (the computing
// commands, the copies between boxes and the Notes buttons), built from the control
// table and bound to their handlers by the binding table. It knows no other window: it
// says what happened (a record for Notes, roots found, a command run), and app/ passes it on.
class Window1 : public QMainWindow {
    Q_OBJECT
  public:
    // Shows one short message, with its reason for a person under it where there is one,
    // and returns when the user has read it.
    using MessagePresenter =
        std::function<void(QWidget *parent, const QString &text, const QString &reason)>;

    // The single main window, created (with the shared menu bar) on first use.
    static Window1 *instance(QMenuBar *menuBar = nullptr);

    explicit Window1(QMenuBar *menuBar = nullptr, QWidget *parent = nullptr);

    void setMessagePresenter(MessagePresenter presenter) { presenter_ = std::move(presenter); }
    // Asked before the window closes, which ends the program: false keeps it open.
    void setCloseCheck(std::function<bool(QWidget *parent)> check) {
        closeCheck_ = std::move(check);
    }

    QWidget *control(const QString &name) const { return controls_.value(name); }
    QPushButton *button(const QString &name) const;
    // The worker process that computes; a command runs there, not in this process.
    EngineWorker *worker() const;
    // Whether a command is running, and the busy dialog, once it has appeared.
    bool isComputing() const;
    QProgressDialog *progressDialog() const;

    RegisterBox *TextAreax() const { return box(QStringLiteral("TextAreax")); }
    RegisterBox *TextAreay() const { return box(QStringLiteral("TextAreay")); }
    RegisterBox *TextAreaz() const { return box(QStringLiteral("TextAreaz")); }
    RegisterBox *TextArear() const { return box(QStringLiteral("TextArear")); }
    QLineEdit *TextFieldp() const;
    QLineEdit *TextFieldm() const;
    // Puts the focused register's text (z's when none has the focus) on the clipboard as LaTeX.
    void copyAsLatex();
    // Runs a command of the Commands menu, by its command-line name ("egcd", "div --working").
    // A record it gives goes to Notes, which comes up; z gets its new text, if any.
    void runMenuCommand(const QString &name);
    // Puts the LaTeX of the last record a command put into Notes on the clipboard.
    void copyWorkingAsLatex();

    // Press handlers, one per button.
    void PushButton1_Action();
    void PushButton2_Action();
    void PushButton3_Action();
    void PushButton4_Action();
    void PushButton7_Action();
    void PushButton8_Action();
    void PushButton10_Action();
    void PushButton15_Action();
    void PushButton42_Action();
    void PushButton49_Action();
    void PushButton50_Action();
    void PushButton43_Action();
    void PushButton51_Action();
    void PushButton52_Action();
    void PushButton53_Action();
    void PushButton54_Action();
    void PushButton55_Action();
    void PushButton56_Action();
    void PushButton17_Action();
    void PushButton18_Action();
    void PushButton19_Action();
    void PushButton39_Action();
    void PushButton57_Action();
    void PushButton58_Action();
    void PushButton60_Action();
    void PushButton40_Action();
    void PushButton41_Action();
    void PushButton59_Action();
    void PushButton20_Action();
    void PushButton21_Action();
    void PushButton61_Action();
    void PushButton62_Action();
    void PushButton63_Action();
    void PushButton64_Action();
    void PushButton65_Action();
    void PushButton66_Action();

  protected:
    void closeEvent(QCloseEvent *event) override;

  signals:
    // A command has ended: with its result, a message, or cancelled.
    void commandFinished();
    // A command has ended, with the boxes it read and how it ended (a message when it
    // failed in the worker or was cancelled).
    void commandRan(const Request &request, const Outcome &outcome);
    // A record for Notes, in parts that follow one another; fixed-pitch for working laid
    // out in columns.
    void recordForNotes(const QStringList &parts, bool fixedPitch);
    // A Notes button asks for the pad to be shown (true) or hidden.
    void notesAsked(bool shown);
    // Find Roots has found the roots of x.
    void rootsFound(const QString &polynomial, const std::vector<FoundRoot> &roots);

  private:
    void Layout(QMenuBar *menuBar);
    void CreateControls();
    void createControl(int index);
    void applyTabOrder();
    RegisterBox *box(const QString &name) const;

    // Runs the computing command of that button and shows its outcome.
    void runCommand(const char *button);
    void run(const CommandInfo *command);
    void showOutcome(const Outcome &outcome);
    void showFault(const FaultPlace &place);
    void commandEnded(const Outcome &outcome);
    void copyRegister(RegisterBox *from, RegisterBox *to);
    void appendToNotes(const char *label, RegisterBox *from);

    QWidget *content_ = nullptr;
    QHash<QString, QWidget *> controls_;
    MessagePresenter presenter_;
    std::function<bool(QWidget *parent)> closeCheck_;
    CommandSession *session_;
    ResultModuli moduli_;
    QString workingLatex_; // of the last record a command put into Notes
};
