// Encoding and decoding of the USB meters' 16-bit text buffers.
#include "vendor/OrigalysText.h"

#include "platform/Cp1252.h"

namespace acq {

std::optional<OrigalysBuffer> encodeOrigalysText(const Text& texte) {
  const std::u32string chars = cp1252::toU32(texte);
  if (chars.size() > kOrigalysMaxCommande) return std::nullopt;
  OrigalysBuffer buffer{};
  for (std::size_t i = 0; i < chars.size(); ++i)
    buffer[2 * i] = static_cast<unsigned char>(chars[i] & 0xFF);  // high byte stays 0
  return buffer;
}

Text decodeOrigalysText(const unsigned char* buffer) {
  Text texte;
  if (buffer == nullptr) return texte;
  for (std::size_t i = 0; i < kOrigalysMaxReponse; ++i) {
    const unsigned char low = buffer[2 * i];
    if (low == 0) break;
    cp1252::appendUtf8(texte, low);
  }
  return texte;
}

}  // namespace acq
