/*
 * Writes roots as two parallel blocks and reads only the first one back. The writer fills both in
 * one pass, so the nth line of each block belongs to the same root. The reader walks the text line
 * by line, skips empty lines and gives up at the first root line that does not parse.
 */
#include "engine/RootsText.h"
#include "engine/Decimal.h"

namespace {

constexpr std::string_view rootsHeading = "roots:", valuesHeading = "Polynomial(root):";

std::optional<RootText> readRootLine(std::string_view line) {
    // The shortest form, such as (1,2), has five characters.
    if (line.size() < 5 || line.front() != '(' || line.back() != ')') return std::nullopt;
    line = line.substr(1, line.size() - 2);
    const size_t comma = line.find(',');
    if (comma == std::string_view::npos) return std::nullopt;
    const std::string_view re = line.substr(0, comma), im = line.substr(comma + 1);
    // The numbers are only checked here; the parts are returned as written.
    if (!readDecimal(re) || !readDecimal(im)) return std::nullopt;
    return RootText{std::string(re), std::string(im)};
}

} // namespace

std::string rootsText(const std::vector<FoundRoot> &roots) {
    std::string rootsPart = std::string(rootsHeading) + "\n",
                valuesPart = std::string(valuesHeading) + "\n";
    for (const auto &root : roots)
        for (int k = 0; k < root.multiplicity; ++k) {
            rootsPart += "(" + root.re + "," + root.im + ")\n\n";
            valuesPart += "(" + root.valueRe + "," + root.valueIm + ")\n\n";
        }
    return rootsPart + valuesPart;
}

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
            // Whatever follows this heading is not examined.
            return roots;
        } else if (!line.empty()) {
            const auto root = readRootLine(line);
            if (!root) return std::nullopt;
            roots.push_back(*root);
        }
    }
    // Without the values heading the text is refused, even if every root line parsed.
    return std::nullopt;
}
