#pragma once
#include "commands/Outcome.h"
#include <QString>
#include <QWidget>

class EngineWorker;
class QComboBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QSpinBox;
class QTableWidget;

// The Field Inspector: the facts of f over GF(p) (factors, order of x, primitivity,
// roots, CRC forms) and of an element y modulo f, one a row. It has its own fields,
// computes in a worker process of its own like the main window, and puts a power, the
// factors or a minimal polynomial back into the main window's z.
class WindowInspector : public QWidget {
    Q_OBJECT
  public:
    static WindowInspector *instance();

    // Takes f and p (the main window's x and p) and inspects them.
    void openWith(const QString &f, const QString &p);
    // Inspects what the fields hold.
    void inspect();

    QLineEdit *fField() const { return f_; }
    QComboBox *formBox() const { return form_; }
    QSpinBox *widthBox() const { return width_; }
    QLineEdit *pField() const { return p_; }
    QLineEdit *yField() const { return y_; }
    QLineEdit *nField() const { return n_; }
    QTableWidget *factsTable() const { return facts_; }
    QLabel *statusLabel() const { return status_; }
    QPushButton *toZButton(const QString &key) const;
    EngineWorker *worker() const { return worker_; }

  signals:
    // An inspection ended: with facts, a message, or cancelled.
    void inspected();
    // A power, the factors or a minimal polynomial, for the main window's z.
    void resultForZ(const QString &text);

  private:
    WindowInspector();
    void showOutcome(const Outcome &outcome);
    void showStatus(const QString &text);
    void setBusy(bool busy);
    void putInZ(const QString &key);
    QString factValue(const QString &key) const;

    QLineEdit *f_;
    QComboBox *form_;
    QSpinBox *width_;
    QLineEdit *p_, *y_, *n_;
    QPushButton *inspect_, *cancel_;
    QTableWidget *facts_;
    QLabel *status_;
    QPushButton *powerToZ_, *factorsToZ_, *minpolyToZ_;
    EngineWorker *worker_;
};
