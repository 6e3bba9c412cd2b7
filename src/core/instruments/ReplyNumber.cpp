// Number texts of replies read as values, where they lie when they can be:
// a copy is made only to leave out digit-group separators, to give a pH its
// decimal mark or to make a "," mark the "." that std::from_chars reads.
#include "instruments/ReplyNumber.h"

#include "platform/NumberFormat.h"
#include "platform/Text.h"

#include <array>
#include <charconv>
#include <cmath>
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
NumberRead fromChars(const char* first, const char* last) {
  NumberRead r;
  const auto [end, ec] = std::from_chars(first, last, r.value);
  if (ec == std::errc::result_out_of_range) {
    const ByteString copy(first, last);
    r.value = std::strtod(copy.c_str(), nullptr);
    r.kind = std::isinf(r.value) ? NumberRead::Overflow : NumberRead::Read;
    if (r.kind == NumberRead::Overflow) r.value = 0;
    return r;
  }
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

}  // namespace

NumberRead convertNumberText(View number, char separateur, bool isPH, char decimalSeparator) {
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
