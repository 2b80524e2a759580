#include "ui/HelpText.h"
std::string helpText() { return "Introduction\r\n"; }
