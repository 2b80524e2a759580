#include "cli/BatchLine.h"
#include "commands/CommandTable.h"
#include <algorithm>
#include <array>
#include <charconv>
#include <cstdio>
#include <utility>

namespace {

using Json = nlohmann::json;

bool isBlank(std::string_view text) {
    return std::all_of(text.begin(), text.end(),
                       [](char c) { return c == ' ' || c == '\t' || c == '\r'; });
}

std::string *boxNamed(Boxes &boxes, const std::string &key) {
    const std::array<std::pair<const char *, std::string *>, 6> boxes_{{{"x", &boxes.x},
                                                                        {"y", &boxes.y},
                                                                        {"z", &boxes.z},
                                                                        {"r", &boxes.r},
                                                                        {"p", &boxes.p},
                                                                        {"m", &boxes.m}}};
    for (const auto &[name, box] : boxes_)
        if (key == name) return box;
    return nullptr;
}

// The request of a JSON line; throws the reason when it is not one.
Request requestOf(const Json &object) {
    if (!object.is_object()) throw std::string("the line is not a JSON object");
    Request request;
    bool named = false;
    for (const auto &[key, value] : object.items()) {
        if (key == "id") continue;
        if (key == "command") {
            if (!value.is_string()) throw std::string("\"command\" is not a string");
            request.command = value.get<std::string>();
            if (!findCommand(request.command)) throw "unknown command \"" + request.command + "\"";
            named = true;
            continue;
        }
        std::string *box = boxNamed(request.boxes, key);
        if (!box) throw "unknown key \"" + key + "\"";
        if (value.is_string())
            *box = value.get<std::string>();
        else if (value.is_number())
            *box = value.dump();
        else
            throw "\"" + key + "\" is not a string or a number";
    }
    if (!named) throw std::string("no \"command\"");
    return request;
}

// A box may hold bytes that are not UTF-8: they become U+FFFD, never a broken line.
template <class Value> std::string dumped(const Value &value) {
    return value.dump(-1, ' ', false, Json::error_handler_t::replace);
}

// An answer line written straight into one string, each member as nlohmann::json writes
// it: no JSON value is built for the texts, which are most of the line.
class AnswerText {
  public:
    explicit AnswerText(const Json &id) {
        if (id.is_number_unsigned())
            member("id", id.get<std::size_t>()); // plain mode's line numbers
        else if (!id.is_null())
            start("id") += dumped(id);
    }
    void member(std::string_view key, std::size_t value) {
        char digits[24];
        start(key).append(digits, std::to_chars(digits, digits + sizeof digits, value).ptr);
    }
    void member(std::string_view key, std::string_view text) {
        std::string &out = start(key);
        out.reserve(out.size() + text.size() + 16); // room for a few escapes and the rest
        // Past ASCII, nlohmann checks the UTF-8 and replaces what is not.
        if (std::any_of(text.begin(), text.end(), [](char c) { return (c & 0x80) != 0; })) {
            out += dumped(Json(std::string(text)));
            return;
        }
        out += '"';
        std::size_t plain = 0; // text[plain, i) needs no escape
        for (std::size_t i = 0; i < text.size(); ++i) {
            const auto c = static_cast<unsigned char>(text[i]);
            if (c >= 0x20 && c != '"' && c != '\\') continue;
            out.append(text, plain, i - plain);
            plain = i + 1;
            appendEscape(out, c);
        }
        out.append(text, plain);
        out += '"';
    }
    std::string line() && {
        text_ += "}\n";
        return std::move(text_);
    }

  private:
    std::string &start(std::string_view key) {
        text_ += text_.empty() ? "{\"" : ",\"";
        text_ += key;
        text_ += "\":";
        return text_;
    }
    // A control character, a quote or a backslash, escaped as nlohmann escapes it.
    static void appendEscape(std::string &out, unsigned char c) {
        switch (c) {
        case '"': out += "\\\""; return;
        case '\\': out += "\\\\"; return;
        case '\b': out += "\\b"; return;
        case '\t': out += "\\t"; return;
        case '\n': out += "\\n"; return;
        case '\f': out += "\\f"; return;
        case '\r': out += "\\r"; return;
        default: {
            char code[7];
            std::snprintf(code, sizeof code, "\\u%04x", c);
            out += code;
        }
        }
    }

    std::string text_;
};

} // namespace

std::optional<BatchLine> readBatchLine(std::string_view text, std::size_t line,
                                       const PlainBatch *plain) {
    if (isBlank(text)) return std::nullopt;
    BatchLine read;
    read.line = line;
    if (plain) {
        read.id = line;
        read.request = Request{plain->command, plain->boxes};
        read.request->boxes.x = text;
        return read;
    }
    const Json object = Json::parse(text, nullptr, false);
    if (object.is_discarded()) {
        read.error = "the line is not valid JSON";
        return read;
    }
    if (object.is_object() && object.contains("id")) read.id = object["id"];
    try {
        read.request = requestOf(object);
    } catch (const std::string &why) {
        read.error = why;
    }
    return read;
}

std::string answerLine(const nlohmann::json &id, const Outcome &outcome) {
    AnswerText answer(id);
    if (outcome.message) {
        answer.member("message", *outcome.message);
        if (outcome.reason) answer.member("reason", *outcome.reason);
        if (outcome.place) answer.member("place", placeText(*outcome.place));
        return std::move(answer).line();
    }
    answer.member("z", outcome.z ? std::string_view(*outcome.z) : std::string_view());
    if (outcome.r) answer.member("r", *outcome.r);
    // Extended GCD's s and t, and the working, are a record the window puts into Notes.
    if (outcome.notes) answer.member("notes", *outcome.notes);
    return std::move(answer).line();
}

std::string errorLine(const BatchLine &line) {
    AnswerText answer(line.id);
    answer.member("line", line.line);
    answer.member("error", line.error);
    return std::move(answer).line();
}
