// Ctrl+letter types a Greek letter where symbols, units and names are
// written (they need α, Δ, μ, Ω...): the two tables, letter by letter, and
// what a Ctrl+letter key does in a text field and in a number field.
#pragma once

#include <array>

namespace acq {

// Indexed by the letter's code 1..26 (a..z) minus 1. Latin letters stand for
// the upper-case O and for u, v and y in both cases.
inline constexpr std::array<char32_t, 26> GrecMajuscule = {
    U'Α', U'Β', U'Χ', U'Δ', U'Ε', U'Φ', U'Γ', U'Η', U'Ι', U'Ψ', U'Κ', U'Λ', U'Μ',
    U'Ν', U'O', U'Π', U'Θ', U'Ρ', U'Σ', U'Τ', U'U', U'V', U'Ω', U'Ξ', U'Y', U'Ζ'};
inline constexpr std::array<char32_t, 26> GrecMinuscule = {
    U'α', U'β', U'χ', U'δ', U'ε', U'φ', U'γ', U'η', U'ι', U'ψ', U'κ', U'λ', U'μ',
    U'ν', U'ο', U'π', U'θ', U'ρ', U'σ', U'τ', U'u', U'v', U'ω', U'ξ', U'y', U'ζ'};

struct GreekKey {
  bool editCommand = false;  // let the field have the key (copy, paste, cut...)
  char32_t lettre = 0;       // otherwise the letter typed; 0: not a Ctrl+letter code
};

// Where a symbol, a unit, a name or free text is written, Ctrl+letter types
// Greek; in a number or a time field (and one of the bytes sent to an
// instrument) it keeps its usual meaning (Ctrl+A selects all, Ctrl+C, V, X
// copy, paste and cut, Ctrl+Z undoes).
enum class GenreChamp { Texte, Nombre };

// `code` 1..26 is a letter typed with Ctrl; `majuscule` when Shift or Caps
// Lock is down; `selection` when the focused field has selected text.
// In a text field Ctrl+C, Ctrl+V and Ctrl+X act on a selection and anything
// else is a letter; in a number field every Ctrl+letter is the field's.
constexpr GreekKey FiltreMessage(int code, bool majuscule, bool selection, GenreChamp genre = GenreChamp::Texte) {
  if (code < 1 || code > 26) return {};
  if (genre == GenreChamp::Nombre) return {true, 0};
  const auto i = static_cast<std::size_t>(code - 1);
  if (majuscule) return {false, GrecMajuscule[i]};
  if ((code == 3 || code == 22 || code == 24) && selection) return {true, 0};
  return {false, GrecMinuscule[i]};
}

}  // namespace acq
