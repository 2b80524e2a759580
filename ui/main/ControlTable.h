#pragma once
#include <span>

// The main window's controls as data, in creation order. Coordinates are
// pixels from the top-left corner of the window's content area.
struct ControlSpec {
    enum class Kind { Label, TextArea, TextField, PushButton, Rectangle };
    const char *name;
    Kind kind;
    int left, top, width, height;
    const char *caption; // nullptr for a command button: see commandOfButton
    int tabIndex;
    const char *container; // nullptr: the window itself
};

std::span<const ControlSpec> controlTable();
