#pragma once
// The Field Inspector as a command: f in x (over GF(2) also a full CRC form "0x11021"),
// p, an element y and the exponent N in m. Its z is one "key: value" line per fact, in
// a fixed order; a fact that cannot be had reads "unavailable (REASON)". Those lines are
// a stable contract (varnex-cli inspect prints them).
#include "commands/Boxes.h"
#include "commands/Outcome.h"
#include <string>
#include <string_view>
#include <vector>

struct InspectLine {
    std::string key, value;
    // Whether the fact was had: its value is not "unavailable (REASON)".
    bool known() const;
    friend bool operator==(const InspectLine &, const InspectLine &) = default;
};

Outcome inspectCommand(const Boxes &b);

// The lines as text, each ending with "\n", and back.
std::string inspectText(const std::vector<InspectLine> &lines);
std::vector<InspectLine> readInspectText(std::string_view text);
