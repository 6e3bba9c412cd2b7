// Case mapping for the scripts the program meets.
#include "platform/TextCase.h"

#include "platform/Cp1252.h"

namespace acq {

char32_t lowerCodePoint(char32_t cp) {
  if (cp >= 'A' && cp <= 'Z') return cp + 32;
  if (cp < 0xC0) return cp;
  if (cp <= 0xDE) return cp == 0xD7 ? cp : cp + 32;
  if ((cp >= 0x100 && cp <= 0x137) || (cp >= 0x14A && cp <= 0x177))
    return (cp % 2 == 0) ? cp + 1 : cp;
  if ((cp >= 0x139 && cp <= 0x148) || (cp >= 0x179 && cp <= 0x17E))
    return (cp % 2 == 1) ? cp + 1 : cp;
  if (cp == 0x178) return 0xFF;
  if (cp >= 0x391 && cp <= 0x3A9 && cp != 0x3A2) return cp + 32;
  return cp;
}

char32_t upperCodePoint(char32_t cp) {
  if (cp >= 'a' && cp <= 'z') return cp - 32;
  if (cp < 0xE0) return cp;
  if (cp <= 0xFE) return cp == 0xF7 ? cp : cp - 32;
  if (cp == 0xFF) return 0x178;
  if ((cp >= 0x100 && cp <= 0x137) || (cp >= 0x14A && cp <= 0x177))
    return (cp % 2 == 1) ? cp - 1 : cp;
  if ((cp >= 0x139 && cp <= 0x148) || (cp >= 0x179 && cp <= 0x17E))
    return (cp % 2 == 0) ? cp - 1 : cp;
  if (cp >= 0x3B1 && cp <= 0x3C9 && cp != 0x3C2) return cp - 32;
  return cp;
}

namespace {
template <typename Map>
Text mapCase(const Text& text, Map map) {
  Text out;
  out.reserve(text.size());
  std::size_t pos = 0;
  while (pos < text.size()) cp1252::appendUtf8(out, map(cp1252::nextCodePoint(text, pos)));
  return out;
}
}  // namespace

Text lowerCase(const Text& text) { return mapCase(text, lowerCodePoint); }

Text upperCase(const Text& text) { return mapCase(text, upperCodePoint); }

bool equalsIgnoreCase(const Text& a, const Text& b) {
  std::size_t i = 0, j = 0;
  while (i < a.size() && j < b.size()) {
    if (lowerCodePoint(cp1252::nextCodePoint(a, i)) != lowerCodePoint(cp1252::nextCodePoint(b, j)))
      return false;
  }
  return i == a.size() && j == b.size();
}

}  // namespace acq
