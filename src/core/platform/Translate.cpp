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

std::string coreArg(std::string_view text, std::initializer_list<std::string_view> args) {
  std::string result;
  result.reserve(text.size());
  for (std::size_t i = 0; i < text.size(); ++i) {
    const char next = i + 1 < text.size() ? text[i + 1] : '\0';
    const std::size_t n = next >= '1' && next <= '9' ? static_cast<std::size_t>(next - '1') : args.size();
    if (text[i] == '%' && n < args.size()) {
      result += *(args.begin() + n);
      ++i;
    } else {
      result += text[i];
    }
  }
  return result;
}

void setCoreTranslator(CoreTranslator translator) { installed() = std::move(translator); }

}  // namespace acq
