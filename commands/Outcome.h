#pragma once
// What a command ends with.
#include "engine/FoundRoot.h"
#include <cstddef>
#include <optional>
#include <string>
#include <vector>

// Where a failure lies: the box ('x', 'y', 'z', 'r', 'p' or 'm') and the bytes of its
// text as sent, [begin, end), that are at fault; begin == end marks a place between
// characters (the end of the text, say).
struct FaultPlace {
    char box = 'x';
    std::size_t begin = 0, end = 0;

    friend bool operator==(const FaultPlace &, const FaultPlace &) = default;
};

// New texts for z (and r, for Div), or one message for the user. A failed command may
// also carry its reason, for a person, and the place in the boxes it is about. Find
// Roots also gives its roots as data, for the Roots window. The commands of the Commands
// menu may give a record for Notes (what varnex-cli prints in place of z and r) and its
// LaTeX.
struct Outcome {
    std::optional<std::string> z, r, message, reason;
    std::optional<FaultPlace> place;
    std::optional<std::vector<FoundRoot>> roots;
    std::optional<std::string> notes, latex;

    static Outcome result(std::string z) { return {std::move(z), {}, {}, {}, {}, {}, {}, {}}; }
    static Outcome result(std::string z, std::string r) {
        return {std::move(z), std::move(r), {}, {}, {}, {}, {}, {}};
    }
    static Outcome result(std::string z, std::vector<FoundRoot> roots) {
        return {std::move(z), {}, {}, {}, {}, std::move(roots), {}, {}};
    }
    // A record for Notes, with its LaTeX, and a new z where the command gives one.
    static Outcome record(std::string notes, std::string latex,
                          std::optional<std::string> z = std::nullopt) {
        return {std::move(z), {}, {}, {}, {}, {}, std::move(notes), std::move(latex)};
    }
    static Outcome say(std::string text) { return {{}, {}, std::move(text), {}, {}, {}, {}, {}}; }
    static Outcome fail(std::string text, std::string why,
                        std::optional<FaultPlace> place = std::nullopt) {
        return {{}, {}, std::move(text), std::move(why), place, {}, {}, {}};
    }

    friend bool operator==(const Outcome &, const Outcome &) = default;
};
