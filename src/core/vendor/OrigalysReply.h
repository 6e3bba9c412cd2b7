// What a USB meter's reply means: the number and its unit in a text such as
// "125.3 mV" or "1.41 mS/cm", turned into a value in the base unit of the
// built-in definitions (volts, S/cm), and the stability the meter reports in
// its answer to "?measure stab".
#pragma once

#include "platform/Text.h"

#include <string_view>

namespace acq {

// Characters a unit may start with: in a reading, and in the test window.
inline constexpr std::u32string_view kDebutsUniteMesure = U"%MOSVgkmp°µ";
inline constexpr std::u32string_view kDebutsUniteTest = U"MOSVkmp°µ";

// The value of reply `reponse`: NaN when it contains "nan", when no number
// can be read, or when no unit follows it. The unit's first character gives
// the factor (m 0.001, µ 0.000001, k 1000, M 1000000, any other 1); the unit
// must start with one of `debutsUnite`, else the last character is taken.
double ValeurReponseOrigalys(const Text& reponse, std::u32string_view debutsUnite = kDebutsUniteMesure);

// Stability from the reply to "?measure stab": the decimal digits of the
// reply form a number, stable when it is above 90; no digit at all: stable.
bool StabiliteOrigalys(const Text& reponse);

}  // namespace acq
