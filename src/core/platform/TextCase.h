// Letter case of Unicode text as the program compares names: INI sections and
// keys, quantity names. Covers ASCII, Latin-1, Latin Extended-A and Greek, the
// letters a French user or an instrument's file can hold.
#pragma once

#include "platform/Text.h"

namespace acq {

char32_t lowerCodePoint(char32_t cp);
char32_t upperCodePoint(char32_t cp);
Text lowerCase(const Text& text);
Text upperCase(const Text& text);
bool equalsIgnoreCase(const Text& a, const Text& b);

}  // namespace acq
