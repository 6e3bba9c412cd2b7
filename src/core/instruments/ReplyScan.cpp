// Number, date and line-end scanning of instrument replies.
#include "instruments/ReplyScan.h"

#include "instruments/OneBasedText.h"

#include <algorithm>

namespace acq {

namespace {

bool isDigit(char c) { return c >= '0' && c <= '9'; }
bool isStart(char c) { return c == '+' || c == '-' || isDigit(c); }
bool isSeparator(char c, char separateur) { return separateur != '\0' && c == separateur; }
bool isDigitSet(char c, char sep) { return isDigit(c) || c == '\x7F' || isSeparator(c, sep); }
bool isTail(char c, char sep) { return isStart(c) || c == 'E' || c == 'e' || c == '\x7F' || isSeparator(c, sep); }
bool isDecimalMark(char c) { return c == ',' || c == '.'; }
bool isLetter(char c) { return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z'); }

}  // namespace

void ChercheNombre(std::string_view s, char separateur, std::int64_t& debut, std::int64_t& fin) {
  const std::int64_t length = lengthOf(s);
  debut = std::max<std::int64_t>(debut, 1);
  // The start: the first sign or digit; the last byte is never tested.
  while (debut < length && !isStart(charAt(s, debut))) ++debut;
  // The integer part, the decimal mark, then the decimals and exponent.
  fin = debut + 1;
  while (fin <= length && isDigitSet(charAt(s, fin), separateur)) ++fin;
  if (fin <= length && isDecimalMark(charAt(s, fin))) ++fin;
  while (fin <= length && isTail(charAt(s, fin), separateur)) ++fin;
}

void findNumberInText(std::string_view s, char separateur, std::int64_t& debut, std::int64_t& fin) {
  ChercheNombre(s, separateur, debut, fin);
  // debut .. fin - 1 is a number (it starts with a sign or digit) glued to
  // letters on both sides: search again from the byte after it.
  while (isStart(charAt(s, debut)) && isLetter(charAt(s, debut - 1)) && isLetter(charAt(s, fin))) {
    debut = fin;
    ChercheNombre(s, separateur, debut, fin);
  }
}

void SauteDateHeure(std::string_view s, std::int64_t& position) {
  const std::int64_t length = lengthOf(s);
  std::int64_t i = position + 1;
  // The first digit after the position.
  while (i < length && !isDigit(charAt(s, i))) ++i;
  if (i >= length) return;
  int count = 0;
  // The run of digits, "/" and ":" from there: count the ":nn" and "/nn" pairs.
  while (i < length && (isDigit(charAt(s, i)) || charAt(s, i) == '/' || charAt(s, i) == ':')) {
    if (charAt(s, i) == ':') {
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

std::uint8_t NombreRetours(std::string_view s) {
  return static_cast<std::uint8_t>(std::count(s.begin(), s.end(), '\r'));
}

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
