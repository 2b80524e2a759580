#pragma once
#include <span>

// What assistive technology says of a control: its spoken name (where the caption is
// terse or absent), a description of what it does, and for a label the box it names.
struct SpokenAs {
    const char *name = nullptr;
    const char *description = nullptr;
    const char *labels = nullptr;
};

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
    SpokenAs spoken;
};

std::span<const ControlSpec> controlTable();

// The content area the controls were laid out for; the window opens at this size.
inline constexpr int controlsWidth = 803, controlsHeight = 592;
