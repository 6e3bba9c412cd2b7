// The text buffers exchanged with the USB meters' library: 256 bytes, each
// character one 16-bit little-endian unit holding the low 8 bits of its code
// (high byte 0), two zero bytes at the end. Commands therefore hold at most
// 127 characters; replies are read up to 120 units.
#pragma once

#include "platform/Text.h"

#include <array>
#include <cstddef>
#include <optional>

namespace acq {

inline constexpr std::size_t kOrigalysBufferBytes = 256;
inline constexpr std::size_t kOrigalysMaxCommande = 127;  // characters of an outgoing text
inline constexpr std::size_t kOrigalysMaxReponse = 120;   // units read from an incoming buffer

using OrigalysBuffer = std::array<unsigned char, kOrigalysBufferBytes>;

// `texte` (UTF-8) as an outgoing buffer; the rest of the buffer is zero.
// Nothing when it has more than 127 characters: it would not fit.
std::optional<OrigalysBuffer> encodeOrigalysText(const Text& texte);

// The text of an incoming buffer (not owned, at least 240 bytes readable
// unless a zero unit comes first): units up to the first one whose low byte
// is 0, at most 120; each low byte is the character of that code (° is 0xB0,
// µ 0xB5). A null buffer gives the empty text.
Text decodeOrigalysText(const unsigned char* buffer);

}  // namespace acq
