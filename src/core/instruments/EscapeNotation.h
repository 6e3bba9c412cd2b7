// The escape notation of request, marker and verification bytes in device
// files and dialogs: each control byte 0..31 is written "|" + its name + "|"
// (?RPTA followed by CR is stored as ?RPTA|CR|), every other byte as its
// Windows-1252 character.
#pragma once

#include "platform/Text.h"

#include <array>
#include <cstddef>
#include <string_view>
#include <vector>

namespace acq {

// Names of the bytes 0 to 31, in order (17 is "XON", 19 is "XOFF").
extern const std::array<std::string_view, 32> NomsControle;

// The longest byte string DecodeControles gives.
inline constexpr std::size_t kMaxOctetsDecodes = 250;

// Bytes to escaped text (UTF-8). A "|" byte is written as two bars, which
// DecodeControles reads back as one, so every byte string comes back unchanged.
Text CodeControles(const ByteString& bytes);

// CodeControles for a line of a device file, whose reader drops the spaces at
// either end of a value: a space there is written "|SP|", a name that reads
// back as a space, so that a request ending with a space keeps it.
Text CodeControlesFichier(const ByteString& bytes);

// Escaped text (UTF-8) to bytes, at most 250. Names between bars are read
// without regard to letter case, "DC1" and "DC3" as "XON" and "XOFF"; an
// unknown name gives a space, two bars in a row give one "|" byte, and a bar
// never closed takes the rest of the text as its name.
ByteString DecodeControles(const Text& text);

// A received buffer as display lines (UTF-8): control bytes in the escape
// notation, a new line after each CR, bytes 127, 129 and 230 shown as "µ" and
// 248 as "°" (the micro and degree signs of several instruments).
void ChaineVersLignes(const ByteString& bytes, std::vector<Text>& lines);

}  // namespace acq
