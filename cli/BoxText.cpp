/*
 * Turns an option's value into a box's text, throwing UsageError for what it refuses. boxText
 * picks the source and reads streams through readCapped, which bounds their size. A file's text
 * then goes to isListOfPolynomials, which compares the reading of the joined lines with that of
 * the first line alone; typed text and "-" skip that check.
 */
#include "cli/BoxText.h"
#include "commands/Protocol.h"
#include "engine/Limits.h"
#include "engine/Notation.h"
#include <algorithm>
#include <exception>
#include <filesystem>
#include <fstream>
#include <istream>
#include <string_view>
#include <vector>

namespace {

constexpr std::string_view byteOrderMark = "\xEF\xBB\xBF";

std::string_view trimmed(std::string_view line) {
    const auto blank = [](char c) { return c == ' ' || c == '\t' || c == '\r'; };
    while (!line.empty() && blank(line.front()))
        line.remove_prefix(1);
    while (!line.empty() && blank(line.back()))
        line.remove_suffix(1);
    return line;
}

// The views point into `text`, which must outlive them; a last line without a newline counts too.
std::vector<std::string_view> nonBlankLines(std::string_view text) {
    std::vector<std::string_view> lines;
    while (!text.empty()) {
        const std::size_t end = std::min(text.find('\n'), text.size());
        if (const std::string_view line = trimmed(text.substr(0, end)); !line.empty())
            lines.push_back(line);
        text.remove_prefix(std::min(end + 1, text.size()));
    }
    return lines;
}

// A line that ends in an operator, or starts with one followed by a blank ("+ 3",
// as the program writes its terms), goes on from the line before or after it.
bool carriesOn(std::string_view line, bool first) {
    // back() needs a line that is not empty, which nonBlankLines sees to. "x^2 +" carries on and
    // so does a later "+ 3", but a later "-3" does not and may be a polynomial of its own.
    constexpr std::string_view operators = "+-*/^(";
    if (operators.find(line.back()) != std::string_view::npos) return true;
    return !first && line.size() >= 2 && (line[0] == '+' || line[0] == '-') && line[1] == ' ';
}

std::string readsAs(std::string_view text) {
    return writeTerms(readTerms(text));
}

// True when every line of `text` is a polynomial of its own, and the lines joined (as a
// box reads them) give another polynomial than the first line alone.
bool isListOfPolynomials(std::string_view text) {
    const std::vector<std::string_view> lines = nonBlankLines(text);
    if (lines.size() < 2) return false;
    for (std::size_t i = 0; i < lines.size(); ++i)
        if (carriesOn(lines[i], i == 0)) return false;
    try {
        // Read only for the exception: one line that does not read makes the whole text no list.
        for (const std::string_view line : lines)
            (void)readTerms(line);
        return readsAs(inMod(text)) != readsAs(lines[0]);
    } catch (const std::exception &) {
        return false; // a reading fault: the command itself reports it
    }
}

} // namespace

std::string readCapped(std::istream &in, const std::string &name) {
    std::string text;
    char chunk[1 << 16];
    // The last read usually comes up short and fails, with its bytes counted by gcount: 100000
    // bytes can arrive as 65536 and then 34464.
    while (in.read(chunk, sizeof chunk) || in.gcount() > 0) {
        text.append(chunk, static_cast<size_t>(in.gcount()));
        // Checked after each chunk, so an endless stream is stopped at most one chunk past the
        // limit.
        if (text.size() > limits::maxBoxFileBytes)
            throw UsageError{name + " is larger than " +
                             std::to_string(limits::maxBoxFileBytes / limits::mebibyte) + " MiB"};
    }
    // The loop ends the same way at the end of input and on a read error; bad() tells them apart.
    if (in.bad()) throw UsageError{name + " cannot be read"};
    if (text.starts_with(byteOrderMark)) text.erase(0, byteOrderMark.size());
    return text;
}

bool readsStandardInput(const std::string &value) {
    return value == "-" || value == "@/dev/stdin" || value == "@/dev/fd/0" ||
           value == "@/proc/self/fd/0";
}

std::string boxText(const std::string &value, std::istream &in) {
    if (value == "-") return readCapped(in, "standard input");
    if (value.empty() || value[0] != '@') return value;
    const std::string path = value.substr(1);
    if (path.empty()) throw UsageError{"@ must be followed by a file name"};
    std::error_code error;
    // The error_code form does not throw: a path that does not exist gives false here and is
    // reported by the failed open below.
    if (std::filesystem::is_directory(path, error)) throw UsageError{path + " is a folder"};
    std::ifstream file(path, std::ios::binary);
    if (!file) throw UsageError{path + " cannot be read"};
    std::string text = readCapped(file, path);
    if (isListOfPolynomials(text))
        throw UsageError{path + " holds one polynomial a line; as one box its lines are " +
                         "joined into a single other polynomial. For an answer a line, use " +
                         "varnex-cli batch --command NAME < " + path};
    return text;
}
