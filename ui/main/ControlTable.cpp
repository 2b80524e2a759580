/*
 * Holds the main window's controls as one constant array and hands it out as a read-only span.
 * Window1 makes one widget per row in this order and looks a row's container up among the widgets
 * already made, so a container must stand before the controls it holds, as Rectangle1 does before
 * TextFieldm. Positions count from the content area's corner even for a held control; the
 * container's own position is subtracted on placing. A row with a null caption must carry the name
 * of a command's button, since its caption is read through that command.
 */
#include "ui/main/ControlTable.h"
#include <array>

namespace {
using K = ControlSpec::Kind;

// A computing command's button has no caption here: the command table holds it.
// The stacked "show Notes" and "hide Notes" buttons lie below the initial
// content area; each is held by the one before it, so a press reaches only
// the top one of its stack.
constexpr std::array<ControlSpec, 50> controls{{
    {"Label1", K::Label, 10, 87, 100, 20, "x:", 0, nullptr},
    {"TextAreax", K::TextArea, 32, 86, 350, 100, "", 1, nullptr},
    {"Label2", K::Label, 412, 87, 48, 20, "y:", 2, nullptr},
    {"TextAreay", K::TextArea, 433, 86, 350, 100, "", 3, nullptr},
    {"Label3", K::Label, 10, 242, 100, 20, "z:", 4, nullptr},
    {"TextAreaz", K::TextArea, 32, 241, 350, 100, "", 5, nullptr},
    {"TextArear", K::TextArea, 433, 241, 350, 100, "", 7, nullptr},
    {"PushButton1", K::PushButton, 32, 399, 80, 20, nullptr, 8, nullptr},
    {"PushButton2", K::PushButton, 122, 399, 80, 20, nullptr, 9, nullptr},
    {"PushButton3", K::PushButton, 216, 399, 80, 20, nullptr, 10, nullptr},
    {"PushButton4", K::PushButton, 308, 399, 80, 20, nullptr, 11, nullptr},
    {"PushButton7", K::PushButton, 32, 431, 80, 19, nullptr, 14, nullptr},
    {"PushButton8", K::PushButton, 122, 430, 80, 20, nullptr, 15, nullptr},
    {"PushButton10", K::PushButton, 122, 462, 80, 20, nullptr, 17, nullptr},
    {"PushButton15", K::PushButton, 32, 462, 80, 20, nullptr, 22, nullptr},
    {"Label5", K::Label, 32, 40, 160, 34, "Output is mod p if p > 1", 23, nullptr},
    {"Label6", K::Label, 32, 20, 100, 29, "p =", 24, nullptr},
    {"TextFieldp", K::TextField, 61, 20, 80, 30, "", 25, nullptr},
    {"Label4", K::Label, 412, 242, 100, 20, "r:", 26, nullptr},
    {"PushButton42", K::PushButton, 32, 198, 80, 20, "x->Notes", 27, nullptr},
    {"PushButton49", K::PushButton, 124, 198, 80, 20, "x->y", 28, nullptr},
    {"PushButton50", K::PushButton, 524, 198, 80, 20, "y->x", 29, nullptr},
    {"PushButton43", K::PushButton, 433, 198, 80, 20, "y->Notes", 30, nullptr},
    {"PushButton51", K::PushButton, 32, 353, 80, 20, "z->Notes", 31, nullptr},
    {"PushButton52", K::PushButton, 124, 353, 80, 20, "z->x", 32, nullptr},
    {"PushButton53", K::PushButton, 216, 353, 80, 20, "z->y", 33, nullptr},
    {"PushButton54", K::PushButton, 426, 346, 80, 34, "r->Notes", 34, nullptr},
    {"PushButton55", K::PushButton, 518, 346, 80, 34, "r->x", 35, nullptr},
    {"PushButton56", K::PushButton, 610, 346, 80, 34, "r->y", 36, nullptr},
    {"Rectangle1", K::Rectangle, 433, 406, 146, 161, "", 37, nullptr},
    {"TextFieldm", K::TextField, 479, 425, 80, 22, "", 0, "Rectangle1"},
    {"Label7", K::Label, 445, 426, 51, 20, "m:", 1, "Rectangle1"},
    {"PushButton17", K::PushButton, 460, 458, 80, 20, nullptr, 2, "Rectangle1"},
    {"PushButton18", K::PushButton, 460, 490, 80, 20, nullptr, 3, "Rectangle1"},
    {"PushButton19", K::PushButton, 460, 522, 80, 20, nullptr, 4, "Rectangle1"},
    {"PushButton39", K::PushButton, 676, 732, 100, 20, "show Notes", 38, nullptr},
    {"PushButton57", K::PushButton, 676, 732, 100, 20, "show Notes", 0, "PushButton39"},
    {"PushButton58", K::PushButton, 676, 732, 100, 20, "show Notes", 0, "PushButton57"},
    {"PushButton60", K::PushButton, 676, 732, 100, 20, "show Notes", 0, "PushButton58"},
    {"PushButton40", K::PushButton, 676, 764, 100, 20, "hide Notes", 39, nullptr},
    {"PushButton41", K::PushButton, 676, 764, 100, 20, "hide Notes", 0, "PushButton40"},
    {"PushButton59", K::PushButton, 676, 764, 100, 20, "hide Notes", 0, "PushButton41"},
    {"PushButton20", K::PushButton, 610, 406, 100, 20, "show Notes", 40, nullptr},
    {"PushButton21", K::PushButton, 610, 438, 100, 20, "hide Notes", 41, nullptr},
    {"PushButton61", K::PushButton, 32, 494, 80, 20, nullptr, 42, nullptr},
    {"PushButton62", K::PushButton, 214, 430, 80, 20, nullptr, 43, nullptr},
    {"PushButton63", K::PushButton, 214, 198, 80, 20, "x->r", 44, nullptr},
    {"PushButton64", K::PushButton, 616, 198, 80, 20, "y->r", 45, nullptr},
    {"PushButton65", K::PushButton, 308, 353, 80, 20, "z->r", 46, nullptr},
    {"PushButton66", K::PushButton, 308, 430, 80, 20, nullptr, 47, nullptr},
}};
} // namespace

// The span points straight into the array, which lives as long as the program, so a caller may
// keep pointers to rows, as Window1 does while it sorts them for the tab order. The array's size
// is written out as 50: a row added to the table needs that number raised with it, and a number
// larger than the rows written would add blank rows with null names. A new push button also needs
// an entry in Window1's bindings, or its press does nothing. Tab indexes compare only within one
// container, so Label1 and TextFieldm can both have 0.
std::span<const ControlSpec> controlTable() {
    return controls;
}
