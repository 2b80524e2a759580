#pragma once
// A box's text as varnex-cli's options give it: as typed, "@FILE", or "-" for standard
// input.
#include <iosfwd>
#include <string>

// Wrong use of varnex-cli: the reason; it exits 2 with the usage.
struct UsageError {
    std::string what;
};

// Reads a whole stream of at most maxBoxFileBytes; `name` says what it is in a message.
// A byte-order mark at its start is dropped.
std::string readCapped(std::istream &in, const std::string &name);
// Whether an option's value reads standard input: "-", or "@" and a name of it
// (/dev/stdin, /dev/fd/0, /proc/self/fd/0), which reads the same stream.
bool readsStandardInput(const std::string &value);
// The text of an option's value: "@FILE" reads FILE, "-" reads `in`, anything else is
// the text itself. A file whose lines are each a polynomial of its own is refused:
// as one box they would be read as a single, different polynomial.
std::string boxText(const std::string &value, std::istream &in);
