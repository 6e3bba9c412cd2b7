// The C entry points of the analog interface's library, by name and type:
// the program looks them up after loading it, and a replacement library (the
// simulator in tools/) exports exactly these. Inputs are 0..7, ranges the
// Tcalibre ordinals 0..3, raw samples unsigned 16-bit.
#pragma once

#include <array>
#include <cstdint>

namespace acq::sysam {

using SP5_Reinitialisation = void (*)();                                // once at start
using SP5_FinUtilisation = void (*)();                                  // once at the end
using SP5_Presente = bool (*)();                                        // an interface is connected
using SP5_ActiveVoieA = void (*)(std::uint8_t);                         // input
using SP5_DesactiveVoieA = void (*)(std::uint8_t);                      // input
using SP5_CalibreVoieA = void (*)(std::uint8_t, std::uint8_t);          // input, range
using SP5_ModeDiff = void (*)(std::uint8_t, bool);                      // input, on: EAk - EA(k+4)
using SP5_AcquisitionVoieUnique = void (*)(std::uint8_t, std::uint16_t*);  // input, out raw sample
using SP5_Ux = double (*)(std::uint8_t, std::uint16_t);                 // input, raw -> volts

// The names, in the order of the fields of SysamLibrary::EntryPoints.
inline constexpr std::array<const char*, 9> kNoms = {
    "SP5_Reinitialisation", "SP5_FinUtilisation", "SP5_Presente",
    "SP5_ActiveVoieA",      "SP5_DesactiveVoieA", "SP5_CalibreVoieA",
    "SP5_ModeDiff",         "SP5_AcquisitionVoieUnique", "SP5_Ux"};

}  // namespace acq::sysam
