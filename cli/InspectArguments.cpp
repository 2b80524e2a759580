#include "cli/InspectArguments.h"
#include "cli/BoxText.h"

std::optional<std::vector<std::string>> inspectArguments(const std::vector<std::string> &args) {
    if (args.empty() || args[0] != "inspect") return std::nullopt;
    std::vector<std::string> out = args;
    bool renamed = false;
    // Options sit at every other place after the command, but for the flag --latex.
    for (size_t i = 1; i < out.size(); ++i) {
        if (out[i] == "--latex") continue;
        if (out[i] == "--n") {
            // Said here as typed: past the renaming, they would name --m.
            if (i + 1 >= out.size()) throw UsageError{"--n needs a value"};
            if (renamed) throw UsageError{"--n is given twice"};
            out[i] = "--m";
            renamed = true;
        }
        ++i; // the option's value
    }
    if (!renamed) return std::nullopt;
    return out;
}
