// General and fixed number formats and the strict number readers.
#include "platform/NumberFormat.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <cstdlib>
#include <limits>

namespace acq {

namespace {

// Decimal digits of |value| (no sign): value = 0.d1d2d3... x 10^exponent.
struct Decimal {
  std::string digits;  // significant digits, no trailing zeros; "" for zero
  int exponent = 0;
};

constexpr int kMaxDigits = 17;

// The 17 significant digits of |value|, rounded half away from zero to at most
// `significant` digits and, when decimals >= 0, to at most `decimals` decimals.
Decimal toDecimal(double value, int significant, int decimals = -1) {
  Decimal d;
  if (value == 0) return d;
  // The exact decimal expansion rounded to 17 digits, as printf's "%.16e"
  // gives it, without going through printf.
  char buf[40];
  const auto written = std::to_chars(buf, buf + sizeof buf, std::fabs(value), std::chars_format::scientific,
                                     kMaxDigits - 1);
  // buf: d.dddddddddddddddde[+-]xx
  char digits[kMaxDigits + 1];
  int n = 0;
  digits[n++] = buf[0];
  const char* p = buf + 2;
  while (p < written.ptr && *p != 'e') digits[n++] = *p++;
  int exp10 = 0;
  if (p + 1 < written.ptr) std::from_chars(p + (p[1] == '+' ? 2 : 1), written.ptr, exp10);
  d.exponent = exp10 + 1;

  int keep = std::clamp(significant, 1, kMaxDigits);
  if (decimals >= 0) keep = std::min(keep, d.exponent + decimals);
  if (keep < 0) return {};
  if (keep < n) {
    const bool up = digits[keep] >= '5';
    n = keep;
    if (up) {
      int i = keep - 1;
      while (i >= 0 && digits[i] == '9') digits[i--] = '0';
      if (i >= 0) {
        ++digits[i];
      } else {
        // 9...9 (or nothing kept of a first digit of 5 or more) rounded
        // up: 1, one more in the exponent.
        digits[0] = '1';
        n = std::max(n, 1);
        ++d.exponent;
      }
    }
  }
  while (n > 0 && digits[n - 1] == '0') --n;
  if (n == 0) return {};
  d.digits.assign(digits, static_cast<std::size_t>(n));
  return d;
}

Text specialText(double value) {
  if (std::isnan(value)) return "NAN";
  return value < 0 ? "-INF" : "INF";
}

Text scientific(const Decimal& d, bool negative, int minExponentDigits, char sep) {
  Text out = negative ? "-" : "";
  out += d.digits[0];
  if (d.digits.size() > 1) {
    out += sep;
    out.append(d.digits, 1);
  }
  const int e = d.exponent - 1;
  out += 'E';
  if (e < 0) out += '-';
  Text ed = std::to_string(std::abs(e));
  if (static_cast<int>(ed.size()) < minExponentDigits)
    ed.insert(0, static_cast<std::size_t>(minExponentDigits) - ed.size(), '0');
  return out + ed;
}

// Digits placed around the separator, with `minDecimals` decimals at least.
Text positional(const Decimal& d, bool negative, char sep, int minDecimals) {
  Text intPart, fracPart;
  const int n = static_cast<int>(d.digits.size());
  if (d.exponent <= 0) {
    intPart = "0";
    fracPart = std::string(static_cast<std::size_t>(-d.exponent), '0') + d.digits;
  } else if (d.exponent >= n) {
    intPart = d.digits + std::string(static_cast<std::size_t>(d.exponent - n), '0');
  } else {
    intPart = d.digits.substr(0, static_cast<std::size_t>(d.exponent));
    fracPart = d.digits.substr(static_cast<std::size_t>(d.exponent));
  }
  if (static_cast<int>(fracPart.size()) < minDecimals)
    fracPart.append(static_cast<std::size_t>(minDecimals) - fracPart.size(), '0');
  Text out = negative ? "-" : "";
  out += intPart;
  if (!fracPart.empty()) {
    out += sep;
    out += fracPart;
  }
  return out;
}

bool isBlank(char c) { return c == ' ' || c == '\t'; }

std::string_view trimmed(std::string_view s) {
  while (!s.empty() && isBlank(s.front())) s.remove_prefix(1);
  while (!s.empty() && isBlank(s.back())) s.remove_suffix(1);
  return s;
}

}  // namespace

Text formatGeneral(double value, int precision, int minExponentDigits, char sep) {
  if (!std::isfinite(value)) return specialText(value);
  const Decimal d = toDecimal(value, precision);
  if (d.digits.empty()) return "0";
  const bool negative = value < 0;
  const int p = std::clamp(precision, 1, kMaxDigits);
  // Fixed while the integer part fits in p digits and |value| >= 1E-05.
  if (d.exponent <= p && d.exponent >= -4) return positional(d, negative, sep, 0);
  return scientific(d, negative, minExponentDigits, sep);
}

Text formatFixed(double value, int precision, int decimals, char sep) {
  if (!std::isfinite(value)) return specialText(value);
  decimals = std::clamp(decimals, 0, 18);
  const int p = std::clamp(precision, 1, kMaxDigits);
  const Decimal whole = toDecimal(value, kMaxDigits);
  if (whole.exponent > p) return formatGeneral(value, p, 2, sep);
  const Decimal d = toDecimal(value, p, decimals);
  if (d.digits.empty()) return positional(Decimal{"0", 1}, false, sep, decimals);
  return positional(d, value < 0, sep, decimals);
}

std::optional<double> parseNumber(std::string_view text, char sep) {
  text = trimmed(text);
  std::string normal;
  std::size_t i = 0;
  if (i < text.size() && (text[i] == '+' || text[i] == '-')) {
    if (text[i] == '-') normal += '-';
    ++i;
  }
  int digits = 0;
  bool seenSep = false;
  for (; i < text.size(); ++i) {
    const char c = text[i];
    if (c >= '0' && c <= '9') {
      normal += c;
      ++digits;
    } else if (c == sep && !seenSep) {
      normal += '.';
      seenSep = true;
    } else {
      break;
    }
  }
  if (digits == 0) return std::nullopt;
  if (i < text.size() && (text[i] == 'e' || text[i] == 'E')) {
    normal += 'e';
    ++i;
    if (i < text.size() && (text[i] == '+' || text[i] == '-')) normal += text[i++];
    int expDigits = 0;
    for (; i < text.size() && text[i] >= '0' && text[i] <= '9'; ++i, ++expDigits) normal += text[i];
    if (expDigits == 0) return std::nullopt;
  }
  if (i != text.size()) return std::nullopt;
  double v = 0;
  const auto [end, ec] = std::from_chars(normal.data(), normal.data() + normal.size(), v);
  if (ec == std::errc::result_out_of_range) {
    // from_chars refuses under- and overflow; keep what strtod would give.
    v = std::strtod(normal.c_str(), nullptr);
    if (std::isinf(v)) return std::nullopt;
    return v;
  }
  if (ec != std::errc() || end != normal.data() + normal.size()) return std::nullopt;
  return v;
}

std::optional<long long> parseInteger(std::string_view text) {
  text = trimmed(text);
  bool negative = false;
  if (!text.empty() && (text.front() == '+' || text.front() == '-')) {
    negative = text.front() == '-';
    text.remove_prefix(1);
  }
  int base = 10;
  if (!text.empty() && text.front() == '$') {
    base = 16;
    text.remove_prefix(1);
  } else if (text.size() > 2 && text[0] == '0' && (text[1] == 'x' || text[1] == 'X')) {
    base = 16;
    text.remove_prefix(2);
  }
  if (text.empty()) return std::nullopt;
  unsigned long long v = 0;
  const auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), v, base);
  if (ec != std::errc() || end != text.data() + text.size()) return std::nullopt;
  if (negative) {
    if (v > 9223372036854775808ULL) return std::nullopt;
    return v == 9223372036854775808ULL ? std::numeric_limits<long long>::min()
                                       : -static_cast<long long>(v);
  }
  if (v > static_cast<unsigned long long>(std::numeric_limits<long long>::max())) return std::nullopt;
  return static_cast<long long>(v);
}

}  // namespace acq
