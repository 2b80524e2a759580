#pragma once
// varnex-cli batch's lines: a request read from one input line, and the JSON line that
// answers it.
#include "commands/Boxes.h"
#include "commands/Framing.h"
#include "commands/Outcome.h"
#include <cstddef>
#include <nlohmann/json.hpp>
#include <optional>
#include <string>
#include <string_view>

// Plain mode: each line is x; the command and the other boxes are the same for all.
struct PlainBatch {
    std::string command;
    Boxes boxes;
};

// What one input line asks: a request, or the error that answers it at once.
// clang-tidy cannot see that nlohmann::json's noexcept moves keep their promise.
struct BatchLine {        // NOLINT(bugprone-exception-escape)
    std::size_t line = 0; // counted from 1
    nlohmann::json id;    // as the request gave it (plain mode: the line number); null if none
    std::optional<Request> request;
    std::string error; // when there is no request
};

// Reads line number `line` (without its newline): a JSON object, or in plain mode
// (`plain` given) the text of x. A blank line asks nothing: std::nullopt.
std::optional<BatchLine> readBatchLine(std::string_view text, std::size_t line,
                                       const PlainBatch *plain);

// The answers, each one line of JSON ending in "\n":
//   {"id": ID, "z": "...", "r": "..."}                            a result
//   {"id": ID, "message": "...", "reason": "...", "place": "x 6 7"} a failure
//   {"id": ID, "line": N, "error": "..."}                          a line not understood
// "id" only when the request had one; "r", "reason" and "place" only when present.
std::string answerLine(const nlohmann::json &id, const Outcome &outcome);
std::string errorLine(const BatchLine &line);
