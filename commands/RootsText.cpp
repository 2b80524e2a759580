/*
 * Reads a Find Roots text line by line and gathers equal roots with their multiplicity. The reader
 * is strict: the heading must come first, then root lines or blank ones, and it succeeds only on
 * reaching the heading of the values. Numbers stay text throughout, so distinctRoots treats two
 * roots as equal only when they are spelled alike.
 */
#include "commands/RootsText.h"
#include <algorithm>
#include <unordered_map>

namespace {

constexpr std::string_view rootsHeading = "roots:", valuesHeading = "Polynomial(root):";

// A part as Find Roots writes it: a decimal number, perhaps with a sign and an exponent.
bool isNumber(std::string_view s) {
    // This checks the characters and asks for one digit, not the full grammar: "-" is refused, but
    // "1-2" passes.
    return !s.empty() && s.find_first_not_of("0123456789.-+e") == std::string_view::npos &&
           std::any_of(s.begin(), s.end(), [](char c) { return c >= '0' && c <= '9'; });
}

std::optional<RootText> readRootLine(std::string_view line) {
    // "(0,0)", with 5 characters, is the shortest root. The length test comes first because
    // front() and back() need a nonempty line.
    if (line.size() < 5 || line.front() != '(' || line.back() != ')') return std::nullopt;
    line = line.substr(1, line.size() - 2);
    const size_t comma = line.find(',');
    if (comma == std::string_view::npos) return std::nullopt;
    // The split is at the first comma, so a second one falls into the imaginary part and isNumber
    // refuses it.
    const std::string_view re = line.substr(0, comma), im = line.substr(comma + 1);
    if (!isNumber(re) || !isNumber(im)) return std::nullopt;
    return RootText{std::string(re), std::string(im)};
}

} // namespace

std::optional<std::vector<RootText>> readRootsText(std::string_view text) {
    std::vector<RootText> roots;
    bool headingSeen = false;
    size_t start = 0;
    while (start <= text.size()) {
        size_t end = text.find('\n', start);
        if (end == std::string_view::npos) end = text.size();
        const std::string_view line = text.substr(start, end - start);
        start = end + 1;
        if (!headingSeen) {
            if (line != rootsHeading) return std::nullopt;
            headingSeen = true;
        } else if (line == valuesHeading) {
            // The values after this heading are not read. With no root lines before it, the result
            // is an empty list, not nullopt.
            return roots;
        } else if (!line.empty()) {
            const auto root = readRootLine(line);
            if (!root) return std::nullopt;
            roots.push_back(*root);
        }
    }
    return std::nullopt;
}

std::vector<DistinctRoot> distinctRoots(const std::vector<RootText> &roots) {
    std::vector<DistinctRoot> out;
    std::unordered_map<std::string, size_t> seen; // "re,im" -> its place in out
    for (const auto &root : roots) {
        // out.size() is the index a new root is about to get; for a known root try_emplace keeps
        // the old index. (1,0), (2,0), (1,0) gives (1,0) twice and (2,0) once, in order of first
        // appearance.
        const auto [place, added] = seen.try_emplace(root.re + ',' + root.im, out.size());
        if (added)
            out.push_back({root, 1});
        else
            ++out[place->second].multiplicity;
    }
    return out;
}
