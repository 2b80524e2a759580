#pragma once
// The exchange between the window and its worker process (varnex-cli --serve):
// messages made of length-prefixed fields, exact for any bytes. A field is its
// length in decimal, a newline, then that many bytes. A message is a kind field
// and a fixed number of fields after it:
//   request   command, x, y, z, r, p, m    (window to worker)
//   progress  percent                       (worker to window, any number)
//   outcome   present, z, r, message, reason, place, roots, notes, latex  (worker to
//                                            window, ends a request; present lists the
//                                            letters of "zrmwlfnt" given, w for the reason,
//                                            l for the place: "x 6 7", f for Find Roots'
//                                            roots: a line "re im valueRe valueIm
//                                            multiplicity radius" each, n for a record for
//                                            Notes, t for its LaTeX)
//   memory                                  (worker to window: ran out of memory)
#include "commands/Boxes.h"
#include "commands/Outcome.h"
#include "engine/Limits.h"
#include <cstddef>
#include <deque>
#include <optional>
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

// Anything that breaks the framing: a bad length, an unknown kind.
class FramingError : public std::runtime_error {
  public:
    using std::runtime_error::runtime_error;
};

struct Request {
    std::string command;
    Boxes boxes;
    friend bool operator==(const Request &, const Request &) = default;
};

struct Reply {
    enum class Kind { Progress, Outcome, OutOfMemory };
    Kind kind;
    int percent = 0;
    Outcome outcome;
};

std::string encodeRequest(const Request &request);
std::string encodeProgress(int percent);
std::string encodeOutcome(const Outcome &outcome);
std::string encodeOutOfMemory();
// A fault place as the outcome message carries it: "x 6 7".
std::string placeText(const FaultPlace &place);

// Collects bytes as they arrive and hands out each whole message once it is in.
class MessageReader {
  public:
    // Tells a request's command name apart from an unknown one. The fields after an
    // unknown name are skipped as they arrive, never held, and read as empty.
    using CommandCheck = bool (*)(std::string_view name);
    // A field longer than maxField bytes breaks the framing.
    explicit MessageReader(CommandCheck isCommand = nullptr,
                           std::size_t maxField = limits::maxFrameFieldBytes)
        : isCommand_(isCommand), maxField_(maxField) {}

    // Adds bytes. Bytes that cannot be a message stop the reading: the messages whole
    // before them are still handed out, then next() throws FramingError.
    void feed(std::string_view bytes);
    // The next whole message as its fields (kind first), or an empty vector.
    std::vector<std::string> next();
    // True when no message is partly read: the input may end here.
    bool idle() const;

  private:
    bool readField();
    bool skipping() const;
    CommandCheck isCommand_;
    std::size_t maxField_;
    std::string buffer_;
    std::size_t pos_ = 0;
    std::size_t skip_ = 0;            // bytes of a skipped field still to come
    std::vector<std::string> fields_; // of the message being read
    std::deque<std::vector<std::string>> ready_;
    std::optional<FramingError> broken_; // why the reading stopped
};

// A message's fields as a request or a reply; throws FramingError when they are not one.
Request toRequest(const std::vector<std::string> &message);
Reply toReply(const std::vector<std::string> &message);
