/*
 * Asks where to save and whether an existing file may be replaced. The dialog's default suffix
 * follows the chosen filter.
 */
#include "ui/widgets/SaveFileDialog.h"
#include <QFileDialog>
#include <QFileInfo>
#include <QMessageBox>
#include <QRegularExpression>

namespace {

// "PNG image (*.png)" → "png".
QString suffixOf(const QString &filter) {
    // The first pattern wins: "Images (*.svg *.png)" gives "svg", and a filter such as "All files
    // (*)" gives an empty suffix.
    const QRegularExpressionMatch match =
        QRegularExpression(QStringLiteral("\\*\\.(\\w+)")).match(filter);
    return match.hasMatch() ? match.captured(1) : QString();
}

} // namespace

QString askSaveFileName(QWidget *parent, const QString &title, const QString &start,
                        const QString &filters) {
    QFileDialog dialog(parent, title, start, filters);
    dialog.setAcceptMode(QFileDialog::AcceptSave);
    // filterSelected reports only later choices, so the filter selected at the start is handled
    // here.
    dialog.setDefaultSuffix(suffixOf(dialog.selectedNameFilter()));
    QObject::connect(
        &dialog, &QFileDialog::filterSelected, &dialog,
        [&dialog](const QString &filter) { dialog.setDefaultSuffix(suffixOf(filter)); });
    if (dialog.exec() != QDialog::Accepted) return {};
    return dialog.selectedFiles().value(0);
}

bool mayReplaceFile(QWidget *parent, const QString &path) {
    const QFileInfo file(path);
    if (!file.exists()) return true;
    // No is the default button, so pressing Enter at once keeps the existing file.
    return QMessageBox::warning(parent, QStringLiteral("Varnex"),
                                QStringLiteral("%1 already exists.\nDo you want to replace it?")
                                    .arg(file.fileName()),
                                QMessageBox::Yes | QMessageBox::No,
                                QMessageBox::No) == QMessageBox::Yes;
}
