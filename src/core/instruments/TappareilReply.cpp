// Reading an instrument's value out of its reply (ChaineLue): fixed format,
// n-th number of a line, or a marker for instruments that send on their own;
// then the verification text, unit prefix and name, range, and stability.
#include "instruments/Tappareil.h"

#include "instruments/OneBasedText.h"
#include "instruments/ReplyScan.h"
#include "platform/Cp1252.h"
#include "platform/FormatSettings.h"
#include "platform/NumberFormat.h"
#include "units/Kitutil.h"
#include "units/TStatistiqueDeuxVar.h"

#include <cmath>
#include <limits>

namespace acq {

namespace {

constexpr double kNaN = std::numeric_limits<double>::quiet_NaN();
constexpr char kCR = '\r';
constexpr char kLF = '\n';

bool isLineEnd(char c) { return c == kCR || c == kLF; }

// Removes every byte `b` of `s`.
void removeAll(ByteString& s, char b) { std::erase(s, b); }

// Removes everything up to and including the last CR, then one leading LF.
void dropCompleteLines(ByteString& s) {
  const std::size_t lastCr = s.rfind(kCR);
  if (lastCr != ByteString::npos) s.erase(0, lastCr + 1);
  if (!s.empty() && s.front() == kLF) s.erase(0, 1);
}

// Keeps the last `lines` lines of `s` (the text after the CR that ends all
// but `lines` of them), then removes one leading LF.
void keepLastLines(ByteString& s, std::int64_t lines) {
  std::int64_t excess = static_cast<std::int64_t>(std::count(s.begin(), s.end(), kCR)) - lines;
  if (excess > 0) {
    std::size_t at = 0;
    for (; excess > 0; --excess) at = s.find(kCR, at) + 1;
    s.erase(0, at);
  }
  if (!s.empty() && s.front() == kLF) s.erase(0, 1);
}

// Appends a value to the rolling buffer of the last six values, dropping the
// oldest when it is full.
void pushRouleau(vecteur& valeurs, std::int32_t& nombre, double valeur) {
  if (nombre < 0 || nombre > 6) nombre = 0;
  valeurs[static_cast<std::size_t>(nombre)] = valeur;
  if (++nombre == 7) {
    for (std::size_t i = 1; i <= 6; ++i) valeurs[i - 1] = valeurs[i];
    nombre = 6;
  }
}

// The factor of a unit prefix read after a number; 1 when `c` is none.
double prefixFactor(char c) {
  switch (static_cast<unsigned char>(c)) {
    case 'G': return 1e9;
    case 'M': return 0.001;  // instruments send M for milli
    case 'm': return 0.001;
    case 'k': return 1000;
    case 'n': return 1e-9;
    case 'p': return 1e-12;
    case 'u': case 127: case 129: case 181: case 230: return 1e-6;  // micro signs
    default: return 1;
  }
}

bool isUnitNameByte(char c) {
  const auto b = static_cast<unsigned char>(c);
  return (b >= 'A' && b <= 'Z') || (b >= 'a' && b <= 'z') || (b >= '1' && b <= '3') || b == '-' ||
         b == '.' || b == '/' || b == 169 || b == 176;
}

}  // namespace

// ---- The reading -------------------------------------------------------------

void Tappareil::SetValeurCourante() {
  try {
    oldValeurCourante = ValeurCourante;
    reponseStab = cp1252::decode(copyAt(ChaineLue, 1, 4));  // bytes 1..4: "SRAB" when stable
    if (EnvoiDirect) {
      ReplyText r;
      AnalyseEnvoiContinu(r);
      // The verification text is not where it should be: the number came from
      // a line other than the measurement line. Skip past the line holding
      // that number and search once more.
      if (!TexteVerif.empty() && NumeroVerif > 0 && posOf(TexteVerif, r.rest) != NumeroVerif &&
          lengthOf(ChaineLue) > 2) {
        // From the first position of that number to the line end after it,
        // then past one CR and one LF: the next line starts at i.
        const std::int64_t length = lengthOf(ChaineLue);
        std::int64_t i = posOf(r.number, ChaineLue);
        if (i < length) {
          do ++i;
          while (!isLineEnd(charAt(ChaineLue, i)) && i != length);
        }
        if (i < length) {
          ++i;
          if (isLineEnd(charAt(ChaineLue, i))) ++i;
        }
        ChaineLue = copyAt(ChaineLue, i, length);
        AnalyseEnvoiContinu(r);
      }
      if (!r.number.empty() && ConvertitNombre(r)) {
        if (FormatFixe)
          ChaineLue.clear();
        else
          dropCompleteLines(ChaineLue);
      }
    } else if (FormatFixe) {
      AnalyseFormatFixe();
    } else {
      AnalyseLigne();
    }
  } catch (...) {
    ValeurCourante = kNaN;
  }
}

void Tappareil::AnalyseLigne() {
  ReplyText r;
  ByteString& number = r.number;
  number = ChaineLue;
  std::int64_t d = 1;
  std::int64_t f = 0;
  // A date or time at the start of the reply is not a value.
  SauteDateHeure(number, f);
  // The NumeroOrdre-th number, each search starting after the previous one.
  for (int k = 0; k < NumeroOrdre; ++k) {
    d = f + 1;
    ChercheNombre(number, SeparateurChiffre, d, f);
  }
  // The rest starts at the first byte after the number (position f).
  r.rest = copyAt(number, f, lengthOf(number) - f + 1);
  number = lengthOf(number) < d ? ByteString() : copyAt(number, d, f - d);
  ConvertitNombre(r);
  ChaineLue.clear();
}

void Tappareil::AnalyseFormatFixe() {
  ReplyText r;
  const std::int64_t length = lengthOf(ChaineLue);
  // The search starts at DebutNombre, or counted back from the end when it is
  // negative (-1 is the last byte).
  std::int64_t d = DebutNombre < 0 ? length + DebutNombre + 1 : DebutNombre;
  std::int64_t f = 0;
  ChercheNombre(ChaineLue, SeparateurChiffre, d, f);
  // Positions d .. f - 1 hold the number; the rest starts at f.
  r.rest = copyAt(ChaineLue, f, length - f + 1);
  r.number = copyAt(ChaineLue, d, f - d);
  ConvertitNombre(r);
  ChaineLue.clear();
}

void Tappareil::AnalyseEnvoiContinu(ReplyText& r) {
  ByteString& number = r.number;
  std::int64_t d = 1;
  if (Demande.empty()) {
    number = ChaineLue;
    d = FormatFixe ? DebutNombre : 1;
  } else if (DebutNombre <= 0) {
    NombreAvantRepere(Demande, r);
    d = 1;
  } else {
    NombreApresRepere(Demande, r);
    if (number.empty() && !DemandeBis.empty()) NombreApresRepere(DemandeBis, r);
    d = DebutNombre;  // counted from the marker's first byte
  }
  // Too short to hold a number at d: passed on as it is.
  if (lengthOf(number) < d) return;
  std::int64_t f = 0;
  if (FormatFixe || NumeroOrdre == 1) {
    ChercheNombre(number, SeparateurChiffre, d, f);
  } else {
    SauteDateHeure(number, f);
    for (int k = 0; k < NumeroOrdre; ++k) {
      d = f + 1;
      ChercheNombre(number, SeparateurChiffre, d, f);
    }
  }
  // Positions d .. f - 1 hold the number; the rest starts at f.
  r.rest = copyAt(number, f, lengthOf(number) - f + 1);
  number = copyAt(number, d, f - d);
}

void Tappareil::NombreAvantRepere(const ByteString& repere, ReplyText& r) {
  std::int64_t p = posOf(repere, ChaineLue);
  if (p == 0) {
    r.number.clear();
    return;
  }
  // Only the last occurrence of the marker counts: drop the text up to the
  // end of each earlier one (occurrences searched one after the other, not
  // overlapping).
  std::size_t lastEnd = 0;
  for (std::size_t at = ChaineLue.find(repere); at != ByteString::npos;) {
    const std::size_t next = ChaineLue.find(repere, at + repere.size());
    if (next != ByteString::npos) lastEnd = at + repere.size();
    at = next;
  }
  if (lastEnd > 0) {
    ChaineLue.erase(0, lastEnd);
    p = posOf(repere, ChaineLue);
  }
  // The |DebutNombre| bytes just before the marker.
  const std::int64_t back = DebutNombre;
  r.number = copyAt(ChaineLue, p + back, back < 0 ? -back : back);
}

void Tappareil::NombreApresRepere(const ByteString& repere, ReplyText& r) {
  // Only the last NbreLignes lines of a variable-format text are searched
  // (every CR counted, so a long burst of lines is trimmed too).
  if (!FormatFixe) keepLastLines(ChaineLue, NbreLignes);
  std::int64_t p = posOf(repere, ChaineLue);
  if (p == 0) {
    r.number.clear();
    return;
  }
  const std::int64_t markerLength = lengthOf(repere);
  // Fixed format with two markers and a complete record after the second:
  // drop the text up to the end of the first marker.
  if (FormatFixe) {
    const std::int64_t e = FinOccurrence(repere, ChaineLue, 2);
    if (e > 0 && lengthOf(ChaineLue) - e - markerLength - std::int64_t{DebutNombre} + 1 > 4) {
      ChaineLue = copyAt(ChaineLue, p + markerLength, lengthOf(ChaineLue) - p - markerLength + 1);
      p = posOf(repere, ChaineLue);
    }
  }
  // The text now starts at the marker; a fixed-length record whose beginning
  // arrived after its end gets the missing bytes back from before the marker.
  if (p > 1) {
    const ByteString before = copyAt(ChaineLue, 1, p - 1);
    deleteAt(ChaineLue, 1, p - 1);
    const std::int64_t missing = std::int64_t{NbreCarac} - lengthOf(ChaineLue);
    if (FormatFixe && missing > 0) ChaineLue += copyAt(before, lengthOf(before) - missing + 1, missing);
    p = 1;
  }
  // From the marker to the end, without the last byte.
  r.number = copyAt(ChaineLue, p, lengthOf(ChaineLue) - p);
}

// ---- Conversion --------------------------------------------------------------

bool Tappareil::ConvertitNombre(const ReplyText& r) {
  depassement = false;
  if (r.number.empty()) return false;
  if (!TexteVerif.empty() && NumeroVerif > 0 && posOf(TexteVerif, r.rest) != NumeroVerif) return false;
  bool ok = true;
  try {
    ByteString number = r.number;
    if (SeparateurChiffre != '\0') removeAll(number, SeparateurChiffre);
    removeAll(number, '\x7F');
    // A pH meter that sends no decimal mark: 735 is 7.35, 1234 is 12.34.
    if (SymboleGrandeur == "pH" && number.size() > 2 && number.find_first_of(".,") == ByteString::npos) {
      const auto v = parseInteger(number.substr(0, 2));
      if (!v) throw std::invalid_argument("pH");
      const std::size_t at = (*v < 10 || *v > 13) ? 1 : 2;
      number.insert(at, 1, formatSettings().decimalSeparator);
    }
    if (!number.empty() && number.back() == '.') number += '0';
    ValeurCourante = ChaineVersReelDef(cp1252::decode(number), oldValeurCourante);
    if (LireCoeffUnite || LireNomUnite) ValeurCourante *= CoeffUniteLu(r.rest);
    pushRouleau(valeurRouleau, nbreRouleau, ValeurCourante);
  } catch (...) {
    ValeurCourante = oldValeurCourante;
    ok = false;
  }
  // Range: comparisons with NaN are false, so a NaN passes.
  if (ValMini > ValeurCourante || ValeurCourante > ValMaxi) {
    if (FiltrageDepassement)
      ValeurCourante = kNaN;
    else
      depassement = true;
  }
  return ok;
}

double Tappareil::CoeffUniteLu(const ByteString& reste) {
  const std::int64_t length = lengthOf(reste);
  std::int64_t i = 1;
  while (i <= length && (charAt(reste, i) == ' ' || charAt(reste, i) == '\t')) ++i;
  if (i > length) return 1;
  // The byte after the blanks may be a unit prefix.
  const double factor = prefixFactor(charAt(reste, i));
  if (factor != 1) ++i;
  // Then the unit name, as long a run of unit-name bytes as there is.
  if (LireNomUnite && i <= length) {
    std::int64_t j = i;
    while (j <= length && isUnitNameByte(charAt(reste, j))) ++j;
    if (j > i) {
      Text name = cp1252::decode(copyAt(reste, i, j - i));
      if (name.front() == 'U') name.replace(0, 1, "Ω");
      Unite.setUniteGrandeur(name);
      if (Unite.Correct) UniteGrandeur = Unite.UniteGrandeur();
    }
  }
  return factor;
}

// ---- Stability ---------------------------------------------------------------

bool Tappareil::isStable() const {
  try {
    if (lectureSTAB) return reponseStab == "SRAB";
    if (std::isnan(ValeurCourante) || nbreRouleau < 6) return false;
    // Drift of the last six values: the slope of their straight line, per reading.
    TStatistiqueDeuxVar fit;
    fit.Init(indiceRouleau, valeurRouleau, 6);
    return Derive > 6 * std::fabs(fit.penteY);
  } catch (...) {
    return false;
  }
}

void Tappareil::ResetStabilite() { nbreRouleau = 0; }

}  // namespace acq
