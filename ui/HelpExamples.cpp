/*
 * Holds the table of help examples and finds one by its id, throwing std::logic_error when none
 * matches.
 */
#include "ui/HelpExamples.h"
#include <stdexcept>
#include <string>
#include <vector>

namespace {
const std::vector<HelpExample> examples{};
} // namespace

std::span<const HelpExample> helpExamples() { return examples; }

const HelpExample &helpExample(const char *id) {
    for (const auto &e : examples)
        if (std::string(e.id) == id) return e;
    throw std::logic_error(std::string("no help example ") + id);
}
