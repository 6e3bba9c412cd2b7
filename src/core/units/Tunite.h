// A physical unit written as text ("mS/cm", "J/kg.K", "mol/L"): the reader
// turns it into a power of ten and the exponents of the seven SI base units,
// says whether the text was understood and rewrites it with superscript
// exponents. Each instrument keeps one to check the unit name read in a reply.
#pragma once

#include "platform/Text.h"

#include <array>
#include <cstddef>
#include <cstdint>
#include <stdexcept>

namespace acq {

// The kind of a dimensionless unit: none, decibel, turn.
enum class TuniteSansDim : std::uint8_t { tuVide, tuDecibel, tuTour };

// Raised by the unit operations that cannot give a unit (an exponent that does
// not divide, an exponent beyond -128..127). The text reader catches it.
class EUniteError : public std::runtime_error {
 public:
  EUniteError() : std::runtime_error("Erreur unité") {}
};

// Number of SI base units, in this order: m, kg, s, A, K, mol, cd.
inline constexpr std::size_t kBaseUnitCount = 7;

// Superscript characters for the exponent digits 0..9, as written in the
// normalised unit text.
inline constexpr std::array<char32_t, 10> ChiffresExposant = {
    U'\u2070', U'\u00B9', U'\u00B2', U'\u00B3', U'\u2074',
    U'\u2075', U'\u2076', U'\u2077', U'\u2078', U'\u2079'};
inline constexpr char32_t kSuperscriptPlus = U'\u207A';
inline constexpr char32_t kSuperscriptMinus = U'\u207B';

// A unit equals 10^Puissance x m^Dimension[0] x kg^Dimension[1] x ... x
// cd^Dimension[6]. Exponents are 8-bit signed: an operation whose result does
// not fit in -128..127 never wraps round; the unit becomes incorrect instead.
// Plain value type: copies are independent.
class Tunite {
 public:
  using Exposant = std::int8_t;
  using Dimensions = std::array<Exposant, kBaseUnitCount>;

  // Create: an empty, correct, dimensionless unit.
  Tunite() { Init(); }

  // Empties the text and the symbol, zeroes the power and the dimension,
  // sansDim := tuVide, Correct := true.
  void Init();

  // The unit text, normalised by the last setUniteGrandeur (spaces removed,
  // exponent signs and digits as superscripts). UTF-8.
  const Text& UniteGrandeur() const { return FnomUnite; }

  // Reads a unit text (UTF-8, any content) and sets every field from it.
  // Never throws for a bad text: Correct tells whether it was understood.
  void setUniteGrandeur(const Text& value) { EcritUniteGrandeur(value); }

  // Sets the text as given (not read) with its power and dimension; sansDim
  // and Correct are unchanged.
  void setUniteComplet(const Text& nu, Exposant p, Exposant d1, Exposant d2, Exposant d3,
                       Exposant d4, Exposant d5, Exposant d6, Exposant d7);

  // Copies the text, power, sansDim, dimension and Correct of `unit`.
  void RecopieUnite(const Tunite& unit);

  // this := this x unit. Nothing but Correct := false when either is incorrect
  // or when an exponent would leave -128..127.
  void PlusUnite(const Tunite& unit);
  // this := this / unit, with the same rules as PlusUnite.
  void MoinsUnite(const Tunite& unit);
  // this := left op right for op '+' (product) or '-' (quotient); any other op
  // only checks Correct and clears sansDim. The text is not changed.
  void AdUnite(char op, const Tunite& left, const Tunite& right);

  // this := unit ^ power (op '*') or unit ^ (1/power) (op '/'). Throws
  // EUniteError (Correct := false) when op '/' meets an exponent that `power`
  // does not divide or a zero power, or when a result leaves -128..127.
  void MulUnite(char op, const Tunite& unit, Exposant power);
  // MulUnite applied to this unit itself.
  void PuissUnite(char op, Exposant power);
  // this := 1 / this when Correct; Correct := false if an exponent is -128.
  void InverseUnite();

  // Correct := false, then throws EUniteError.
  [[noreturn]] void setErreurUnite();

  Dimensions Dimension{};
  TuniteSansDim sansDim = TuniteSansDim::tuVide;
  Text symboleGrandeur;  // symbol of the quantity; only Init touches it
  Exposant Puissance = 0;
  bool Correct = true;

 private:
  void EcritUniteGrandeur(const Text& value);

  Text FnomUnite;
};

// The 38 known units, looked up by exact name in this order by the text
// reader. Built on first use, lives until the program ends.
inline constexpr std::size_t kTableUnitesSize = 38;
const std::array<Tunite, kTableUnitesSize>& TableUnites();

}  // namespace acq
