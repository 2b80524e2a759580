#pragma once
#include "engine/Limits.h"
#include <QString>

// A size for a person, in MiB: "32" when whole, else to a tenth ("1.5").
inline QString mebibytes(qsizetype bytes) {
    constexpr auto mebibyte = static_cast<qsizetype>(limits::mebibyte);
    return QString::number(static_cast<double>(bytes) / static_cast<double>(mebibyte), 'f',
                           bytes % mebibyte == 0 ? 0 : 1);
}
