#pragma once
#include <QStringList>

// Where Tab takes the focus in the main window at its opening size, from x on: each
// container's controls right after it. The Notes stacks at 732 and 764 lie below the
// content at this size and take no focus.
inline QStringList mainWindowTabOrder() {
    return {"TextAreax",    "TextAreay",    "TextAreaz",    "TextArear",    "PushButton1",
            "PushButton2",  "PushButton3",  "PushButton4",  "PushButton7",  "PushButton8",
            "PushButton10", "PushButton15", "TextFieldp",   "PushButton42", "PushButton49",
            "PushButton50", "PushButton43", "PushButton51", "PushButton52", "PushButton53",
            "PushButton54", "PushButton55", "PushButton56", "TextFieldm",   "PushButton17",
            "PushButton18", "PushButton19", "PushButton20", "PushButton21", "PushButton61",
            "PushButton62", "PushButton63", "PushButton64", "PushButton65", "PushButton66"};
}
