#pragma once
#include "app/WindowLinks.h"
#include "ui/main/Window1.h"
#include "ui/notes/WindowNotes.h"
#include "ui/roots/WindowRoots.h"
#include "ui/widgets/RegisterBox.h"
#include <QCoreApplication>
#include <QElapsedTimer>
#include <QFile>
#include <QLineEdit>
#include <QMessageBox>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QStringList>
#include <QTextCursor>
#include <gtest/gtest.h>
#include <memory>

// A fresh main window, Roots window and Notes pad whose message boxes are recorded instead of
// shown; the pad's questions get `answer`, its file dialogs `file`.
class WindowTest : public testing::Test {
  public:
    // Types text into Notes as a user does, replacing what is there.
    static void typeNotes(const QString &text) {
        QTextCursor cursor(WindowNotes::instance()->TextAreaNotes()->document());
        cursor.select(QTextCursor::Document);
        cursor.insertText(text);
    }

  protected:
    void SetUp() override {
        delete WindowNotes::instance();
        delete WindowRoots::instance();
        window = std::make_unique<Window1>();
        linkWindows(window.get());
        window->setMessagePresenter([this](QWidget *, const QString &text, const QString &reason) {
            messages << text;
            reasons << reason;
        });
        WindowNotes::instance()->setDialogs(
            {[this](QWidget *, bool, const QString &start) {
                 starts << start;
                 return file;
             },
             [this](QWidget *, const QString &question) {
                 questions << question;
                 return answer;
             },
             [this](QWidget *, const QString &text) { messages << text; },
             [this](QWidget *, const QString &question) {
                 questions << question;
                 return restore;
             },
             [this](QWidget *, const QString &path) {
                 if (!QFile::exists(path)) return true;
                 questions << QStringLiteral("replace %1?").arg(path);
                 return replace;
             }});
    }
    void TearDown() override {
        delete WindowNotes::instance();
        delete WindowRoots::instance();
    }

    void fill(const QString &x, const QString &y, const QString &p = {}, const QString &m = {}) {
        window->TextAreax()->setPlainText(x);
        window->TextAreay()->setPlainText(y);
        window->TextFieldp()->setText(p);
        window->TextFieldm()->setText(m);
    }
    // Presses a button and waits until a command it started has ended.
    void press(const char *button) {
        window->button(QLatin1String(button))->click();
        waitForCommand();
    }
    void waitForCommand() {
        QElapsedTimer clock;
        clock.start();
        while (window->isComputing() && clock.elapsed() < 120000)
            QCoreApplication::processEvents(QEventLoop::WaitForMoreEvents, 20);
        ASSERT_FALSE(window->isComputing()) << "the command did not end";
    }
    QString z() const { return window->TextAreaz()->text(); }
    QString r() const { return window->TextArear()->text(); }
    QString notes() const { return WindowNotes::instance()->text(); }
    // Waits until a file being opened and the records asked for are in Notes.
    static void waitForNotes() {
        const auto busy = [] {
            return WindowNotes::instance()->isLoading() || WindowNotes::instance()->isAppending();
        };
        QElapsedTimer clock;
        clock.start();
        while (busy() && clock.elapsed() < 60000)
            QCoreApplication::processEvents(QEventLoop::WaitForMoreEvents, 20);
        ASSERT_FALSE(busy()) << "the notes did not come in";
    }

    std::unique_ptr<Window1> window;
    QStringList messages, reasons, questions;
    QStringList starts; // where each file dialog started
    QString file;
    QMessageBox::StandardButton answer = QMessageBox::Cancel;
    bool restore = false; // the answer to a recovery offer
    bool replace = false; // the answer to a question before replacing a file
};
