#pragma once
#include "commands/CommandTable.h"
#include <QString>

// A command's caption as the windows show it: its button's, or its menu item's.
inline QString captionOf(const CommandInfo &command) {
    return QString::fromUtf8(command.caption.data(),
                             static_cast<qsizetype>(command.caption.size()));
}
