#pragma once
// What the window makes of the bytes its worker sends: each request gets any number of
// progress messages, then one outcome. Anything else (bytes that are no message, an answer
// to no request, a field past what a command may return) means the worker is broken, and
// nothing it sends after that is read. Plain C++, so that it is fuzzed without a window.
#include "commands/Framing.h"
#include "commands/Outcome.h"
#include <string>
#include <string_view>
#include <vector>

class WorkerAnswers {
  public:
    struct Event {
        enum class Kind { Progress, Outcome, OutOfMemory, Broken };
        Kind kind;
        int percent = 0;
        Outcome outcome;
        std::string why; // for Broken: what was wrong, for a person
    };

    // A request went out: its answer is awaited.
    void asked() { awaiting_ = true; }
    // Reads bytes; returns what they complete, in order. Broken, or a request's end
    // (Outcome, OutOfMemory), ends the wait; Broken is the last event ever.
    std::vector<Event> feed(std::string_view bytes);
    bool awaiting() const { return awaiting_; }
    bool broken() const { return broken_; }
    // True when no message is partly read.
    bool idle() const { return reader_.idle(); }

  private:
    MessageReader reader_{nullptr, limits::maxAnswerFieldBytes};
    bool awaiting_ = false;
    bool broken_ = false;
};
