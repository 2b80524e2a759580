/*
 * Turns requests and replies into length-prefixed bytes and back. The encode functions build whole
 * messages; on the other side feed splits arriving bytes into fields with readField, gathers them
 * until the kind's count is reached, and queues the message for next, whose result goes to
 * toRequest or toReply. A framing error is final for a MessageReader, since nothing in the stream
 * marks where a new message would start.
 */
#include "commands/Framing.h"
#include "engine/Decimal.h"
#include "engine/Limits.h"
#include <algorithm>
#include <array>
#include <charconv>

namespace {

// With the length in front, a field can hold newlines or zero bytes unescaped: "abc" goes out as
// 3, a newline and abc, an empty field as 0 and a newline.
void putField(std::string &out, std::string_view field) {
    out += std::to_string(field.size());
    out += '\n';
    out += field;
}

std::string message(std::initializer_list<std::string_view> fields) {
    std::string out;
    for (std::string_view f : fields)
        putField(out, f);
    return out;
}

// Fields after the kind, for each kind; -1 for an unknown kind.
int fieldsAfter(std::string_view kind) {
    // Nothing marks a message's end, so these counts must match what the encode functions send:
    // one too few, and the last field would be taken for a new kind.
    if (kind == "request") return 7;
    if (kind == "progress") return 1;
    if (kind == "outcome") return 9;
    if (kind == "memory") return 0;
    return -1;
}

// "x 6 7": the box, then the first and the past-the-end byte.
FaultPlace toPlace(const std::string &text) {
    FaultPlace place;
    if (text.size() < 5 || text[1] != ' ' ||
        std::string_view("xyzrpm").find(text[0]) == std::string_view::npos)
        throw FramingError("bad fault place");
    place.box = text[0];
    const char *first = text.data() + 2, *last = text.data() + text.size();
    auto [mid, e1] = std::from_chars(first, last, place.begin);
    if (e1 != std::errc() || mid == last || *mid != ' ') throw FramingError("bad fault place");
    auto [end, e2] = std::from_chars(mid + 1, last, place.end);
    if (e2 != std::errc() || end != last || place.end < place.begin)
        throw FramingError("bad fault place");
    return place;
}

// Find Roots' roots, a line each: "re im valueRe valueIm multiplicity radius".
std::string rootsField(const std::vector<FoundRoot> &roots) {
    std::string out;
    for (const auto &root : roots)
        out += root.re + ' ' + root.im + ' ' + root.valueRe + ' ' + root.valueIm + ' ' +
               std::to_string(root.multiplicity) + ' ' + root.radius + '\n';
    return out;
}

std::vector<FoundRoot> toRoots(std::string_view text) {
    std::vector<FoundRoot> roots;
    while (!text.empty()) {
        const size_t end = text.find('\n');
        if (end == std::string_view::npos) throw FramingError("bad roots");
        std::array<std::string, 6> parts;
        size_t count = 0, start = 0;
        const std::string_view line = text.substr(0, end);
        // After the sixth part start should be past the line's end; if it is not, a seventh part
        // or a trailing space follows, and if count stops short a part is missing. Both are
        // refused below.
        for (; count < parts.size() && start <= line.size(); ++count) {
            const size_t space = std::min(line.find(' ', start), line.size());
            parts[count] = line.substr(start, space - start);
            start = space + 1;
        }
        int multiplicity = 0;
        const std::string &m = parts[4];
        const auto [past, error] = std::from_chars(m.data(), m.data() + m.size(), multiplicity);
        if (count != parts.size() || start <= line.size() || error != std::errc() ||
            past != m.data() + m.size() || multiplicity < 1)
            throw FramingError("bad roots");
        for (const std::string *decimal : {&parts[0], &parts[1], &parts[2], &parts[3], &parts[5]})
            if (!readDecimal(*decimal)) throw FramingError("bad roots");
        roots.push_back({parts[0], parts[1], parts[2], parts[3], multiplicity, parts[5]});
        text.remove_prefix(end + 1);
    }
    return roots;
}

} // namespace

std::string encodeRequest(const Request &r) {
    const Boxes &b = r.boxes;
    return message({"request", r.command, b.x, b.y, b.z, b.r, b.p, b.m});
}

std::string encodeProgress(int percent) {
    return message({"progress", std::to_string(percent)});
}

std::string placeText(const FaultPlace &place) {
    return std::string(1, place.box) + ' ' + std::to_string(place.begin) + ' ' +
           std::to_string(place.end);
}

std::string encodeOutcome(const Outcome &o) {
    // An absent text and an empty one both travel as an empty field; only the letter here tells
    // them apart.
    std::string present;
    if (o.z) present += 'z';
    if (o.r) present += 'r';
    if (o.message) present += 'm';
    if (o.reason) present += 'w';
    if (o.place) present += 'l';
    if (o.roots) present += 'f';
    if (o.notes) present += 'n';
    if (o.latex) present += 't';
    const std::string place = o.place ? placeText(*o.place) : std::string();
    return message({"outcome", present, o.z.value_or(""), o.r.value_or(""), o.message.value_or(""),
                    o.reason.value_or(""), place, o.roots ? rootsField(*o.roots) : std::string(),
                    o.notes.value_or(""), o.latex.value_or("")});
}

std::string encodeOutOfMemory() {
    return message({"memory"});
}

void MessageReader::feed(std::string_view bytes) {
    if (broken_) return;
    buffer_.append(bytes);
    try {
        while (readField()) {
            if (fieldsAfter(fields_.front()) < 0)
                throw FramingError("unknown message kind \"" + fields_.front().substr(0, 40) +
                                   "\"");
            // The kind counts as a field too: a request is whole at 8, and "memory" at 1, on its
            // kind alone.
            if (static_cast<int>(fields_.size()) == fieldsAfter(fields_.front()) + 1) {
                ready_.push_back(std::move(fields_));
                fields_.clear();
            }
        }
    } catch (const FramingError &e) {
        broken_ = e;
        buffer_.clear();
        pos_ = 0;
        return;
    }
    // Used bytes are cut off once per feed, not per field, so many small fields do not shift the
    // buffer each time. Between feeds pos_ is therefore 0.
    buffer_.erase(0, pos_);
    pos_ = 0;
}

// Skipping can start only at the third field, as the kind and the command name must be held to
// decide. With no isCommand_ nothing is skipped.
bool MessageReader::skipping() const {
    return isCommand_ && fields_.size() >= 2 && fields_[0] == "request" && !isCommand_(fields_[1]);
}

// Takes one field off the buffer, or returns false when more bytes are needed. If a field of 10
// bytes is to be skipped and 4 are on hand, skip_ drops to 6 and the next feed goes on from there.
bool MessageReader::readField() {
    if (skip_ > 0) {
        const size_t take = std::min(skip_, buffer_.size() - pos_);
        pos_ += take;
        skip_ -= take;
        if (skip_ > 0) return false;
        // An empty field stands in, so the count still reaches 8 and the request is handed out
        // under its unknown name.
        fields_.emplace_back();
        return true;
    }
    const size_t newline = buffer_.find('\n', pos_);
    if (newline == std::string::npos) {
        // Bounds the wait for a newline; without it a stream that never sends one would grow the
        // buffer without end.
        if (buffer_.size() - pos_ > limits::maxFieldLengthDigits)
            throw FramingError("a field's length is more than " +
                               std::to_string(limits::maxFieldLengthDigits) + " digits long");
        return false;
    }
    size_t length = 0;
    const char *first = buffer_.data() + pos_, *last = buffer_.data() + newline;
    const auto [end, error] = std::from_chars(first, last, length);
    if (first == last || error != std::errc() || end != last)
        throw FramingError("a field does not start with its length in decimal digits");
    if (length > maxField_)
        throw FramingError("a field of " + std::to_string(length) + " bytes is past the limit of " +
                           std::to_string(maxField_));
    if (skipping()) {
        // The field of an unknown command: dropped as it arrives.
        pos_ = newline + 1;
        skip_ = length;
        // A skip_ of 0 means no skipping, so an empty field is finished here; the call below would
        // read the next length line instead.
        if (skip_ == 0) {
            fields_.emplace_back();
            return true;
        }
        return readField();
    }
    // The length alone reserves nothing: a hostile one would claim up to a GiB at once.
    if (buffer_.size() - newline - 1 < length) return false;
    fields_.emplace_back(buffer_, newline + 1, length);
    // pos_ moves only once the whole field is in, so one that has arrived in part is parsed again
    // from its length at the next feed.
    pos_ = newline + 1 + length;
    return true;
}

std::vector<std::string> MessageReader::next() {
    if (ready_.empty()) {
        // Whole messages go out first; broken_ stays set, so every later call throws again.
        if (broken_) throw *broken_;
        return {};
    }
    std::vector<std::string> out = std::move(ready_.front());
    ready_.pop_front();
    return out;
}

bool MessageReader::idle() const {
    // An empty buffer is not enough to go by: it can also be empty between two fields of a message
    // or amid a skipped one.
    return fields_.empty() && skip_ == 0 && buffer_.size() == pos_;
}

Request toRequest(const std::vector<std::string> &m) {
    if (m.empty() || m[0] != "request")
        throw FramingError("expected a request, not a message of kind \"" +
                           (m.empty() ? std::string() : m[0].substr(0, 40)) + "\"");
    if (m.size() != 8) throw FramingError("a request has 7 fields after its kind");
    return {m[1], {m[2], m[3], m[4], m[5], m[6], m[7]}};
}

Reply toReply(const std::vector<std::string> &m) {
    // For an unknown kind the count is -1 + 1 = 0, which a non-empty message cannot have, so it
    // fails here too.
    if (m.empty() || static_cast<int>(m.size()) != fieldsAfter(m[0]) + 1)
        throw FramingError("not a whole message");
    if (m[0] == "memory") return {Reply::Kind::OutOfMemory, 0, {}};
    if (m[0] == "progress") {
        int percent = 0;
        const auto [end, error] = std::from_chars(m[1].data(), m[1].data() + m[1].size(), percent);
        if (error != std::errc() || end != m[1].data() + m[1].size() || percent < 0 ||
            percent > 100)
            throw FramingError("bad progress");
        return {Reply::Kind::Progress, percent, {}};
    }
    if (m[0] != "outcome") throw FramingError("not a reply");
    const std::string &present = m[1];
    if (present.find_first_not_of("zrmwlfnt") != std::string::npos)
        throw FramingError("bad outcome");
    const auto given = [&](char c) { return present.find(c) != std::string::npos; };
    Reply reply{Reply::Kind::Outcome, 0, {}};
    // Only fields whose letter was given are read; the others stay unset, even if bytes came in
    // them.
    if (given('z')) reply.outcome.z = m[2];
    if (given('r')) reply.outcome.r = m[3];
    if (given('m')) reply.outcome.message = m[4];
    if (given('w')) reply.outcome.reason = m[5];
    if (given('l')) reply.outcome.place = toPlace(m[6]);
    if (given('f')) reply.outcome.roots = toRoots(m[7]);
    if (given('n')) reply.outcome.notes = m[8];
    if (given('t')) reply.outcome.latex = m[9];
    return reply;
}
