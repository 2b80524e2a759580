#pragma once
// What a command ends with.
#include <optional>
#include <string>

// New texts for z (and r, for Div), or one message for the user.
struct Outcome {
    std::optional<std::string> z, r, message;

    static Outcome result(std::string z) { return {std::move(z), {}, {}}; }
    static Outcome result(std::string z, std::string r) { return {std::move(z), std::move(r), {}}; }
    static Outcome say(std::string text) { return {{}, {}, std::move(text)}; }

    friend bool operator==(const Outcome &, const Outcome &) = default;
};
