#pragma once

class QWidget;

// What the desktop expects of the program's windows beyond the main one.

// Screen readers get every top-level plain widget as a window (Qt would expose it as
// a filler). Call before the window is first shown; calling again does nothing.
void exposeWindowsAsWindows();

// Escape and Ctrl+W close the window, as in other viewers.
void closeOnEscapeAndCtrlW(QWidget *window);

// Shows the window in front, with the keyboard.
void bringUp(QWidget *window);
