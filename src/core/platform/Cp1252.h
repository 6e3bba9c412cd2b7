// Windows-1252 codec: the encoding of the program's files and of the bytes
// instruments send. Every byte 0x00..0xFF maps to one code point and back; the
// five bytes that Windows-1252 leaves undefined (0x81 0x8D 0x8F 0x90 0x9D) map to
// the C1 control code point of the same value.
#pragma once

#include "platform/Text.h"

#include <cstdint>

namespace acq::cp1252 {

// The code point of one Windows-1252 byte.
char32_t toCodePoint(unsigned char byte);

// The Windows-1252 byte of a code point, or -1 when it has none. The C1
// controls U+0080..U+009F give the byte of the same value.
int fromCodePoint(char32_t cp);

// Bytes to UTF-8: never fails.
Text decode(const ByteString& bytes);

// UTF-8 to bytes. A code point without a Windows-1252 byte, or a malformed
// UTF-8 sequence, becomes `replacement`.
ByteString encode(const Text& text, char replacement = '?');

// UTF-8 helpers shared by the text functions of the core.
// Decodes one code point at `pos` and advances `pos`; malformed input gives
// U+FFFD and advances by one byte.
char32_t nextCodePoint(const Text& text, std::size_t& pos);
void appendUtf8(Text& out, char32_t cp);
std::u32string toU32(const Text& text);
Text fromU32(const std::u32string& text);

}  // namespace acq::cp1252
