/*
 * Sets up how windows appear to screen readers, close from the keyboard and come to the front.
 */
#include "ui/widgets/DesktopWindow.h"
#include <QAccessibleWidget>
#include <QShortcut>
#include <QWidget>

namespace {

QAccessibleInterface *windowRole(const QString &className, QObject *object) {
    // Asked for each class of an object, most derived first: QWidget comes last.
    if (className != QLatin1String("QWidget") || !object->isWidgetType()) return nullptr;
    auto *widget = static_cast<QWidget *>(object);
    // Null declines the object, so a plain widget inside a window keeps the role Qt gives it.
    return widget->isWindow() ? new QAccessibleWidget(widget, QAccessible::Window) : nullptr;
}

} // namespace

void exposeWindowsAsWindows() {
    // A static's initializer runs once, so later calls do not install the factory again.
    static const bool installed = [] {
        QAccessible::installFactory(windowRole);
        return true;
    }();
    (void)installed;
}

void closeOnEscapeAndCtrlW(QWidget *window) {
    for (const QKeySequence &key :
         {QKeySequence(Qt::Key_Escape), QKeySequence(Qt::CTRL | Qt::Key_W)})
        new QShortcut(key, window, window, &QWidget::close);
}

void bringUp(QWidget *window) {
    window->show();
    window->raise();
    window->activateWindow();
}
