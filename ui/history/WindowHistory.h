#pragma once
#include "commands/Framing.h"
#include "commands/Outcome.h"
#include "engine/Limits.h"
#include <QPointer>
#include <QWidget>
#include <deque>
#include <functional>

class QLineEdit;
class QPushButton;
class RegisterBox;
class QTreeWidget;

// One command run this session: what it read and how it ended.
struct HistoryEntry {
    QString command; // the button's caption
    QString x, y, p, m;
    bool xKept = true, yKept = true; // false: the box was too large to keep
    QString outcome;                 // the result's texts, or the message and its reason
    QString summary;                 // the result's first line, or the message

    // The whole record, as Notes gets it: command, p, m, x, y and the result.
    QString record() const;
    qsizetype bytes() const;
};

// View > History: every command run this session, newest last, in memory only. An entry
// puts its inputs back into the main window (double-click or Enter) or goes to Notes.
class WindowHistory : public QWidget {
    Q_OBJECT
  public:
    // A result or input over this size is left out of its entry, which says so; past the
    // total, the oldest entries go.
    static constexpr auto maxKeptBytes = static_cast<qsizetype>(limits::maxHistoryKeptBytes);
    static constexpr auto maxTotalBytes = static_cast<qsizetype>(limits::maxHistoryBytes);

    // The boxes Restore puts an entry's inputs back into, and whether they are busy: a
    // command running on them takes no new inputs.
    struct Inputs {
        QPointer<RegisterBox> x, y;
        QPointer<QLineEdit> p, m;
        std::function<bool()> busy;
    };

    static WindowHistory *instance();

    void restoreInto(Inputs inputs);
    // Records a command run.
    void add(const Request &request, const Outcome &outcome);
    const std::deque<HistoryEntry> &entries() const { return entries_; }
    QTreeWidget *list() const { return list_; }
    // Puts the inputs of entry `index` back into x, y, p and m, each one undoable step.
    void restore(int index);
    // Hands the record of entry `index` on, for Notes.
    void appendToNotes(int index);

  signals:
    void recordForNotes(const QString &record);

  private:
    WindowHistory();
    int current() const;
    void showDetail();

    QTreeWidget *list_;
    RegisterBox *detail_; // the chosen entry, whole
    QPushButton *restoreButton_, *notesButton_;
    std::deque<HistoryEntry> entries_;
    qsizetype totalBytes_ = 0;
    Inputs inputs_;
};
