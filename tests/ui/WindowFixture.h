#pragma once
#include "ui/Window1.h"
#include "ui/WindowNotes.h"
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QStringList>
#include <gtest/gtest.h>
#include <memory>

// A fresh main window whose message boxes are recorded instead of shown, and
// no Notes window yet.
class WindowTest : public testing::Test {
  protected:
    void SetUp() override {
        delete WindowNotes::instance();
        window = std::make_unique<Window1>();
        window->setMessagePresenter([this](QWidget *, const QString &text) { messages << text; });
    }
    void TearDown() override { delete WindowNotes::instance(); }

    void fill(const QString &x, const QString &y, const QString &p = {}, const QString &m = {}) {
        window->TextAreax()->setPlainText(x);
        window->TextAreay()->setPlainText(y);
        window->TextFieldp()->setText(p);
        window->TextFieldm()->setText(m);
    }
    void press(const char *button) { window->button(QLatin1String(button))->click(); }
    QString z() const { return window->TextAreaz()->toPlainText(); }
    QString r() const { return window->TextArear()->toPlainText(); }
    QString notes() const { return WindowNotes::instance()->TextAreaNotes()->toPlainText(); }

    std::unique_ptr<Window1> window;
    QStringList messages;
};
