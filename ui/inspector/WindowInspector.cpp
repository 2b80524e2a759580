/*
 * Runs an inspection in a worker and shows the answer as rows of fact and value. inspect() checks
 * the fields, brings a CRC form of f to the full one, locks the buttons and sends the request. The
 * run ends in showOutcome(), in the failure handler or in Cancel, and each of them clears the busy
 * state and emits inspected(); a bad entry stops earlier and emits nothing. The table is also the
 * store behind the three "to z" buttons, which read their text back from it through factValue().
 */
#include "ui/inspector/WindowInspector.h"
#include "commands/CrcForms.h"
#include "commands/Framing.h"
#include "commands/InspectCommand.h"
#include "commands/Protocol.h"
#include "engine/Failures.h"
#include "ui/widgets/DesktopWindow.h"
#include "ui/widgets/EngineWorker.h"
#include <QComboBox>
#include <QFormLayout>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QPointer>
#include <QPushButton>
#include <QSpinBox>
#include <QTableWidget>
#include <QVBoxLayout>
#include <tuple>

namespace {

// The form box's entries, in its order: f as a polynomial, or as one of the CRC forms.
struct FormEntry {
    const char *caption;
    std::optional<CrcForm> form;
};
// The form box's index is used directly as an index here. The order matters elsewhere too:
// openWith() picks entry 0 for a polynomial, and the width box is enabled from entry 2 on.
const FormEntry formEntries[] = {{"Polynomial", std::nullopt},
                                 {"CRC full (0x…)", CrcForm::Full},
                                 {"CRC normal", CrcForm::Normal},
                                 {"CRC reversed", CrcForm::Reversed},
                                 {"CRC Koopman", CrcForm::Koopman}};

// The accessible name also serves the error messages, which read it back to say which field is
// meant, as in "In f: ...".
QLineEdit *field(QWidget *parent, const char *name) {
    auto *box = new QLineEdit(parent);
    box->setAccessibleName(QString::fromUtf8(name));
    return box;
}

} // namespace

WindowInspector *WindowInspector::instance() {
    static QPointer<WindowInspector> window;
    if (!window) window = new WindowInspector();
    return window;
}

WindowInspector::WindowInspector()
    : QWidget(nullptr, Qt::Window), f_(field(this, "f")), form_(new QComboBox(this)),
      width_(new QSpinBox(this)), p_(field(this, "p")), y_(field(this, "y")), n_(field(this, "N")),
      inspect_(new QPushButton(QStringLiteral("Inspect"), this)),
      cancel_(new QPushButton(QStringLiteral("Cancel"), this)), facts_(new QTableWidget(this)),
      status_(new QLabel(this)), powerToZ_(new QPushButton(QStringLiteral("Power to z"), this)),
      factorsToZ_(new QPushButton(QStringLiteral("Factors to z"), this)),
      minpolyToZ_(new QPushButton(QStringLiteral("Minimal polynomial to z"), this)),
      worker_(new EngineWorker(this)) {
    setWindowTitle(QStringLiteral("Field Inspector"));
    setAttribute(Qt::WA_QuitOnClose, false); // the program ends with its main window
    exposeWindowsAsWindows();
    closeOnEscapeAndCtrlW(this);

    for (const FormEntry &entry : formEntries)
        form_->addItem(QString::fromUtf8(entry.caption));
    form_->setAccessibleName(QStringLiteral("Form of f"));
    // The largest width is 1 << 16, that is 65536 bits. The box starts disabled because the form
    // box starts at Polynomial, and the handler below runs only when the index changes.
    width_->setRange(1, 1 << 16);
    width_->setValue(16);
    width_->setAccessibleName(QStringLiteral("Width in bits"));
    width_->setEnabled(false);
    // Entries 2 to 4, the normal, reversed and Koopman forms, enable the width; the polynomial and
    // the full form do not. It also runs when openWith() changes the form.
    connect(form_, &QComboBox::currentIndexChanged, this,
            [this](int index) { width_->setEnabled(index >= 2); });
    // Placeholders are hints and not text: a field left blank is sent to the worker as an empty
    // string.
    y_->setPlaceholderText(QStringLiteral("x"));
    n_->setPlaceholderText(QStringLiteral("none"));

    auto *fRow = new QHBoxLayout;
    fRow->addWidget(f_, 1);
    fRow->addWidget(form_);
    auto *widthLabel = new QLabel(QStringLiteral("&Width"), this);
    widthLabel->setBuddy(width_);
    fRow->addWidget(widthLabel);
    fRow->addWidget(width_);
    auto *form = new QFormLayout;
    auto *fLabel = new QLabel(QStringLiteral("&f"), this); // a row of boxes has no buddy of its own
    fLabel->setBuddy(f_);
    form->addRow(fLabel, fRow);
    form->addRow(QStringLiteral("&p"), p_);
    form->addRow(QStringLiteral("&y"), y_);
    form->addRow(QStringLiteral("&N (power y^N)"), n_);
    for (QLineEdit *box : {p_, y_, n_})
        connect(box, &QLineEdit::returnPressed, this, &WindowInspector::inspect);
    connect(f_, &QLineEdit::returnPressed, this, &WindowInspector::inspect);

    facts_->setColumnCount(2);
    facts_->setHorizontalHeaderLabels({QStringLiteral("Fact"), QStringLiteral("Value")});
    facts_->horizontalHeader()->setStretchLastSection(true);
    facts_->verticalHeader()->hide();
    // The buttons send on what the table holds, so an edited cell would end up in z.
    facts_->setEditTriggers(QAbstractItemView::NoEditTriggers);
    facts_->setWordWrap(true);
    facts_->setAccessibleName(QStringLiteral("Facts"));
    status_->setWordWrap(true);
    status_->setTextInteractionFlags(Qt::TextSelectableByMouse);

    auto *run = new QHBoxLayout;
    run->addWidget(inspect_);
    run->addWidget(cancel_);
    run->addStretch();
    auto *back = new QHBoxLayout;
    back->addStretch();
    for (QPushButton *button : {powerToZ_, factorsToZ_, minpolyToZ_})
        back->addWidget(button);
    auto *layout = new QVBoxLayout(this);
    layout->addLayout(form);
    layout->addLayout(run);
    layout->addWidget(facts_, 1);
    layout->addWidget(status_);
    layout->addLayout(back);

    connect(inspect_, &QPushButton::clicked, this, &WindowInspector::inspect);
    // Cancel finishes the run itself: it frees the buttons, shows the status and emits the signal.
    // inspect() emptied the table at the start, so no old facts stand beside "Cancelled."
    connect(cancel_, &QPushButton::clicked, this, [this] {
        worker_->cancel();
        setBusy(false);
        showStatus(QStringLiteral("Cancelled."));
        emit inspected();
    });
    // The key must match the fact's name in the worker's answer letter for letter, here and in
    // showOutcome(). With another spelling factValue() finds nothing and the button does nothing.
    connect(powerToZ_, &QPushButton::clicked, this, [this] { putInZ(QStringLiteral("power")); });
    connect(factorsToZ_, &QPushButton::clicked, this,
            [this] { putInZ(QStringLiteral("factors")); });
    connect(minpolyToZ_, &QPushButton::clicked, this,
            [this] { putInZ(QStringLiteral("minimal polynomial of y")); });
    connect(worker_, &EngineWorker::finished, this, &WindowInspector::showOutcome);
    // This is a failure of the worker itself; a message about the input arrives as an outcome and
    // goes to showOutcome().
    connect(worker_, &EngineWorker::failed, this, [this](const QString &message) {
        setBusy(false);
        showStatus(message);
        emit inspected();
    });
    setBusy(false);
    resize(760, 520);
}

// Any key other than "power" and "factors" gives the minimal polynomial's button, so the result is
// never null.
QPushButton *WindowInspector::toZButton(const QString &key) const {
    if (key == QLatin1String("power")) return powerToZ_;
    if (key == QLatin1String("factors")) return factorsToZ_;
    return minpolyToZ_;
}

// The form goes back to Polynomial so that f is not read as a CRC number. The fields y and N keep
// what they hold and take part in the inspection.
void WindowInspector::openWith(const QString &f, const QString &p) {
    const QString polynomial = QString::fromStdString(inMod(f.toStdString()));
    form_->setCurrentIndex(0);
    // A line edit would cut a longer text in silence, and inspect another polynomial.
    for (const auto &[box, text, from] : {std::tuple{f_, &polynomial, "x"}, {p_, &p, "p"}}) {
        // The third item names the main window's box, since f comes from its x: the message reads
        // "In f: x has ...". Both fields and the table are emptied even if just one text is too
        // long, so no mixed or older entry remains.
        if (text->size() <= box->maxLength()) continue;
        f_->clear();
        p_->clear();
        facts_->setRowCount(0);
        showStatus(QStringLiteral("Bad entry (In %1: %2 has %3 characters; the Field Inspector "
                                  "takes at most %4.)")
                       .arg(box->accessibleName(), QLatin1String(from))
                       .arg(text->size())
                       .arg(box->maxLength()));
        return;
    }
    f_->setText(polynomial);
    p_->setText(p);
    inspect();
}

void WindowInspector::inspect() {
    // A line edit cuts what is typed or pasted at its length in silence: a full field may
    // hold the start of a longer text, and would be read as another entry.
    for (const QLineEdit *box : {f_, p_, y_, n_}) {
        // QLineEdit takes 32767 characters unless told otherwise, so 32766 pass here and 32767 are
        // refused.
        if (box->text().size() < box->maxLength()) continue;
        facts_->setRowCount(0);
        showStatus(QStringLiteral("Bad entry (In %1: the field is full, at %2 characters; a "
                                  "longer text is cut there, so it is not inspected.)")
                       .arg(box->accessibleName())
                       .arg(box->maxLength()));
        return;
    }
    std::string f = f_->text().toStdString();
    // The index is at least 0: the box selects its first entry when filled and is not emptied
    // afterwards.
    const FormEntry &entry = formEntries[form_->currentIndex()];
    // Polynomial has no form, so f goes on as typed. For a CRC form the conversion is done here,
    // and an entry it rejects is reported without asking the worker.
    if (entry.form) {
        try {
            f = fullCrcForm(f, *entry.form, width_->value());
        } catch (const qkFailure &e) {
            showStatus(QStringLiteral("Bad entry (In f: %1.)").arg(QString::fromUtf8(e.what())));
            return;
        }
    }
    // Filled by position: f, y, two empty texts, then p and N. A new order of the members in Boxes
    // would still compile and send texts to the wrong places.
    const Boxes boxes{f,  y_->text().toStdString(), "",
                      "", p_->text().toStdString(), n_->text().toStdString()};
    // The old facts go first, so they cannot be taken for the answer to the new entry. The busy
    // state is set before run(), so a handler called early would still have the last word on the
    // buttons.
    facts_->setRowCount(0);
    showStatus(QStringLiteral("Inspecting…"));
    setBusy(true);
    worker_->run({"inspect", boxes});
}

// With a message the table stays as empty as inspect() left it, so the loop at the end turns the
// three buttons off.
void WindowInspector::showOutcome(const Outcome &outcome) {
    setBusy(false);
    if (outcome.message) {
        QString text = QString::fromStdString(*outcome.message);
        if (outcome.reason)
            text += QStringLiteral(" (%1)").arg(QString::fromStdString(*outcome.reason));
        showStatus(text);
    } else {
        const std::vector<InspectLine> lines = readInspectText(outcome.z.value_or(""));
        // The rows must exist before setItem() can fill them; the table then owns the items.
        facts_->setRowCount(static_cast<int>(lines.size()));
        for (int row = 0; row < facts_->rowCount(); ++row) {
            const InspectLine &line = lines[static_cast<size_t>(row)];
            facts_->setItem(row, 0, new QTableWidgetItem(QString::fromStdString(line.key)));
            auto *value = new QTableWidgetItem(QString::fromStdString(line.value));
            // Keeps with the cell whether its text is a real value, which factValue() needs
            // because the text alone does not tell.
            value->setData(Qt::UserRole, line.known());
            facts_->setItem(row, 1, value);
        }
        // The first column is sized before the rows: it decides the width left for the values, and
        // so where they wrap and how high each row must be.
        facts_->resizeColumnToContents(0);
        facts_->resizeRowsToContents();
        showStatus({});
    }
    // Each button is enabled only if its fact has a value, for instance not "power" when that row
    // is absent.
    for (const QString &key : {QStringLiteral("power"), QStringLiteral("factors"),
                               QStringLiteral("minimal polynomial of y")})
        toZButton(key)->setEnabled(!factValue(key).isEmpty());
    emit inspected();
}

// An empty text hides the label, so it takes no room below the table.
void WindowInspector::showStatus(const QString &text) {
    status_->setText(text);
    status_->setVisible(!text.isEmpty());
}

// Ending the busy state does not enable the three buttons again. Only showOutcome() knows whether
// there is a value to send, so after a cancel or a failure they stay off.
void WindowInspector::setBusy(bool busy) {
    inspect_->setEnabled(!busy);
    cancel_->setEnabled(busy);
    if (busy)
        for (QPushButton *button : {powerToZ_, factorsToZ_, minpolyToZ_})
            button->setEnabled(false);
}

// A fact's value as the table shows it; empty when it is not there or cannot be had.
QString WindowInspector::factValue(const QString &key) const {
    // The first row with the key decides, even if its value is not known. showOutcome() fills both
    // cells of each row before it calls this, so item() is not null here.
    for (int row = 0; row < facts_->rowCount(); ++row) {
        if (facts_->item(row, 0)->text() != key) continue;
        const QTableWidgetItem *value = facts_->item(row, 1);
        return value->data(Qt::UserRole).toBool() ? value->text() : QString();
    }
    return {};
}

// The value is looked up again at the click, so with an emptied table nothing is emitted and z is
// not overwritten by an empty text.
void WindowInspector::putInZ(const QString &key) {
    const QString value = factValue(key);
    if (!value.isEmpty()) emit resultForZ(value);
}
