#include "ui/widgets/MessageBox.h"
#include <QGridLayout>
#include <QLabel>
#include <QMessageBox>
#include <QPushButton>
#include <QSpacerItem>

namespace {

// A box only as wide as "Bad entry" leaves a window manager's title bar, with its
// buttons, room for "V…" alone; this width shows the whole title.
constexpr int minimumWidth = 320;
// The widest line of a reason.
constexpr int reasonLineWidth = 440;

const QString title = QStringLiteral("Varnex");

} // namespace

std::unique_ptr<QMessageBox> makeMessageBox(QWidget *parent, const QString &text,
                                            const QString &reason) {
    auto box =
        std::make_unique<QMessageBox>(QMessageBox::Warning, title, text, QMessageBox::Ok, parent);
    box->setTextFormat(Qt::PlainText);
    if (!reason.isEmpty()) {
        box->setInformativeText(reason);
        // A reason quotes what was typed: never read it as markup.
        if (auto *label = box->findChild<QLabel *>(QStringLiteral("qt_msgbox_informativelabel"))) {
            label->setTextFormat(Qt::PlainText);
            // A reason that fits a line keeps to one; a longer one wraps at that width.
            if (label->fontMetrics().horizontalAdvance(reason) <= reasonLineWidth)
                label->setWordWrap(false);
            else
                label->setMinimumWidth(reasonLineWidth);
        }
    }
    // The box sizes itself to its layout's minimum; a spacer across the bottom sets it.
    if (auto *grid = qobject_cast<QGridLayout *>(box->layout()))
        grid->addItem(new QSpacerItem(minimumWidth, 0, QSizePolicy::Minimum, QSizePolicy::Fixed),
                      grid->rowCount(), 0, 1, grid->columnCount());
    return box;
}

void showMessage(QWidget *parent, const QString &text, const QString &reason) {
    makeMessageBox(parent, text, reason)->exec();
}

QMessageBox::StandardButton askQuestion(QWidget *parent, const QString &question,
                                        QMessageBox::StandardButtons buttons,
                                        QMessageBox::StandardButton preferred) {
    return QMessageBox::question(parent, title, question, buttons, preferred);
}

bool offerOrDiscard(QWidget *parent, const QString &question, const QString &accept) {
    QMessageBox box(QMessageBox::Question, title, question, QMessageBox::NoButton, parent);
    QPushButton *taken = box.addButton(accept, QMessageBox::AcceptRole);
    box.addButton(QMessageBox::Discard);
    box.setDefaultButton(taken);
    box.exec();
    return box.clickedButton() == taken;
}
