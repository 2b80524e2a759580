// Every command's whole path from box texts to an Outcome: the first byte picks
// the command, the rest is x, y, p and m separated by '|'.
#include "commands/CommandTable.h"
#include <exception>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t *data, std::size_t size) {
    if (size == 0) return 0;
    const auto commands = allCommands();
    const CommandInfo &command = commands[data[0] % commands.size()];
    std::string_view rest(reinterpret_cast<const char *>(data + 1), size - 1);
    Boxes boxes;
    for (std::string *box : {&boxes.x, &boxes.y, &boxes.p, &boxes.m}) {
        const size_t bar = rest.find('|');
        *box = rest.substr(0, bar);
        rest = bar == std::string_view::npos ? std::string_view() : rest.substr(bar + 1);
    }
    try {
        command.run(boxes);
    } catch (const std::exception &) {
        // Eval and PrimPolys let their failures through, as the window expects.
    }
    return 0;
}
