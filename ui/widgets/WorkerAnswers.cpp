/*
 * Turns a worker's byte stream into events, one request at a time. asked() opens the wait; feed()
 * runs the bytes through reader_ and toReply(), and a final answer or a fault closes it.
 */
#include "ui/widgets/WorkerAnswers.h"
#include <utility>

std::vector<WorkerAnswers::Event> WorkerAnswers::feed(std::string_view bytes) {
    std::vector<Event> events;
    if (broken_) return events;
    // Events already gathered in this call stay in the list ahead of Broken, so the caller still
    // receives them.
    const auto breaks = [&](std::string why) {
        broken_ = true;
        awaiting_ = false;
        events.push_back({Event::Kind::Broken, 0, {}, std::move(why)});
        return events;
    };
    // Whatever a worker says unasked, it is not to be trusted with the next request.
    if (!awaiting_ && !bytes.empty()) return breaks("it answered a request it was never sent");
    try {
        reader_.feed(bytes);
        for (auto message = reader_.next(); !message.empty(); message = reader_.next()) {
            Reply reply = toReply(message);
            // The check before the loop can't see this case: an Outcome and a Progress message
            // arriving in one call give Outcome, then Broken.
            if (!awaiting_) return breaks("it answered a request it was never sent");
            switch (reply.kind) {
            case Reply::Kind::Progress:
                events.push_back({Event::Kind::Progress, reply.percent, {}, {}});
                break;
            case Reply::Kind::OutOfMemory:
                awaiting_ = false;
                events.push_back({Event::Kind::OutOfMemory, 0, {}, {}});
                break;
            case Reply::Kind::Outcome:
                awaiting_ = false;
                events.push_back({Event::Kind::Outcome, 0, std::move(reply.outcome), {}});
                break;
            }
        }
    } catch (const FramingError &e) {
        return breaks(e.what());
    }
    return events;
}
