#include "commands/Reasons.h"
#include <algorithm>

namespace {

bool isLineEnd(char c) {
    return c == '\r' || c == '\n';
}

// The byte of `sent` that is byte `joined` of the text without line endings; the end of
// that text is just after its last byte in `sent`.
std::size_t sentOffset(std::string_view sent, std::size_t joined) {
    std::size_t end = 0;
    for (std::size_t i = 0; i < sent.size(); ++i) {
        if (isLineEnd(sent[i])) continue;
        if (joined == 0) return i;
        --joined;
        end = i + 1;
    }
    return end;
}

// Characters, not bytes: a UTF-8 continuation byte is part of the character before it.
std::size_t characters(std::string_view text) {
    return static_cast<std::size_t>(std::count_if(text.begin(), text.end(), [](char c) {
        return (static_cast<unsigned char>(c) & 0xc0) != 0x80 && c != '\r';
    }));
}

} // namespace

const std::string &boxText(const Boxes &b, char box) {
    switch (box) {
    case 'y': return b.y;
    case 'z': return b.z;
    case 'r': return b.r;
    case 'p': return b.p;
    case 'm': return b.m;
    default: return b.x;
    }
}

FaultPlace wholeBox(char box, std::string_view sent) {
    return {box, 0, sent.size()};
}

std::string reasonIn(char box, const std::string &clause) {
    return std::string("In ") + box + ": " + clause + ".";
}

std::string reasonAt(char box, std::string_view sent, std::size_t at, const std::string &clause) {
    at = std::min(at, sent.size());
    const std::size_t lastText = sent.find_last_not_of("\r\n");
    const bool lines = lastText != std::string_view::npos && sent.find('\n') < lastText;
    std::string where = std::string("In ") + box + ", at ";
    if (lines) {
        const std::size_t newline = at == 0 ? std::string_view::npos : sent.rfind('\n', at - 1);
        const std::size_t from = newline == std::string_view::npos ? 0 : newline + 1;
        const auto line =
            std::count(sent.begin(), sent.begin() + static_cast<long>(from), '\n') + 1;
        where += "line " + std::to_string(line) + ", character " +
                 std::to_string(characters(sent.substr(from, at - from)) + 1);
    } else {
        where += "character " + std::to_string(characters(sent.substr(0, at)) + 1);
    }
    return where + ": " + clause + ".";
}

BoxFault misreadIn(char box, std::string_view sent, const NotationFault &fault,
                   const std::string &description, bool joined) {
    const auto offset = [&](std::size_t at) { return joined ? sentOffset(sent, at) : at; };
    const std::size_t begin = offset(fault.begin);
    const std::size_t end = fault.end > fault.begin ? offset(fault.end - 1) + 1 : begin;
    if (!fault.pointed) return {description, reasonIn(box, fault.clause), wholeBox(box, sent)};
    return {description, reasonAt(box, sent, begin, fault.clause), {box, begin, end}};
}
