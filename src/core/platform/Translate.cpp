// The process's translator of the core's messages; without one the French
// source texts are the messages.
#include "platform/Translate.h"

#include <utility>

namespace acq {

namespace {
CoreTranslator& installed() {
  static CoreTranslator translator;
  return translator;
}
}  // namespace

std::string coreTr(const char* context, const char* source) {
  const CoreTranslator& translator = installed();
  return translator ? translator(context, source) : std::string(source);
}

void setCoreTranslator(CoreTranslator translator) { installed() = std::move(translator); }

}  // namespace acq
