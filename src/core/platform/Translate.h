// The core's messages in the user's language: a message is written in French
// in the code, marked with coreTr (which lupdate reads as it reads
// QCoreApplication::translate), and the window layer installs the translator.
#pragma once

#include <functional>
#include <initializer_list>
#include <string>
#include <string_view>

// Marks the text of a constant for lupdate where it is written; the text is
// translated with coreTr(context, constant) where it is shown.
#define CORE_TR_NOOP(context, source) source

namespace acq {

// Translates `source` (UTF-8) in `context`; the function receives both and
// returns the translation in UTF-8.
using CoreTranslator = std::function<std::string(const char* context, const char* source)>;

// The translation of `source`, or `source` itself when no translator is installed.
std::string coreTr(const char* context, const char* source);

// `text` with %1 ... %9 replaced by `args` in order, in one pass (a %n
// without its argument stays): a whole sentence is translated, the
// translation places the pieces.
std::string coreArg(std::string_view text, std::initializer_list<std::string_view> args);

// Installs the translator of the whole process (an empty function removes it).
// Installed once at start, before any message is built.
void setCoreTranslator(CoreTranslator translator);

}  // namespace acq
