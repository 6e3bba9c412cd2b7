// Number texts of replies read as values, where they lie when they can be:
// a copy is made only to leave out digit-group separators, to give a pH its
// decimal mark or to make a "," mark the "." that std::from_chars reads.
#include "instruments/ReplyNumber.h"

#include "platform/NumberFormat.h"
#include "platform/Text.h"

#include <array>
#include <charconv>
#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <cstring>

namespace acq {

namespace {

using View = std::string_view;

bool isDigit(char c) { return c >= '0' && c <= '9'; }
bool isBlank(char c) { return c == ' ' || c == '\t'; }
bool isLetter(char c) { return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z'); }
char lower(char c) { return (c >= 'A' && c <= 'Z') ? static_cast<char>(c - 'A' + 'a') : c; }

constexpr std::size_t kSmall = 48;

// A few bytes on the stack; a longer text goes to the heap.
class Scratch {
 public:
  explicit Scratch(std::size_t size) {
    if (size > small_.size()) {
      large_.resize(size);
      data_ = large_.data();
    }
  }
  char* data() { return data_; }

 private:
  std::array<char, kSmall> small_;
  ByteString large_;
  char* data_ = small_.data();
};

// The value of `digits` (an optional "-", digits with one "." at most, an
// optional exponent): std::from_chars, or strtod for the numbers it refuses
// as out of range, which tells an overflow from a number too small (read as
// strtod gives it, 0 or nearly).
NumberRead outOfRange(const char* first, const char* last) {
  NumberRead r;
  const ByteString copy(first, last);
  r.value = std::strtod(copy.c_str(), nullptr);
  r.kind = std::isinf(r.value) ? NumberRead::Overflow : NumberRead::Read;
  if (r.kind == NumberRead::Overflow) r.value = 0;
  return r;
}

inline NumberRead fromChars(const char* first, const char* last) {
  NumberRead r;
  const auto [end, ec] = std::from_chars(first, last, r.value);
  if (ec == std::errc::result_out_of_range) [[unlikely]]
    return outOfRange(first, last);
  r.kind = (ec == std::errc() && end == last) ? NumberRead::Read : NumberRead::Unreadable;
  return r;
}

// Reads `t`: blanks, an optional sign, digits with at most one decimal mark
// ("," or "." for a user's "," or "."; the user's separator and "." for any
// other), an optional exponent (e or E, sign, digits), blanks.
NumberRead readDecimal(View t, char sep) {
  while (!t.empty() && isBlank(t.front())) t.remove_prefix(1);
  while (!t.empty() && isBlank(t.back())) t.remove_suffix(1);
  const char foreign = sep == '.' ? ',' : '.';
  std::size_t i = 0;
  const bool plus = i < t.size() && t[i] == '+';
  if (i < t.size() && (t[i] == '+' || t[i] == '-')) ++i;
  int digits = 0;
  int significant = 0;
  std::size_t mark = View::npos;
  for (; i < t.size(); ++i) {
    const char c = t[i];
    if (isDigit(c)) {
      ++digits;
      if (significant > 0 || c != '0') ++significant;
    } else if ((c == sep || c == foreign) && mark == View::npos) {
      mark = i;
    } else {
      break;
    }
  }
  if (digits == 0) return {};
  if (i < t.size() && (t[i] == 'e' || t[i] == 'E')) {
    ++i;
    if (i < t.size() && (t[i] == '+' || t[i] == '-')) ++i;
    std::size_t expDigits = 0;
    while (i < t.size() && isDigit(t[i])) ++i, ++expDigits;
    if (expDigits == 0) return {};
  }
  if (i != t.size()) return {};
  if (significant > kChiffresSignificatifs) return {NumberRead::Overflow, 0};
  // std::from_chars takes neither a "+" nor a "," mark.
  if (plus) t.remove_prefix(1);
  if (mark == View::npos || t[mark - (plus ? 1 : 0)] == '.') return fromChars(t.data(), t.data() + t.size());
  Scratch copy(t.size());
  std::memcpy(copy.data(), t.data(), t.size());
  copy.data()[mark - (plus ? 1 : 0)] = '.';
  return fromChars(copy.data(), copy.data() + t.size());
}

// Up to 10^22 the powers of ten are exact doubles.
constexpr double kPowersOfTen[] = {1e0,  1e1,  1e2,  1e3,  1e4,  1e5,  1e6,  1e7,  1e8,  1e9,  1e10, 1e11,
                                   1e12, 1e13, 1e14, 1e15, 1e16, 1e17, 1e18, 1e19, 1e20, 1e21, 1e22};

// The value of the digits `mantissa` times 10^`exponent` when one exact
// operation gives it: the mantissa below 2^53 and the power of ten exact, so
// that the one multiplication or division rounds correctly and gives the
// same double as std::from_chars. False otherwise.
[[gnu::always_inline]] inline bool exactValue(std::uint64_t mantissa, int exponent, bool negative, double& value) {
  if (mantissa > (std::uint64_t{1} << 53) || exponent < -22 || exponent > 22) return false;
  const auto m = static_cast<double>(mantissa);
  value = exponent < 0 ? m / kPowersOfTen[-exponent] : m * kPowersOfTen[exponent];
  if (negative) value = -value;
  return true;
}

// Digits from `q` on, added to `mantissa` (which overflows past 19 digits:
// it is used for kChiffresSignificatifs digits at most).
[[gnu::always_inline]] inline const char* addDigits(const char* q, const char* e, std::uint64_t& mantissa) {
  // In a local: the bytes read could otherwise alias the mantissa.
  std::uint64_t m = mantissa;
  for (; q < e; ++q) {
    const unsigned digit = static_cast<unsigned char>(*q) - unsigned{'0'};
    if (digit > 9) break;
    m = m * 10 + digit;
  }
  mantissa = m;
  return q;
}

// The parts of a number text read in one pass: where its digits, decimal
// mark and exponent lie.
struct PlainParts {
  const char* p = nullptr;     // the first byte after the blanks
  const char* e = nullptr;     // the end before the blanks
  const char* first = nullptr; // the first digit (or mark), after the sign
  const char* mark = nullptr;  // the decimal mark; null when none
  const char* mantissaEnd = nullptr;
  std::uint64_t mantissa = 0;  // the digits as one integer
  std::ptrdiff_t digits = 0;   // digits before the exponent
  int exponent = 0;            // the power of ten the mantissa is worth
  bool plus = false;
  bool negative = false;
};

// The exponent of a number text from its "e" or "E" (at `q`): its value is
// added to `exponent`. The end of the exponent; null when no digit follows
// the "e" and its sign.
const char* readExponent(const char* q, const char* e, int& exponent) {
  ++q;
  const bool negativeExponent = q < e && *q == '-';
  if (q < e && (*q == '+' || *q == '-')) ++q;
  const char* expDigits = q;
  int written = 0;
  for (; q < e && isDigit(*q); ++q)
    if (written < 100000) written = written * 10 + (*q - '0');
  if (q == expDigits) return nullptr;
  exponent += negativeExponent ? -written : written;
  return q;
}

// `number` as, between blanks, an optional sign, digits with at most one
// decimal mark (`sep` or the other of "," and ".") and an optional exponent;
// false when it is not one.
bool splitPlain(View number, char sep, PlainParts& n) {
  n.p = number.data();
  n.e = n.p + number.size();
  while (n.p < n.e && isBlank(*n.p)) ++n.p;
  while (n.e > n.p && isBlank(n.e[-1])) --n.e;
  const char foreign = sep == '.' ? ',' : '.';
  const char* q = n.p;
  n.plus = q < n.e && *q == '+';
  n.negative = q < n.e && *q == '-';
  if (n.plus || n.negative) ++q;
  n.first = q;
  q = addDigits(q, n.e, n.mantissa);
  if (q < n.e && (*q == sep || *q == foreign)) {
    n.mark = q++;
    q = addDigits(q, n.e, n.mantissa);
  }
  n.digits = (q - n.first) - (n.mark != nullptr ? 1 : 0);
  if (n.digits == 0) return false;
  n.mantissaEnd = q;
  n.exponent = n.mark != nullptr ? -static_cast<int>(n.mantissaEnd - n.mark - 1) : 0;
  if (q < n.e && (*q == 'e' || *q == 'E')) q = readExponent(q, n.e, n.exponent);
  return q == n.e;
}

// The value of a number split by splitPlain: exact in one operation when it
// can be, an overflow when it holds too many significant digits, otherwise
// std::from_chars. False only for a "," mark in a text too long to copy.
bool plainValue(const PlainParts& n, NumberRead& out) {
  if (n.digits <= kChiffresSignificatifs) {
    double value = 0;
    if (exactValue(n.mantissa, n.exponent, n.negative, value)) {
      out = {NumberRead::Read, value};
      return true;
    }
  } else {
    // Only a long number can hold too many significant digits: count them
    // from its first digit other than 0.
    const char* lead = n.first;
    while (lead < n.mantissaEnd && (*lead == '0' || lead == n.mark)) ++lead;
    if ((n.mantissaEnd - lead) - (n.mark != nullptr && n.mark >= lead ? 1 : 0) > kChiffresSignificatifs) {
      out = {NumberRead::Overflow, 0};
      return true;
    }
  }
  // std::from_chars takes neither a "+" nor a "," mark.
  const char* p = n.plus ? n.p + 1 : n.p;
  if (n.mark == nullptr || *n.mark == '.') {
    out = fromChars(p, n.e);
    return true;
  }
  std::array<char, kSmall> copy;
  const auto size = static_cast<std::size_t>(n.e - p);
  if (size > copy.size()) return false;
  std::memcpy(copy.data(), p, size);
  copy[static_cast<std::size_t>(n.mark - p)] = '.';
  out = fromChars(copy.data(), copy.data() + size);
  return true;
}

// A bare decimal: an optional "-", digits, an optional "." or "," mark and
// digits, read from its first byte.
struct BareNumber {
  std::uint64_t mantissa = 0;  // the digits as one integer
  std::ptrdiff_t whole = 0;    // digits before the mark
  std::ptrdiff_t decimals = 0; // digits after it
  bool negative = false;
  bool mark = false;
};

// Reads a bare decimal from `p`; where it stops.
[[gnu::always_inline]] inline const char* scanBareNumber(const char* p, const char* e, BareNumber& n) {
  n.negative = p < e && *p == '-';
  if (n.negative) ++p;
  const char* q = addDigits(p, e, n.mantissa);
  n.whole = q - p;
  n.mark = q < e && (*q == '.' || *q == ',');
  if (n.mark) {
    p = ++q;
    q = addDigits(q, e, n.mantissa);
    n.decimals = q - p;
  }
  return q;
}

// The value of a bare decimal when one exact operation gives it (the same
// double std::from_chars gives); false otherwise.
[[gnu::always_inline]] inline bool bareValue(const BareNumber& n, NumberRead& out) {
  double value = 0;
  if (n.whole + n.decimals > kChiffresSignificatifs ||
      !exactValue(n.mantissa, -static_cast<int>(n.decimals), n.negative, value))
    return false;
  out = {NumberRead::Read, value};
  return true;
}

// Whether a digit-group separator (byte 0: none) is no byte that a number
// search takes into a number: it then only ever stands outside numbers or
// ends them. Byte 127, which numbers may hold, is no bare decimal's byte and
// is left out of every number anyway: as a separator it changes nothing.
[[gnu::always_inline]] inline bool outsideNumbers(char separateur) {
  return !(isDigit(separateur) || separateur == '.' || separateur == ',' || separateur == '-' || separateur == '+' ||
           separateur == 'E' || separateur == 'e');
}

// `number` whole as a bare decimal with at least one digit, read exactly:
// the first try of convertNumberText, for the user's separator "." or ","
// and a digit-group separator outside numbers. False
// for any other text, to be read the long way.
bool readBareNumber(View number, char separateur, bool isPH, char decimalSeparator, NumberRead& out) {
  if (decimalSeparator != '.' && decimalSeparator != ',') return false;
  if (!outsideNumbers(separateur)) return false;
  const char* const e = number.data() + number.size();
  BareNumber n;
  if (scanBareNumber(number.data(), e, n) != e || n.whole + n.decimals == 0) return false;
  if (isPH && !n.mark && number.size() > 2) return false;
  return bareValue(n, out);
}

// The common case in one pass: `number` is, between blanks, an optional
// sign, digits with at most one decimal mark and an optional exponent, with
// no digit-group separator nor byte 127, and is no pH needing a mark. Then it
// reads as readDecimal reads it; any other text gives false and is read the
// long way.
bool readPlain(View number, char separateur, bool isPH, char sep, NumberRead& out) {
  PlainParts n;
  if (!splitPlain(number, sep, n)) return false;
  const bool hasMark = n.mark != nullptr && (*n.mark == '.' || *n.mark == ',');
  if (isPH && !hasMark && number.size() > 2) return false;
  if (separateur != '\0' && std::memchr(n.p, separateur, static_cast<std::size_t>(n.e - n.p)) != nullptr)
    return false;
  return plainValue(n, out);
}

}  // namespace

namespace {

// Every number text that is not a bare decimal: blanks, a "+", an exponent,
// digit groups, byte 127, a pH without its mark.
[[gnu::noinline]] NumberRead convertLongWay(View number, char separateur, bool isPH, char decimalSeparator) {
  NumberRead plain;
  if (readPlain(number, separateur, isPH, decimalSeparator, plain)) return plain;
  bool rewrite = false;
  bool hasMark = false;
  for (const char c : number) {
    rewrite = rewrite || (separateur != '\0' && c == separateur) || c == '\x7F';
    hasMark = hasMark || c == '.' || c == ',';
  }
  // A pH meter that sends no decimal mark: 735 is 7.35, 1234 is 12.34.
  const bool pHMark = isPH && !hasMark;
  if (!rewrite && !(pHMark && number.size() > 2)) return readDecimal(number, decimalSeparator);
  Scratch text(number.size() + 1);
  std::size_t n = 0;
  for (const char c : number)
    if (!((separateur != '\0' && c == separateur) || c == '\x7F')) text.data()[n++] = c;
  if (pHMark && n > 2) {
    const auto whole = parseInteger(View(text.data(), 2));
    if (!whole) return {};
    const std::size_t at = (*whole < 10 || *whole > 13) ? 1 : 2;
    std::memmove(text.data() + at + 1, text.data() + at, n - at);
    text.data()[at] = decimalSeparator;
    ++n;
  }
  return readDecimal(View(text.data(), n), decimalSeparator);
}

}  // namespace

NumberRead convertNumberText(View number, char separateur, bool isPH, char decimalSeparator) {
  NumberRead bare;
  if (readBareNumber(number, separateur, isPH, decimalSeparator, bare)) return bare;
  return convertLongWay(number, separateur, isPH, decimalSeparator);
}

bool readLeadingNumber(View reply, char separateur, bool isPH, char decimalSeparator, NumberRead& out,
                       std::size_t& length) {
  if (decimalSeparator != '.' && decimalSeparator != ',') return false;
  if (!outsideNumbers(separateur)) return false;
  const char* const begin = reply.data();
  const char* const e = begin + reply.size();
  BareNumber n;
  const char* const q = scanBareNumber(begin, e, n);
  // No digit before the mark, or nothing after the number to end it.
  if (n.whole == 0 || q == e) return false;
  if (!n.mark && (*q == ':' || *q == '/')) return false;  // perhaps a time or a date
  // The byte after the number must end it for the number search too: no
  // sign, exponent or byte 127, which the search takes in.
  const char end = *q;
  if (end == '+' || end == '-' || end == 'E' || end == 'e' || end == '\x7F' || (end == separateur && end != '\0'))
    return false;
  if (isPH && !n.mark && q - begin > 2) return false;
  if (!bareValue(n, out)) return false;
  length = static_cast<std::size_t>(q - begin);
  return true;
}

bool namesNonFiniteNumber(View text) {
  std::size_t i = 0;
  while (i < text.size()) {
    if (!isLetter(text[i])) {
      ++i;
      continue;
    }
    std::size_t j = i;
    while (j < text.size() && isLetter(text[j])) ++j;
    const View word = text.substr(i, j - i);
    if (word.size() == 3 || word.size() == 8) {
      char w[8];
      for (std::size_t k = 0; k < word.size(); ++k) w[k] = lower(word[k]);
      const View low(w, word.size());
      if (low == "inf" || low == "nan" || low == "infinity") return true;
    }
    i = j;
  }
  return false;
}

}  // namespace acq
