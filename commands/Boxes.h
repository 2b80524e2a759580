#pragma once
// The texts of the main window's boxes, as a command reads them.
#include <string>

struct Boxes {
    std::string x, y, z, r, p, m;

    friend bool operator==(const Boxes &, const Boxes &) = default;
};
