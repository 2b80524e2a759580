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
    if (const auto *fault = dynamic_cast<const BoxFault *>(&e))
        return Outcome::fail(e.what(), fault->reason(), fault->place());
    return Outcome::say(e.what());
}
