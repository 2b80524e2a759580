#include "ui/widgets/SaveFileDialog.h"
#include <QFileDialog>
#include <QFileIconProvider>
#include <QFileInfo>
#include <QMessageBox>
#include <QRegularExpression>

namespace {

// "PNG image (*.png)" → "png".
QString suffixOf(const QString &filter) {
    const QRegularExpressionMatch match =
        QRegularExpression(QStringLiteral("\\*\\.(\\w+)")).match(filter);
    return match.hasMatch() ? match.captured(1) : QString();
}

// A folder's icon or a file's, and a type from the suffix. Qt's own provider asks the
// MIME database about every entry, opening files without a known suffix: in a folder of
// a thousand files the dialog stood still for seconds.
class PlainIcons : public QFileIconProvider {
  public:
    QIcon icon(const QFileInfo &info) const override {
        return QFileIconProvider::icon(info.isDir() ? Folder : File);
    }
    QString type(const QFileInfo &info) const override {
        if (info.isDir()) return QStringLiteral("Folder");
        const QString suffix = info.suffix();
        return suffix.isEmpty() ? QStringLiteral("File")
                                : suffix.toUpper() + QStringLiteral(" File");
    }
};

} // namespace

QString askSaveFileName(QWidget *parent, const QString &title, const QString &start,
                        const QString &filters) {
    PlainIcons icons; // outlives the dialog
    QFileDialog dialog(parent, title, start, filters);
    // Qt's own dialog, the same on every desktop: a platform's dialog may first start a
    // service over D-Bus.
    dialog.setOption(QFileDialog::DontUseNativeDialog);
    dialog.setIconProvider(&icons);
    dialog.setAcceptMode(QFileDialog::AcceptSave);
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
    return QMessageBox::warning(parent, QStringLiteral("Varnex"),
                                QStringLiteral("%1 already exists.\nDo you want to replace it?")
                                    .arg(file.fileName()),
                                QMessageBox::Yes | QMessageBox::No,
                                QMessageBox::No) == QMessageBox::Yes;
}
