#pragma once
#include <QString>
#include <memory>

class QMessageBox;
class QWidget;

// The program's message box, titled "Varnex" with OK to close it: the fixed sentence as
// its text and, when there is one, the reason for a person under it as informative text.
std::unique_ptr<QMessageBox> makeMessageBox(QWidget *parent, const QString &text,
                                            const QString &reason);

// Shows that box and returns when the user has closed it.
void showMessage(QWidget *parent, const QString &text, const QString &reason);
