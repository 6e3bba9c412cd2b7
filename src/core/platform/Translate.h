// The core's messages in the user's language: a message is written in French
// in the code, marked with coreTr (which lupdate reads as it reads
// QCoreApplication::translate), and the window layer installs the translator.
#pragma once

#include <functional>
#include <string>

namespace acq {

// Translates `source` (UTF-8) in `context`; the function receives both and
// returns the translation in UTF-8.
using CoreTranslator = std::function<std::string(const char* context, const char* source)>;

// The translation of `source`, or `source` itself when no translator is installed.
std::string coreTr(const char* context, const char* source);

// Installs the translator of the whole process (an empty function removes it).
// Installed once at start, before any message is built.
void setCoreTranslator(CoreTranslator translator);

}  // namespace acq
