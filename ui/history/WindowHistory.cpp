/*
 * Turns each finished command into a text record, lists the records, and puts a chosen one back
 * into the input boxes or hands it on for Notes. add() is the way in: entryOf() formats the
 * request and its outcome, then the entry joins the deque and a row joins the list. Rows are
 * appended in deque order and never sorted, so current() can give a row number that serves as the
 * deque index. restoreInto() has to supply the boxes first; until then restoring does nothing.
 */
#include "ui/history/WindowHistory.h"
#include "commands/CommandTable.h"
#include "ui/widgets/CommandCaption.h"
#include "ui/widgets/DesktopWindow.h"
#include "ui/widgets/RegisterBox.h"
#include "ui/widgets/SizeText.h"
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QSplitter>
#include <QTreeWidget>
#include <QVBoxLayout>
#include <algorithm>

namespace {

// How much of x and y the list shows; the detail below shows them whole.
constexpr qsizetype shownLength = 40;

// Line breaks and runs of spaces become single spaces, so a cell stays on one line. A text of 40
// characters is shown whole; one of 41 becomes its first 40 and an ellipsis.
QString shortened(const QString &text) {
    QString line = text.simplified();
    return line.size() <= shownLength ? line : line.left(shownLength) + QStringLiteral("…");
}

// The first line of a result, cut short where it is long.
QString firstLine(const std::string &text) {
    // Without a line break find() gives npos, which min() turns into the text's length. "12\n34"
    // gives end 2 and "12" with no ellipsis; a first line of 500 bytes gives its first 200 and an
    // ellipsis.
    constexpr std::size_t longest = 200;
    const std::size_t end = std::min(text.find('\n'), text.size());
    const std::string line = text.substr(0, std::min(end, longest));
    return QString::fromStdString(line) + (line.size() < end ? QStringLiteral("…") : QString());
}

QString sizeOf(const std::string &text) {
    return mebibytes(static_cast<qsizetype>(text.size()));
}

// A box's text as the entry keeps it: whole, or left out when too large.
QString kept(const std::string &text, bool &isKept) {
    // A text of exactly the limit is still kept. Past it the returned string is a note and not the
    // input, so isKept must be checked before the string is put back into a box.
    isKept = text.size() <= static_cast<std::size_t>(WindowHistory::maxKeptBytes);
    return isKept ? QString::fromStdString(text)
                  : QStringLiteral("(%1 MiB, not kept in the history)").arg(sizeOf(text));
}

// Unlike an input, a result that is too large still leaves its first line. Both forms end in a
// line break, so the text of r can follow that of z directly.
QString resultText(const char *label, const std::string &text) {
    QString out = QLatin1String(label) + QStringLiteral(" =\n");
    if (text.size() <= static_cast<std::size_t>(WindowHistory::maxKeptBytes))
        return out + QString::fromStdString(text) + QStringLiteral("\n");
    return out + firstLine(text) +
           QStringLiteral("\n(a result of %1 MiB, not kept in the history)\n").arg(sizeOf(text));
}

HistoryEntry entryOf(const Request &request, const Outcome &outcome) {
    HistoryEntry entry;
    const CommandInfo *command = findCommand(request.command);
    // A name missing from the command table is shown as it stands in the request.
    entry.command = command ? captionOf(*command) : QString::fromStdString(request.command);
    entry.x = kept(request.boxes.x, entry.xKept);
    entry.y = kept(request.boxes.y, entry.yKept);
    bool small = true;
    entry.p = kept(request.boxes.p, small);
    entry.m = kept(request.boxes.m, small);
    // A message takes the place of any result: z and r are not looked at. Message "Bad entry" with
    // reason "In p" gives the summary "Bad entry (In p)", and the outcome has them on two lines.
    if (outcome.message) {
        entry.summary = QString::fromStdString(*outcome.message);
        entry.outcome = QStringLiteral("message: ") + entry.summary;
        if (outcome.reason) {
            const QString reason = QString::fromStdString(*outcome.reason);
            entry.summary += QStringLiteral(" (") + reason + QStringLiteral(")");
            entry.outcome += QStringLiteral("\nreason: ") + reason;
        }
        entry.outcome += QStringLiteral("\n");
        return entry;
    }
    if (outcome.z) {
        entry.summary = firstLine(*outcome.z);
        entry.outcome = resultText("z", *outcome.z);
    }
    // With no z the summary stays empty and the outcome holds r alone.
    if (outcome.r) entry.outcome += resultText("r", *outcome.r);
    return entry;
}

// Replaces a box's text as one step its undo can take back, its long lines broken as
// every text put into a box is.
void replaceUndoably(RegisterBox *box, const QString &text) {
    if (box->text() != text) box->setText(text);
}

// setText() would clear the field's undo history; inserting over the selection keeps it. An equal
// text is left alone, so it adds no undo step.
void replaceUndoably(QLineEdit *field, const QString &text) {
    if (field->text() == text) return;
    field->selectAll();
    field->insert(text);
}

} // namespace

QString HistoryEntry::record() const {
    const QString eol = QStringLiteral("\n");
    return command + eol + QStringLiteral("p = ") + p + eol + QStringLiteral("m = ") + m + eol +
           QStringLiteral("x =\n") + x + eol + QStringLiteral("y =\n") + y + eol + outcome;
}

// QString holds two bytes a character unit, so 1000 digits count as 2000. This is an estimate that
// leaves out the caption and the objects themselves. add() adds this figure and later subtracts it
// again, so a stored entry must not change.
qsizetype HistoryEntry::bytes() const {
    return 2 * (x.size() + y.size() + p.size() + m.size() + outcome.size() + summary.size());
}

WindowHistory *WindowHistory::instance() {
    static QPointer<WindowHistory> window;
    if (!window) window = new WindowHistory();
    return window;
}

WindowHistory::WindowHistory()
    : QWidget(nullptr, Qt::Window), list_(new QTreeWidget), detail_(new RegisterBox),
      restoreButton_(new QPushButton(QStringLiteral("Restore Inputs"))),
      notesButton_(new QPushButton(QStringLiteral("Append to Notes"))) {
    // Left open, this window does not keep the program running once its main window has closed.
    // Delete-on-close is not set here, so closing only hides it and the entries stay.
    setAttribute(Qt::WA_QuitOnClose, false);
    setWindowTitle(QStringLiteral("History"));
    exposeWindowsAsWindows();
    closeOnEscapeAndCtrlW(this);
    list_->setObjectName(QStringLiteral("HistoryList"));
    list_->setAccessibleName(QStringLiteral("Commands run"));
    list_->setRootIsDecorated(false);
    // The tree may take one row's height for the rest, which suits cells that shortened() has put
    // on one line.
    list_->setUniformRowHeights(true);
    list_->setHeaderLabels({QStringLiteral("Command"), QStringLiteral("p"), QStringLiteral("m"),
                            QStringLiteral("x"), QStringLiteral("y"), QStringLiteral("Outcome")});
    detail_->setObjectName(QStringLiteral("HistoryDetail"));
    detail_->setAccessibleName(QStringLiteral("Chosen command in full"));
    detail_->setReadOnly(true);
    restoreButton_->setObjectName(QStringLiteral("HistoryRestore"));
    notesButton_->setObjectName(QStringLiteral("HistoryToNotes"));
    for (QPushButton *button : {restoreButton_, notesButton_}) {
        button->setAutoDefault(false);
        button->setEnabled(false);
    }

    // The list, the detail box and the buttons were made without a parent. The splitter and the
    // layout set on this window adopt them, so they are deleted with it.
    auto *splitter = new QSplitter(Qt::Vertical);
    splitter->addWidget(list_);
    splitter->addWidget(detail_);
    auto *buttons = new QHBoxLayout;
    buttons->addStretch();
    buttons->addWidget(restoreButton_);
    buttons->addWidget(notesButton_);
    auto *layout = new QVBoxLayout(this);
    layout->addWidget(splitter);
    layout->addLayout(buttons);

    connect(list_, &QTreeWidget::itemActivated, this, [this] { restore(current()); });
    connect(list_, &QTreeWidget::currentItemChanged, this, &WindowHistory::showDetail);
    connect(restoreButton_, &QPushButton::clicked, this, [this] { restore(current()); });
    connect(notesButton_, &QPushButton::clicked, this, [this] { appendToNotes(current()); });
    resize(720, 480);
}

// The detail is refreshed because whether Restore is enabled also depends on the boxes just given.
void WindowHistory::restoreInto(Inputs inputs) {
    inputs_ = std::move(inputs);
    showDetail();
}

void WindowHistory::add(const Request &request, const Outcome &outcome) {
    entries_.push_back(entryOf(request, outcome));
    const HistoryEntry &entry = entries_.back();
    totalBytes_ += entry.bytes();
    // The note for an input left out skips shortened(), so the cell limit cannot cut off its
    // explanation.
    auto *item =
        new QTreeWidgetItem({entry.command, shortened(entry.p), shortened(entry.m),
                             entry.xKept ? shortened(entry.x) : entry.x,
                             entry.yKept ? shortened(entry.y) : entry.y, shortened(entry.summary)});
    list_->addTopLevelItem(item);
    // The oldest go first, so memory stays bounded however long the session.
    while (totalBytes_ > maxTotalBytes && entries_.size() > 1) {
        // The size is read from the entry, so it has to be subtracted before the entry is popped.
        totalBytes_ -= entries_.front().bytes();
        entries_.pop_front();
        delete list_->takeTopLevelItem(0);
    }
    // The loop stops at one entry, so the newest stays even when it alone is over the total, and
    // item still exists here.
    list_->scrollToItem(item);
}

// Gives -1 when no row is current, which the callers take as nothing chosen.
int WindowHistory::current() const {
    return list_->indexOfTopLevelItem(list_->currentItem());
}

// Reads the current row afresh instead of taking it from the signal, so restoreInto() can call it
// too. With no row chosen it empties the detail and disables both buttons.
void WindowHistory::showDetail() {
    const int index = current();
    const bool chosen = index >= 0;
    restoreButton_->setEnabled(chosen && inputs_.x);
    notesButton_->setEnabled(chosen);
    detail_->setText(chosen ? entries_[static_cast<size_t>(index)].record() : QString());
}

// The boxes are held by QPointer and may have gone with their window, so all four are checked
// before any is changed. An unset busy function counts as not busy. The index must be below the
// number of entries.
void WindowHistory::restore(int index) {
    if (index < 0 || !inputs_.x || !inputs_.y || !inputs_.p || !inputs_.m ||
        (inputs_.busy && inputs_.busy()))
        return;
    const HistoryEntry &entry = entries_[static_cast<size_t>(index)];
    // An x or y that was not kept leaves its box as it is, since the entry holds only a note in
    // its place.
    if (entry.xKept) replaceUndoably(inputs_.x, entry.x);
    if (entry.yKept) replaceUndoably(inputs_.y, entry.y);
    replaceUndoably(inputs_.p, entry.p);
    replaceUndoably(inputs_.m, entry.m);
}

void WindowHistory::appendToNotes(int index) {
    if (index < 0) return;
    emit recordForNotes(entries_[static_cast<size_t>(index)].record());
}
