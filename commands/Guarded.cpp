#include "commands/Guarded.h"
#include "commands/Reasons.h"

Outcome guarded(const Boxes &b, const std::function<Outcome()> &command, const char *failure,
                char box) {
    try {
        return command();
    } catch (const BoxFault &e) {
        return Outcome::fail(failure, e.reason(), e.place());
    } catch (const std::exception &e) {
        return Outcome::fail(failure, reasonIn(box, e.what()), wholeBox(box, boxText(b, box)));
    }
}

Outcome described(const std::exception &e) {
    // The reason says what and where; the message only that it is a bad entry, so that
    // the clause is said once.
    if (const auto *fault = dynamic_cast<const BoxFault *>(&e))
        return Outcome::fail(messages::badEntry, fault->reason(), fault->place());
    return Outcome::say(e.what());
}
