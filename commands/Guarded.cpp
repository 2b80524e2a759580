#include "commands/Guarded.h"
#include <exception>

Outcome guarded(const std::function<Outcome()> &command, const char *failure) {
    try {
        return command();
    } catch (const std::exception &e) {
        return Outcome::fail(failure, e.what());
    }
}
