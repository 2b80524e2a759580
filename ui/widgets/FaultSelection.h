#pragma once
#include <QString>
#include <cstddef>

class QWidget;

// Where byte `utf8Offset` of a text's UTF-8 form falls in the text: the index of the
// character it starts or lies in; the text's end for an offset past it.
qsizetype utf16Index(QStringView text, std::size_t utf8Offset);

// Gives a register box or a one-line field the focus, with the characters at UTF-8 bytes
// [begin, end) of its text selected. The offsets are those of the text a command read;
// if the box has changed since, they are kept within its text.
void selectFault(QWidget *box, std::size_t begin, std::size_t end);
