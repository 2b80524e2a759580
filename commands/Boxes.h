#pragma once
#include <optional>
#include <string>

// The texts of the main window's boxes, as a command reads them.
struct Boxes {
    std::string x, y, z, r, p, m;
};

// What a command ends with: new texts for z (and r, for Div), or one message.
struct Outcome {
    std::optional<std::string> z, r, message;

    static Outcome result(std::string z) { return {std::move(z), {}, {}}; }
    static Outcome result(std::string z, std::string r) { return {std::move(z), std::move(r), {}}; }
    static Outcome say(std::string text) { return {{}, {}, std::move(text)}; }
};
