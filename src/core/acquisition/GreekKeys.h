// Ctrl+letter types a Greek letter anywhere in the program (units and
// symbols need α, Δ, μ, Ω...): the two tables, letter by letter, and what a
// Ctrl+letter key does in a text field.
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
  bool editCommand = false;  // let the field copy, paste or cut
  char32_t lettre = 0;       // otherwise the letter typed; 0: not a Ctrl+letter code
};

// `code` 1..26 is a letter typed with Ctrl; `majuscule` when Shift or Caps
// Lock is down; `selection` when the focused field has selected text.
// Ctrl+C, Ctrl+V and Ctrl+X act on a selection; anything else is a letter.
constexpr GreekKey FiltreMessage(int code, bool majuscule, bool selection) {
  if (code < 1 || code > 26) return {};
  const auto i = static_cast<std::size_t>(code - 1);
  if (majuscule) return {false, GrecMajuscule[i]};
  if ((code == 3 || code == 22 || code == 24) && selection) return {true, 0};
  return {false, GrecMinuscule[i]};
}

}  // namespace acq
