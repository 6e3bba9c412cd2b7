// Escape notation of control bytes: encoding for device files and dialogs,
// decoding back to the bytes sent to instruments, and received buffers as
// display lines for the device test window.
#include "instruments/EscapeNotation.h"

#include "platform/Cp1252.h"

namespace acq {

const std::array<std::string_view, 32> NomsControle = {
    "NUL", "SOH", "STX", "ETX", "EOT", "ENQ", "ACK", "BEL", "BS",  "TAB", "LF",
    "VT",  "FF",  "CR",  "SO",  "SI",  "DLE", "XON", "DC2", "XOFF", "DC4", "NAK",
    "SYN", "ETB", "CAN", "EM",  "SUB", "ESC", "FS",  "GS",  "RS",  "US"};

namespace {

void appendEscaped(Text& out, unsigned char byte) {
  out += '|';
  out += NomsControle[byte];
  out += '|';
}

// The byte of a control name (already upper case), or a space when unknown.
char byteOfName(const std::u32string& name) {
  std::string ascii;
  for (char32_t c : name) {
    if (c > 0x7F) return ' ';
    ascii += static_cast<char>(c);
  }
  if (ascii == "DC1") ascii = "XON";
  if (ascii == "DC3") ascii = "XOFF";
  for (std::size_t i = 0; i < NomsControle.size(); ++i)
    if (NomsControle[i] == ascii) return static_cast<char>(i);
  return ' ';
}

// The byte of one character of escaped text: its Windows-1252 byte, or the low
// 8 bits of its code when Windows-1252 has none.
char byteOfCodePoint(char32_t c) {
  const int byte = cp1252::fromCodePoint(c);
  return static_cast<char>(byte >= 0 ? byte : static_cast<int>(c & 0xFF));
}

}  // namespace

Text CodeControles(const ByteString& bytes) {
  Text out;
  for (char ch : bytes) {
    const auto b = static_cast<unsigned char>(ch);
    if (b < 32)
      appendEscaped(out, b);
    else if (b == '|')
      out += "||";
    else
      cp1252::appendUtf8(out, cp1252::toCodePoint(b));
  }
  return out;
}

Text CodeControlesFichier(const ByteString& bytes) {
  constexpr std::string_view kSpace = "|SP|";
  std::size_t first = 0;
  std::size_t last = bytes.size();
  while (first < last && bytes[first] == ' ') ++first;
  while (last > first && bytes[last - 1] == ' ') --last;
  Text out;
  for (std::size_t i = 0; i < first; ++i) out += kSpace;
  out += CodeControles(bytes.substr(first, last - first));
  for (std::size_t i = last; i < bytes.size(); ++i) out += kSpace;
  return out;
}

ByteString DecodeControles(const Text& text) {
  const std::u32string chars = cp1252::toU32(text);
  const std::size_t length = chars.size();
  ByteString out;
  std::size_t p = 0;  // index of the character being read
  while (p < length && out.size() < kMaxOctetsDecodes) {
    const char32_t c = chars[p];
    if (c != U'|') {
      out += byteOfCodePoint(c);
      ++p;
      continue;
    }
    std::size_t n = 0;  // characters between this bar and the next one (or the end)
    while (p + 1 + n < length && chars[p + 1 + n] != U'|') ++n;
    if (n == 0) {
      out += '|';
      p += 2;
      continue;
    }
    std::u32string name = chars.substr(p + 1, n);
    for (char32_t& ch : name)
      if (ch >= U'a' && ch <= U'z') ch = ch - U'a' + U'A';
    out += byteOfName(name);
    p += n + 2;
  }
  return out;
}

void ChaineVersLignes(const ByteString& bytes, std::vector<Text>& lines) {
  lines.clear();
  Text current;
  for (char ch : bytes) {
    const auto b = static_cast<unsigned char>(ch);
    if (b < 32) {
      appendEscaped(current, b);
      if (b == 13) {
        lines.push_back(current);
        current.clear();
      }
    } else if (b == 127 || b == 129 || b == 230) {
      current += "µ";
    } else if (b == 248) {
      current += "°";
    } else {
      cp1252::appendUtf8(current, cp1252::toCodePoint(b));
    }
  }
  if (!current.empty()) lines.push_back(current);
}

}  // namespace acq
