/*
 * Builds the main window from the control table and joins its buttons to commands, copies between
 * boxes and Notes. Layout must run first, since it makes the content widget that the controls and
 * the session are given; CreateControls then fills controls_, the map from name to widget. A
 * command takes the texts of the six boxes to session_, whose answered, failed and cancelled
 * signals all lead to commandEnded. Result texts go into z and r, and results_ remembers what they
 * are, so that copies between boxes and the LaTeX export keep it.
 */
#include "ui/main/Window1.h"
#include "commands/CommandTable.h"
#include "commands/Latex.h"
#include "engine/Limits.h"
#include "ui/main/CommandSession.h"
#include "ui/main/ControlArea.h"
#include "ui/main/ControlTable.h"
#include "ui/widgets/CommandCaption.h"
#include "ui/widgets/FaultSelection.h"
#include "ui/widgets/MessageBox.h"
#include "ui/widgets/RegisterBox.h"
#include <QApplication>
#include <QClipboard>
#include <QCloseEvent>
#include <QFrame>
#include <QLabel>
#include <QLineEdit>
#include <QMenuBar>
#include <QPointer>
#include <QPushButton>
#include <QScreen>
#include <QStyle>
#include <algorithm>
#include <cmath>
#include <exception>

namespace {

// The name must be that of a PushButton row in the control table: CreateControls looks the widget
// up by it and connects its clicked signal to the handler.
struct Binding {
    const char *button;
    void (Window1::*handler)();
};

// Each push button and the handler its press runs.
const Binding bindings[] = {
    {"PushButton1", &Window1::PushButton1_Action},
    {"PushButton2", &Window1::PushButton2_Action},
    {"PushButton3", &Window1::PushButton3_Action},
    {"PushButton4", &Window1::PushButton4_Action},
    {"PushButton7", &Window1::PushButton7_Action},
    {"PushButton8", &Window1::PushButton8_Action},
    {"PushButton10", &Window1::PushButton10_Action},
    {"PushButton15", &Window1::PushButton15_Action},
    {"PushButton42", &Window1::PushButton42_Action},
    {"PushButton49", &Window1::PushButton49_Action},
    {"PushButton50", &Window1::PushButton50_Action},
    {"PushButton43", &Window1::PushButton43_Action},
    {"PushButton51", &Window1::PushButton51_Action},
    {"PushButton52", &Window1::PushButton52_Action},
    {"PushButton53", &Window1::PushButton53_Action},
    {"PushButton54", &Window1::PushButton54_Action},
    {"PushButton55", &Window1::PushButton55_Action},
    {"PushButton56", &Window1::PushButton56_Action},
    {"PushButton17", &Window1::PushButton17_Action},
    {"PushButton18", &Window1::PushButton18_Action},
    {"PushButton19", &Window1::PushButton19_Action},
    {"PushButton39", &Window1::PushButton39_Action},
    {"PushButton57", &Window1::PushButton57_Action},
    {"PushButton58", &Window1::PushButton58_Action},
    {"PushButton60", &Window1::PushButton60_Action},
    {"PushButton40", &Window1::PushButton40_Action},
    {"PushButton41", &Window1::PushButton41_Action},
    {"PushButton59", &Window1::PushButton59_Action},
    {"PushButton20", &Window1::PushButton20_Action},
    {"PushButton21", &Window1::PushButton21_Action},
    {"PushButton61", &Window1::PushButton61_Action},
    {"PushButton62", &Window1::PushButton62_Action},
    {"PushButton63", &Window1::PushButton63_Action},
    {"PushButton64", &Window1::PushButton64_Action},
    {"PushButton65", &Window1::PushButton65_Action},
    {"PushButton66", &Window1::PushButton66_Action},
};

// A null caption sends the lookup to the command table, and the command found is used unchecked,
// so such a row must name a command's button. An empty caption is not null and stays empty.
QString captionOf(const ControlSpec &row) {
    return row.caption ? QString::fromUtf8(row.caption) : captionOf(*commandOfButton(row.name));
}

// The parent given here owns the widget, as is usual in Qt. Position, object name and the entry in
// controls_ are left to createControl.
QWidget *makeWidget(const ControlSpec &row, QWidget *parent) {
    const QString caption = captionOf(row);
    switch (row.kind) {
    case ControlSpec::Kind::Label: {
        auto *label = new QLabel(caption, parent);
        label->setAutoFillBackground(true);
        label->lower(); // a label wider than its gap never covers the box beside it
        return label;
    }
    case ControlSpec::Kind::TextArea: return new RegisterBox(parent);
    case ControlSpec::Kind::TextField: {
        auto *field = new QLineEdit(parent);
        // A line edit cuts what is set or pasted past 32767 characters in silence: p may have
        // as many digits as the reader takes (and a sign and blanks); what is longer, it
        // refuses anyway, and a longer line would only be slower to show.
        const double digits = static_cast<double>(limits::maxBoxNumberBits) * std::log10(2.0);
        // The number of decimal digits follows from the bit limit: 1000 bits, say, give 301.03,
        // cut to 301, and 16 more make 317. The extra 16 also cover the digit lost by cutting.
        field->setMaxLength(static_cast<int>(digits) + 16);
        return field;
    }
    case ControlSpec::Kind::PushButton: {
        auto *button = new QPushButton(caption, parent);
        button->setAutoDefault(false);
        return button;
    }
    case ControlSpec::Kind::Rectangle: {
        // White inside a one-pixel black line; the colours reach the controls it holds.
        auto *frame = new QFrame(parent);
        frame->setFrameStyle(QFrame::Box | QFrame::Plain);
        frame->setLineWidth(1);
        frame->setAutoFillBackground(true);
        // A changed copy of the frame's palette; the frame takes it only when it is set back
        // below.
        QPalette colours = frame->palette();
        colours.setColor(QPalette::Window, Qt::white);
        colours.setColor(QPalette::WindowText, Qt::black);
        frame->setPalette(colours);
        return frame;
    }
    }
    return nullptr;
}

// Where a container sits in the window, so a held control can be placed relative to it.
QPoint originOf(const QString &container) {
    // The row's own coordinates are already those of the window, even when it is itself held by
    // another control, so one lookup is enough at any depth.
    for (const auto &row : controlTable())
        if (container == QLatin1String(row.name)) return {row.left, row.top};
    return {0, 0};
}

// What a screen reader says of the control: its spoken name, what it does, and
// for a label, the box it names.
void giveSpeech(QWidget *widget, const SpokenAs &spoken,
                const QHash<QString, QWidget *> &controls) {
    if (spoken.name) widget->setAccessibleName(QString::fromUtf8(spoken.name));
    if (spoken.description) widget->setAccessibleDescription(QString::fromUtf8(spoken.description));
    // Only a Label row may name a box, because the cast's result is used unchecked. The box may
    // come later in the table than its label, as TextAreax does after Label1, so this has to wait
    // until all the controls exist.
    if (spoken.labels)
        qobject_cast<QLabel *>(widget)->setBuddy(controls.value(QLatin1String(spoken.labels)));
}

// Tab stops only where the user can see: a stacked button that holds another lies
// under it for good; the top one of a stack lies past the controls' area and takes the
// focus only while the window is tall enough to show it.
void keepFocusInView(ControlArea *area, const QHash<QString, QWidget *> &controls) {
    const QRect controlsArea(0, 0, controlsWidth, controlsHeight);
    for (const auto &row : controlTable()) {
        if (row.kind != ControlSpec::Kind::PushButton) continue;
        QWidget *button = controls.value(QLatin1String(row.name));
        const bool holdsAnother = std::any_of(
            controlTable().begin(), controlTable().end(), [&](const ControlSpec &other) {
                return other.container && QLatin1String(other.container) == QLatin1String(row.name);
            });
        // PushButton39, 57 and 58 and PushButton40 and 41 hold another button and never take the
        // focus. PushButton60 and PushButton59 end their stacks; with tops at 732 and 764 against
        // a height of 592, they go to the area, which decides by what is in view. The remaining
        // buttons lie inside and keep their default policy.
        if (holdsAnother)
            button->setFocusPolicy(Qt::NoFocus);
        else if (!controlsArea.contains(QRect(row.left, row.top, row.width, row.height)))
            area->focusOnlyWhenInside(button);
    }
}

} // namespace

Window1 *Window1::instance(QMenuBar *menuBar) {
    // The pointer clears itself when the window is destroyed, so a later call builds a new window
    // instead of returning a dangling one. The menu bar counts only in the call that builds.
    static QPointer<Window1> window;
    if (!window) window = new Window1(menuBar);
    return window;
}

Window1::Window1(QMenuBar *menuBar, QWidget *parent)
    : QMainWindow(parent), presenter_(showMessage) {
    Layout(menuBar);
    CreateControls();
    // Made after Layout, which sets content_. The handlers connected in CreateControls use
    // session_, but no press can arrive before the constructor has returned to the event loop.
    session_ = new CommandSession(this, content_);
    connect(session_, &CommandSession::answered, this,
            [this](const CommandInfo &command, const Outcome &outcome) {
                // The boxes are filled before the roots and the end of the command are announced,
                // so a listener that reads them finds the new result. The polynomial sent along is
                // the x of the request, not what the box may hold by now.
                showOutcome(outcome);
                if (command.plotsRoots && outcome.roots)
                    emit rootsFound(QString::fromStdString(session_->request().boxes.x),
                                    *outcome.roots);
                commandEnded(outcome);
            });
    connect(session_, &CommandSession::failed, this,
            [this](const QString &message, const QString &reason) {
                presenter_(this, message, reason);
                // The outcome passed on carries the message alone; the reason is only shown to the
                // user. A cancelled command, below, ends the same way but shows nothing.
                commandEnded(Outcome::say(message.toStdString()));
            });
    connect(session_, &CommandSession::cancelled, this,
            [this] { commandEnded(Outcome::say("Cancelled")); });
}

void Window1::Layout(QMenuBar *menuBar) {
    if (menuBar) setMenuBar(menuBar);
    setWindowTitle(QStringLiteral("Varnex"));
    setWindowFlags(Qt::Window | Qt::CustomizeWindowHint | Qt::WindowTitleHint |
                   Qt::WindowSystemMenuHint | Qt::WindowMinimizeButtonHint |
                   Qt::WindowCloseButtonHint);
    content_ = new QWidget;
    content_->setObjectName(QStringLiteral("content"));
    // The controls keep their own colours under any desktop theme: black on white boxes,
    // black labels, on the style's own window colour.
    QPalette colours = style()->standardPalette();
    // Set on the content widget, from which the controls inherit the colours they do not set
    // themselves; the rectangle overrides two of them.
    colours.setColor(QPalette::Base, Qt::white);
    colours.setColor(QPalette::Text, Qt::black);
    colours.setColor(QPalette::WindowText, Qt::black);
    content_->setPalette(colours);
    setCentralWidget(new ControlArea(content_, QSize(controlsWidth, controlsHeight), this));
    // The menu bar takes its height from the window, so it is added to leave the controls their
    // full area: with a bar 22 pixels high the window opens at 803 by 614.
    const int menuHeight = menuBar ? menuBar->sizeHint().height() : 0;
    resize(controlsWidth, controlsHeight + menuHeight);
    setMinimumSize(64, 64);
    setMaximumSize(32000, 32000);
    // Centring uses the window's size, so it comes after resize. With no screen the position is
    // left alone.
    if (const QScreen *screen = QGuiApplication::primaryScreen())
        move(screen->availableGeometry().center() - QPoint(width() / 2, height() / 2));
}

void Window1::CreateControls() {
    // All the widgets are made before any step below, since those look controls up by name and in
    // an order other than the table's.
    for (int i = 0; i < static_cast<int>(controlTable().size()); ++i)
        createControl(i);
    for (const auto &row : controlTable())
        giveSpeech(control(QLatin1String(row.name)), row.spoken, controls_);
    for (const auto &b : bindings)
        connect(button(QLatin1String(b.button)), &QPushButton::clicked, this, b.handler);
    for (RegisterBox *box : {TextAreax(), TextAreay(), TextAreaz(), TextArear()})
        connect(box, &RegisterBox::pasteRefused, this,
                [this](const QString &message, const QString &reason) {
                    presenter_(this, message, reason);
                });
    // The tab order is set before the stacked buttons lose their focus policy. applyTabOrder
    // passes over a control that takes no focus, so in the opposite order a button switched off at
    // that moment would have no place in the chain when it is switched on again.
    applyTabOrder();
    // The cast relies on Layout having made a ControlArea the central widget.
    keepFocusInView(static_cast<ControlArea *>(centralWidget()), controls_);
}

void Window1::createControl(int index) {
    const ControlSpec &row = controlTable()[static_cast<std::size_t>(index)];
    const QString container = row.container ? QString::fromLatin1(row.container) : QString();
    // The container has to be in controls_ already. A lookup that finds nothing gives a null
    // parent, and the control would become a window of its own.
    QWidget *parent = container.isEmpty() ? content_ : controls_.value(container);
    QWidget *widget = makeWidget(row, parent);
    widget->setObjectName(QLatin1String(row.name));
    controls_.insert(widget->objectName(), widget);
    const QPoint origin = container.isEmpty() ? QPoint(0, 0) : originOf(container);
    // Qt places a child relative to its parent, while the table counts from the window's corner.
    // TextFieldm at 479, 425 inside Rectangle1 at 433, 406 goes to 46, 19; PushButton57, at the
    // same place as its container, goes to 0, 0.
    widget->setGeometry(row.left - origin.x(), row.top - origin.y(), row.width, row.height);
    // Labels 5 to 7 are see-through; the others are filled.
    if (row.kind == ControlSpec::Kind::Label && (widget->objectName() == QLatin1String("Label5") ||
                                                 widget->objectName() == QLatin1String("Label6") ||
                                                 widget->objectName() == QLatin1String("Label7")))
        widget->setAutoFillBackground(false);
}

void Window1::applyTabOrder() {
    // Each container's controls by tab index, a container's own controls right after it.
    std::vector<const ControlSpec *> order;
    // Collects the controls of one container, or of the window for null, and calls itself for each
    // of them. A lambda cannot name itself, so it is passed in as self. The recursion ends at a
    // control that no row names as its container, where the level is empty.
    const auto addLevel = [&](auto &&self, const char *container) -> void {
        std::vector<const ControlSpec *> level;
        for (const auto &row : controlTable())
            if ((container == nullptr) == (row.container == nullptr) &&
                (!container || QLatin1String(container) == QLatin1String(row.container)))
                level.push_back(&row);
        // Stable, so that controls with equal indexes keep the table's order.
        std::stable_sort(level.begin(), level.end(),
                         [](auto *a, auto *b) { return a->tabIndex < b->tabIndex; });
        for (const auto *row : level) {
            order.push_back(row);
            // Going down at once puts the held controls before the next one of this level:
            // Rectangle1 with index 37 is followed by TextFieldm, Label7 and its three buttons,
            // and only then by PushButton39 with 38.
            self(self, row->name);
        }
    };
    addLevel(addLevel, nullptr);
    QWidget *previous = nullptr;
    for (const auto *row : order) {
        QWidget *w = controls_.value(QLatin1String(row->name));
        // Labels and the rectangle take no focus and are left out without breaking the chain:
        // previous stays at PushButton56, which is then linked to TextFieldm, the first stop
        // inside the rectangle.
        if (w->focusPolicy() == Qt::NoFocus) continue;
        if (previous) setTabOrder(previous, w);
        previous = w;
    }
}

// Null when the name is unknown or belongs to another kind of control; the same holds for box
// below.
QPushButton *Window1::button(const QString &name) const {
    return qobject_cast<QPushButton *>(control(name));
}
RegisterBox *Window1::box(const QString &name) const {
    return qobject_cast<RegisterBox *>(control(name));
}
QLineEdit *Window1::TextFieldp() const {
    return qobject_cast<QLineEdit *>(control(QStringLiteral("TextFieldp")));
}
QLineEdit *Window1::TextFieldm() const {
    return qobject_cast<QLineEdit *>(control(QStringLiteral("TextFieldm")));
}

EngineWorker *Window1::worker() const {
    return session_->worker();
}
bool Window1::isComputing() const {
    return session_->isRunning();
}
QProgressDialog *Window1::progressDialog() const {
    return session_->progressDialog();
}

void Window1::runCommand(const char *button) {
    run(commandOfButton(button));
}

// A name that findCommand does not know is ignored.
void Window1::runMenuCommand(const QString &name) {
    if (const CommandInfo *command = findCommand(name.toStdString())) run(command);
}

// Takes the texts at the moment of the press, in the order x, y, z, r, p, m, which the session's
// parameter relies on. Text goes to the engine side as UTF-8. Edits made while the command runs do
// not change this copy.
void Window1::run(const CommandInfo *command) {
    session_->run(command,
                  {TextAreax()->text().toStdString(), TextAreay()->text().toStdString(),
                   TextAreaz()->text().toStdString(), TextArear()->text().toStdString(),
                   TextFieldp()->text().toStdString(), TextFieldm()->text().toStdString()});
}

// The single end of a command, whether answered, failed or cancelled, so that listeners get both
// signals once for each.
void Window1::commandEnded(const Outcome &outcome) {
    emit commandRan(session_->request(), outcome);
    emit commandFinished();
}

// The last step of a command: its message, or its texts in z (and r).
void Window1::showOutcome(const Outcome &outcome) {
    // A message excludes results: z, r and Notes stay as they were, and the fault is selected only
    // after the message has been presented.
    if (outcome.message) {
        presenter_(this, QString::fromStdString(*outcome.message),
                   QString::fromStdString(outcome.reason.value_or(std::string())));
        if (outcome.place) showFault(*outcome.place);
        return;
    }
    // A text that is absent leaves its box alone, so a command that gives only z keeps the old r.
    if (outcome.z) {
        // Find Roots' lines are pairs of numbers with no space: wrapped, a line longer than
        // the box would break inside a number.
        TextAreaz()->setWrap(outcome.roots ? RegisterBox::Wrap::None : RegisterBox::Wrap::Lines);
        // The wrap mode must be set by now, because setText reads it to decide whether to break
        // long lines.
        TextAreaz()->setText(QString::fromStdString(*outcome.z));
    }
    if (outcome.r) TextArear()->setText(QString::fromStdString(*outcome.r));
    const Request &request = session_->request();
    // Noted after setText, since the note records the document's revision and any later change
    // makes it void. The modulus comes from the request, so editing p during the run does not
    // mislabel the result.
    if (outcome.z) results_.note(TextAreaz(), resultContext(request.command, request.boxes.p, 'z'));
    if (outcome.r) results_.note(TextArear(), resultContext(request.command, request.boxes.p, 'r'));
    if (outcome.notes) {
        // Fixed-pitch, so that the columns of a long division line up.
        emit recordForNotes({QString::fromStdString(*outcome.notes)}, true);
        emit notesAsked(true);
        // Replaced with each new working, and emptied when that one has no LaTeX, so the copy
        // never gives the LaTeX of an earlier working.
        workingLatex_ = QString::fromStdString(outcome.latex.value_or(std::string()));
    }
}

void Window1::copyWorkingAsLatex() {
    if (workingLatex_.isEmpty()) {
        presenter_(this, QStringLiteral("No working to copy"),
                   QStringLiteral("Show Working in the Commands menu puts a working into Notes; "
                                  "then this copies it as LaTeX."));
        return;
    }
    QGuiApplication::clipboard()->setText(workingLatex_);
}

// Once the message is read, the box at fault has the focus with the faulty characters
// selected, ready for the fix.
void Window1::showFault(const FaultPlace &place) {
    // The letter completes the control's name: 'p' gives TextFieldp and 'x' gives TextAreax. A
    // name that matches no control selects nothing.
    const bool field = place.box == 'p' || place.box == 'm';
    const QString name =
        (field ? QStringLiteral("TextField") : QStringLiteral("TextArea")) + QLatin1Char(place.box);
    if (QWidget *box = control(name)) selectFault(box, place.begin, place.end);
}

// Closing the main window ends the program: it asks only about unsaved notes (and stays
// open if the user cancels); a command still running has nowhere to show its result.
void Window1::closeEvent(QCloseEvent *event) {
    // With no check installed the window closes without asking. A refusal returns before the
    // cancel below, so a running command carries on.
    if (closeCheck_ && !closeCheck_(this)) {
        event->ignore();
        return;
    }
    if (isComputing()) session_->cancel();
    QMainWindow::closeEvent(event);
}

void Window1::copyAsLatex() {
    // z is the default when none of the four boxes has the focus, for instance while the user is
    // in the p field.
    RegisterBox *from = TextAreaz();
    for (RegisterBox *box : {TextAreax(), TextAreay(), TextAreaz(), TextArear()})
        if (box->hasFocus()) from = box;
    // The context belongs to the box's unchanged result; after an edit it falls back to the
    // default one, and the text is written as LaTeX without it.
    QGuiApplication::clipboard()->setText(
        QString::fromStdString(toLatex(from->text().toStdString(), results_.of(from))));
}

void Window1::copyRegister(RegisterBox *from, RegisterBox *to) {
    // The context goes along with the text, so a result copied from z to x still exports as it
    // would from z. If the source was edited, a default context is noted instead and replaces
    // whatever the target had.
    const ResultContext context = results_.of(from);
    to->setText(from->text());
    // After setText, because a note made earlier would refer to a revision that setText has
    // already left behind.
    results_.note(to, context);
}

// Sends the label on its own line, the text, and a closing line end, so the next entry starts on a
// new line. The false asks for no fixed pitch, unlike the working in showOutcome.
void Window1::appendToNotes(const char *label, RegisterBox *from) {
    const QString eol = QStringLiteral("\n");
    // In parts: a copy of a result of megabytes holds the window for a while of its own.
    emit recordForNotes({QLatin1String(label) + eol, from->text(), eol}, false);
}

// Each command button passes its own name, which is the key to its command, so the string has to
// match the name in the control table and not the button's caption.
void Window1::PushButton1_Action() {
    runCommand("PushButton1");
}
void Window1::PushButton2_Action() {
    runCommand("PushButton2");
}
void Window1::PushButton3_Action() {
    runCommand("PushButton3");
}
void Window1::PushButton4_Action() {
    runCommand("PushButton4");
}
void Window1::PushButton7_Action() {
    runCommand("PushButton7");
}
void Window1::PushButton8_Action() {
    runCommand("PushButton8");
}
void Window1::PushButton10_Action() {
    runCommand("PushButton10");
}
void Window1::PushButton15_Action() {
    runCommand("PushButton15");
}
void Window1::PushButton17_Action() {
    runCommand("PushButton17");
}
void Window1::PushButton18_Action() {
    runCommand("PushButton18");
}
void Window1::PushButton19_Action() {
    runCommand("PushButton19");
}
void Window1::PushButton61_Action() {
    runCommand("PushButton61");
}
void Window1::PushButton62_Action() {
    runCommand("PushButton62");
}
void Window1::PushButton66_Action() {
    runCommand("PushButton66");
}

// The copies between boxes follow the captions, such as "x->y" for this one. None of them writes
// to z, which here only showOutcome fills.
void Window1::PushButton49_Action() {
    copyRegister(TextAreax(), TextAreay());
}
void Window1::PushButton50_Action() {
    copyRegister(TextAreay(), TextAreax());
}
void Window1::PushButton63_Action() {
    copyRegister(TextAreax(), TextArear());
}
void Window1::PushButton64_Action() {
    copyRegister(TextAreay(), TextArear());
}
void Window1::PushButton52_Action() {
    copyRegister(TextAreaz(), TextAreax());
}
void Window1::PushButton53_Action() {
    copyRegister(TextAreaz(), TextAreay());
}
void Window1::PushButton65_Action() {
    copyRegister(TextAreaz(), TextArear());
}
void Window1::PushButton55_Action() {
    copyRegister(TextArear(), TextAreax());
}
void Window1::PushButton56_Action() {
    copyRegister(TextArear(), TextAreay());
}

// The label becomes the heading line in Notes: this one records "x =" and then the text of x below
// it.
void Window1::PushButton42_Action() {
    appendToNotes("x =", TextAreax());
}
void Window1::PushButton43_Action() {
    appendToNotes("y =", TextAreay());
}
void Window1::PushButton51_Action() {
    appendToNotes("z =", TextAreaz());
}
void Window1::PushButton54_Action() {
    appendToNotes("r =", TextArear());
}

// The buttons of a stack all do the same, so it makes no difference which of them receives the
// press. True asks for Notes to be shown and false, further down, for them to be hidden.
void Window1::PushButton39_Action() {
    emit notesAsked(true);
}
void Window1::PushButton57_Action() {
    emit notesAsked(true);
}
void Window1::PushButton58_Action() {
    emit notesAsked(true);
}
void Window1::PushButton60_Action() {
    emit notesAsked(true);
}
void Window1::PushButton20_Action() {
    emit notesAsked(true);
}
void Window1::PushButton40_Action() {
    emit notesAsked(false);
}
void Window1::PushButton41_Action() {
    emit notesAsked(false);
}
void Window1::PushButton59_Action() {
    emit notesAsked(false);
}
void Window1::PushButton21_Action() {
    emit notesAsked(false);
}
