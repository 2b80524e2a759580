#pragma once
// What a command ends with.
#include <optional>
#include <string>

// New texts for z (and r, for Div), or one message for the user. A failed command may
// also carry its reason, as the engine gave it: varnex-cli prints it, the window does not.
struct Outcome {
    std::optional<std::string> z, r, message, reason;

    static Outcome result(std::string z) { return {std::move(z), {}, {}, {}}; }
    static Outcome result(std::string z, std::string r) {
        return {std::move(z), std::move(r), {}, {}};
    }
    static Outcome say(std::string text) { return {{}, {}, std::move(text), {}}; }
    static Outcome fail(std::string text, std::string why) {
        return {{}, {}, std::move(text), std::move(why)};
    }

    friend bool operator==(const Outcome &, const Outcome &) = default;
};
