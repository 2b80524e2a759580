#pragma once
#include <QMessageBox>
#include <QString>
#include <memory>

class QWidget;

// Every box the program shows is titled "Varnex" and made here.

// The program's message box, titled "Varnex" with OK to close it: the fixed sentence as
// its text and, when there is one, the reason for a person under it as informative text.
std::unique_ptr<QMessageBox> makeMessageBox(QWidget *parent, const QString &text,
                                            const QString &reason);

// Shows that box and returns when the user has closed it.
void showMessage(QWidget *parent, const QString &text, const QString &reason);

// Asks a question answered by one of `buttons`; returns the one pressed.
QMessageBox::StandardButton askQuestion(QWidget *parent, const QString &question,
                                        QMessageBox::StandardButtons buttons,
                                        QMessageBox::StandardButton preferred);

// Offers what `accept` names (the caption of a button of its own) or Discard; true if
// the user takes it.
bool offerOrDiscard(QWidget *parent, const QString &question, const QString &accept);
