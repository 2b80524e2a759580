#pragma once
#include <string>

// The whole help text, CR LF line endings.
std::string helpText();
