// Number, date and line-end scanning of instrument replies.
#include "instruments/ReplyScan.h"

#include "instruments/OneBasedText.h"

#include <algorithm>
#include <array>
#include <cstring>

namespace acq {

namespace {

bool isDigit(char c) { return c >= '0' && c <= '9'; }

// What a byte can be in a number, as one table look-up.
enum ByteClass : std::uint8_t {
  kStart = 1,     // "+", "-" or a digit: a number starts here
  kDigitSet = 2,  // a digit or byte 127
  kTail = 4,      // after the decimal mark: a sign, a digit, "E", "e" or byte 127
  kLetter = 8,    // A-Z, a-z
};

constexpr std::array<std::uint8_t, 256> kClasses = [] {
  std::array<std::uint8_t, 256> t{};
  for (int c = '0'; c <= '9'; ++c) t[c] = kStart | kDigitSet | kTail;
  t['+'] = t['-'] = kStart | kTail;
  t[0x7F] = kDigitSet | kTail;
  for (int c = 'A'; c <= 'Z'; ++c) t[c] = kLetter;
  for (int c = 'a'; c <= 'z'; ++c) t[c] = kLetter;
  t['E'] |= kTail;
  t['e'] |= kTail;
  return t;
}();

bool is(char c, ByteClass k) { return (kClasses[static_cast<unsigned char>(c)] & k) != 0; }
bool isDecimalMark(char c) { return c == ',' || c == '.'; }

// The first sign or digit from position `debut` (below 1 counts as 1); the
// last byte is never tested.
[[gnu::always_inline]] inline std::int64_t startOfNumber(std::string_view s, std::int64_t debut) {
  const auto* p = reinterpret_cast<const unsigned char*>(s.data());
  const std::int64_t length = lengthOf(s);
  std::int64_t d = std::max<std::int64_t>(debut, 1);
  while (d < length && (kClasses[p[d - 1]] & kStart) == 0) ++d;
  return d;
}

// ChercheNombre's search, inlined in both searches, on the bytes of `s`
// (position i is p[i - 1]) with the bounds kept in locals. `sep` is the
// digit-group separator, or byte 127 when there is none (127 counts as a
// digit anyway).
[[gnu::always_inline]] inline void searchNumber(std::string_view s, char separateur, std::int64_t& debut,
                                                std::int64_t& fin) {
  const auto* p = reinterpret_cast<const unsigned char*>(s.data());
  const std::int64_t length = lengthOf(s);
  const auto sep = static_cast<unsigned char>(separateur != '\0' ? separateur : '\x7F');
  const auto has = [&](std::int64_t i, ByteClass k) { return (kClasses[p[i - 1]] & k) != 0 || p[i - 1] == sep; };
  const std::int64_t d = startOfNumber(s, debut);
  // The integer part, the decimal mark, then the decimals and exponent.
  std::int64_t f = d + 1;
  while (f <= length && has(f, kDigitSet)) ++f;
  if (f <= length && isDecimalMark(static_cast<char>(p[f - 1]))) ++f;
  while (f <= length && has(f, kTail)) ++f;
  debut = d;
  fin = f;
}

}  // namespace

std::int64_t numberStart(std::string_view s, std::int64_t debut) { return startOfNumber(s, debut); }

void ChercheNombre(std::string_view s, char separateur, std::int64_t& debut, std::int64_t& fin) {
  searchNumber(s, separateur, debut, fin);
}

namespace {

// findNumberInText on locals, inlined in the n-th number's loop.
[[gnu::always_inline]] inline void searchNumberInText(std::string_view s, char separateur, std::int64_t& debut,
                                                      std::int64_t& fin) {
  std::int64_t d = debut;
  std::int64_t f = 0;
  searchNumber(s, separateur, d, f);
  // d .. f - 1 is a number (it starts with a sign or digit) glued to letters
  // on both sides: search again from the byte after it.
  while (is(charAt(s, d), kStart) && is(charAt(s, d - 1), kLetter) && is(charAt(s, f), kLetter)) {
    d = f;
    searchNumber(s, separateur, d, f);
  }
  debut = d;
  fin = f;
}

}  // namespace

void findNumberInText(std::string_view s, char separateur, std::int64_t& debut, std::int64_t& fin) {
  searchNumberInText(s, separateur, debut, fin);
}

void findNthNumberInText(std::string_view s, char separateur, int ordre, std::int64_t& debut, std::int64_t& fin) {
  std::int64_t d = debut;
  std::int64_t f = 0;
  SauteDateHeure(s, f);
  for (int k = 0; k < ordre; ++k) {
    d = f + 1;
    searchNumberInText(s, separateur, d, f);
  }
  debut = d;
  fin = f;
}

void SauteDateHeure(std::string_view s, std::int64_t& position) {
  const std::int64_t length = lengthOf(s);
  const char* p = s.data();
  // Positions below 1 hold no digit: the search starts at 1 at the earliest.
  std::int64_t i = std::max<std::int64_t>(position + 1, 1);
  // The first digit after the position.
  while (i < length && !isDigit(p[i - 1])) ++i;
  if (i >= length) return;
  int count = 0;
  // The run of digits, "/" and ":" from there: count the ":nn" and "/nn" pairs.
  while (i < length) {
    const char c = p[i - 1];
    if (isDigit(c)) {
      ++i;
      continue;
    }
    if (c != '/' && c != ':') break;
    if (c == ':') {
      const char a = charAt(s, ++i);
      const char b = charAt(s, ++i);
      if (isDigit(a) && isDigit(b)) ++count;
    }
    if (charAt(s, i) == '/') {
      const char a = charAt(s, ++i);
      const char b = charAt(s, ++i);
      const char next = charAt(s, i + 1);
      if (a == '2' && (b == '0' || b == '1') && isDigit(next)) i += 2;  // a year 20xx
      if (isDigit(a) && isDigit(b)) ++count;
    }
    ++i;
  }
  if (count == 2) position = i - 1;
}

std::size_t countByte(std::string_view s, char byte) {
  // Eight bytes at a time: a byte equal to `byte` is a zero byte of w ^
  // pattern, found exactly (no carry crosses bytes) and summed by one
  // multiplication.
  constexpr std::uint64_t kOnes = 0x0101010101010101;
  constexpr std::uint64_t kLow7 = 0x7F7F7F7F7F7F7F7F;
  const std::uint64_t pattern = kOnes * static_cast<unsigned char>(byte);
  std::size_t n = 0;
  std::size_t i = 0;
  for (; i + 8 <= s.size(); i += 8) {
    std::uint64_t w = 0;
    std::memcpy(&w, s.data() + i, 8);
    const std::uint64_t x = w ^ pattern;
    const std::uint64_t zero = ~(((x & kLow7) + kLow7) | x | kLow7);  // 0x80 in each zero byte
    n += static_cast<std::size_t>(((zero >> 7) * kOnes) >> 56);
  }
  for (; i < s.size(); ++i) n += s[i] == byte ? 1 : 0;
  return n;
}

std::uint8_t NombreRetours(std::string_view s) { return static_cast<std::uint8_t>(countByte(s, '\r')); }

std::int64_t FinOccurrence(std::string_view t, std::string_view s, std::int64_t n) {
  if (t.empty() || n < 1) return 0;
  std::size_t from = 0;
  std::size_t end = 0;
  for (std::int64_t k = 0; k < n; ++k) {
    const std::size_t at = s.find(t, from);
    if (at == std::string_view::npos) return 0;
    end = at + t.size();
    from = end;
  }
  return static_cast<std::int64_t>(end);
}

}  // namespace acq
