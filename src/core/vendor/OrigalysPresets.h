// The five device definitions that stand for the USB pH meter / voltmeter
// (product 600) and conductimeter (product 601): added to the catalogue at
// start, read through the vendor library rather than a serial port.
#pragma once

#include "instruments/Tappareil.h"

#include <memory>
#include <vector>

namespace acq {

inline constexpr std::int32_t kIdentOPH218 = 600;
inline constexpr std::int32_t kIdentOCD218 = 601;

// In catalogue order: "OPH218 USB (pH)", "OCD218 USB (C)", "OPH218 USB (mV)",
// "OPH218 USB (T)", "OCD218 USB (T)".
std::vector<std::unique_ptr<Tappareil>> OrigalysPresets();

}  // namespace acq
