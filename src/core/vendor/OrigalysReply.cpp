// Reading a USB meter's reply. Positions below count characters from 1, as
// the reply is scanned: the number first, then one character skipped, then
// the unit.
#include "vendor/OrigalysReply.h"

#include "platform/Cp1252.h"
#include "platform/NumberFormat.h"

#include <cmath>
#include <limits>

namespace acq {

namespace {

constexpr std::u32string_view kDebutsNombre = U"+-0123456789";
constexpr std::u32string_view kCaracteresNombre = U"+-.0123456789Ee";
constexpr std::u32string_view kCaracteresUnite = U"./CHOSVcghlms";

bool in(std::u32string_view set, char32_t c) { return set.find(c) != std::u32string_view::npos; }

// Characters `from`..`to` (1-based, inclusive) of `s`, clipped to its length.
std::u32string sub(const std::u32string& s, std::size_t from, std::size_t to) {
  if (from < 1 || from > s.size() || to < from) return {};
  return s.substr(from - 1, std::min(to, s.size()) - from + 1);
}

double facteurUnite(char32_t premier) {
  switch (premier) {
    case U'm': return 0.001;
    case U'µ': return 0.000001;
    case U'k': return 1000;
    case U'M': return 1000000;
    default: return 1;
  }
}

}  // namespace

double ValeurReponseOrigalys(const Text& reponse, std::u32string_view debutsUnite) {
  constexpr double kNaN = std::numeric_limits<double>::quiet_NaN();
  if (reponse.find("nan") != Text::npos) return kNaN;
  const std::u32string s = cp1252::toU32(reponse);
  const std::size_t n = s.size();
  auto at = [&](std::size_t pos) { return s[pos - 1]; };  // 1-based, pos <= n

  std::size_t p = 1;  // first sign or digit (or the last character)
  while (p < n && !in(kDebutsNombre, at(p))) ++p;
  std::size_t q = p + 1;  // just past the number
  while (q <= n && in(kCaracteresNombre, at(q))) ++q;
  std::u32string nombre = sub(s, p, q - 1);

  std::size_t u = q + 1;  // one character after the number is skipped
  while (u < n && !in(debutsUnite, at(u))) ++u;
  std::size_t w = u + 1;
  while (w <= n && in(kCaracteresUnite, at(w))) ++w;
  const std::u32string unite = sub(s, u, w - 1);

  if (unite.empty()) return kNaN;
  if (!nombre.empty() && nombre.back() == U'.') nombre += U'0';
  const auto valeur = parseNumber(cp1252::fromU32(nombre), '.');
  if (!valeur) return kNaN;
  return *valeur * facteurUnite(unite.front());
}

bool StabiliteOrigalys(const Text& reponse) {
  bool chiffre = false;
  double nombre = 0;
  for (const char c : reponse) {
    if (c < '0' || c > '9') continue;
    chiffre = true;
    if (nombre < 1e12) nombre = nombre * 10 + (c - '0');  // enough to compare with 90
  }
  return !chiffre || nombre > 90;
}

}  // namespace acq
