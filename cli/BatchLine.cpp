/*
 * Turns one input line into a request, and an outcome back into one line of JSON. requestOf throws
 * a fault in a line as std::string and readBatchLine catches it and stores it in the BatchLine, so
 * a bad line becomes an answer of its own instead of ending the run. Every answer passes through
 * dumpLine, which keeps it on a single line.
 */
#include "cli/BatchLine.h"
#include "commands/CommandTable.h"
#include <algorithm>
#include <array>
#include <utility>

namespace {

using Json = nlohmann::json;
// Answers keep the documented order of their keys.
using OrderedJson = nlohmann::ordered_json;

// Empty text counts as blank too, as all_of holds for no characters; '\r' covers the empty lines
// of a CRLF file.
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
    // Comes before items(), which would walk an array too, with its indexes as keys: [5] would be
    // reported as unknown key "0".
    if (!object.is_object()) throw std::string("the line is not a JSON object");
    Request request;
    bool named = false;
    for (const auto &[key, value] : object.items()) {
        if (key == "id") continue;
        if (key == "command") {
            if (!value.is_string()) throw std::string("\"command\" is not a string");
            request.command = value.get<std::string>();
            // The worker dereferences findCommand's result for this name without a test, so an
            // unknown name must stop here.
            if (!findCommand(request.command)) throw "unknown command \"" + request.command + "\"";
            named = true;
            continue;
        }
        std::string *box = boxNamed(request.boxes, key);
        if (!box) throw "unknown key \"" + key + "\"";
        // A number goes in as the parser writes it back, not as typed: 1.50 fills the box with
        // "1.5".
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

std::string dumpLine(const OrderedJson &answer) {
    // A box may hold bytes that are not UTF-8: they become U+FFFD, never a broken line.
    return answer.dump(-1, ' ', false, Json::error_handler_t::replace) + "\n";
}

} // namespace

std::optional<BatchLine> readBatchLine(std::string_view text, std::size_t line,
                                       const PlainBatch *plain) {
    if (isBlank(text)) return std::nullopt;
    BatchLine read;
    read.line = line;
    if (plain) {
        read.id = line;
        read.request = Request{plain->command, plain->boxes};
        // The line goes in untrimmed and replaces any x that came with plain's boxes.
        read.request->boxes.x = text;
        return read;
    }
    const Json object = Json::parse(text, nullptr, false);
    if (object.is_discarded()) {
        read.error = "the line is not valid JSON";
        return read;
    }
    // Taken before requestOf can throw, so a refused request still answers under its id: {"id": 7,
    // "x": "1"} gives id 7 with the error no "command".
    if (object.is_object() && object.contains("id")) read.id = object["id"];
    try {
        read.request = requestOf(object);
    } catch (const std::string &why) {
        read.error = why;
    }
    return read;
}

std::string answerLine(const nlohmann::json &id, const Outcome &outcome) {
    OrderedJson answer = OrderedJson::object();
    if (!id.is_null()) answer["id"] = id;
    if (outcome.message) {
        answer["message"] = *outcome.message;
        if (outcome.reason) answer["reason"] = *outcome.reason;
        if (outcome.place) answer["place"] = placeText(*outcome.place);
        return dumpLine(answer);
    }
    // A result without z still gets the key, as an empty string; r is left out instead.
    answer["z"] = outcome.z.value_or("");
    if (outcome.r) answer["r"] = *outcome.r;
    // Extended GCD's s and t, and the working, are a record the window puts into Notes.
    if (outcome.notes) answer["notes"] = *outcome.notes;
    return dumpLine(answer);
}

std::string errorLine(const BatchLine &line) {
    OrderedJson answer = OrderedJson::object();
    if (!line.id.is_null()) answer["id"] = line.id;
    answer["line"] = line.line;
    answer["error"] = line.error;
    return dumpLine(answer);
}
