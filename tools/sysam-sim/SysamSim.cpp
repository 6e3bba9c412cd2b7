// A stand-in for the analog interface's vendor library: the same nine C
// entry points over eight simulated inputs EA0..EA7. ACQUILAB_SIM_SYSAM gives
// their voltages in volts, "0.5,1.25" for EA0 and EA1 (the others 0 V), or
// "absent" for no interface plugged in. When ACQUILAB_SIM_SYSAM_LOG names a
// file, each call is appended to it as one line ("SP5_ActiveVoieA 1").
#include "vendor/SysamEntryPoints.h"

#include <algorithm>
#include <array>
#include <charconv>
#include <cmath>
#include <cstdlib>
#include <fstream>
#include <string>
#include <type_traits>

#define SIM_EXPORT extern "C" __attribute__((visibility("default")))

namespace {

constexpr std::array<double, 4> kRanges = {10.0, 5.0, 1.0, 0.2};  // volts, by range ordinal

struct Interface {
  std::array<int, 8> range{};  // ordinal, 0 = ±10 V
  std::array<bool, 8> active{};
  std::array<bool, 4> differential{};
};

Interface& interface() {
  static Interface state;
  return state;
}

void log(const std::string& line) {
  const char* path = std::getenv("ACQUILAB_SIM_SYSAM_LOG");
  if (path == nullptr || *path == 0) return;
  std::ofstream(path, std::ios::app) << line << '\n';
}

std::string setting() {
  const char* env = std::getenv("ACQUILAB_SIM_SYSAM");
  return env ? env : "";
}

// The voltage applied to input `k` (0 V when not listed or unreadable).
double applied(int k) {
  const std::string list = setting();
  std::size_t start = 0;
  for (int i = 0; start <= list.size(); ++i) {
    std::size_t end = list.find(',', start);
    if (end == std::string::npos) end = list.size();
    if (i == k) {
      double v = 0;
      const auto r = std::from_chars(list.data() + start, list.data() + end, v);
      return r.ec == std::errc() ? v : 0;
    }
    start = end + 1;
  }
  return 0;
}

double rangeOf(int k) { return kRanges[static_cast<std::size_t>(std::clamp(interface().range[static_cast<std::size_t>(k)], 0, 3))]; }

bool valid(std::uint8_t k) { return k < 8; }

}  // namespace

SIM_EXPORT void SP5_Reinitialisation() {
  interface() = Interface{};
  log("SP5_Reinitialisation");
}

SIM_EXPORT void SP5_FinUtilisation() {
  interface() = Interface{};
  log("SP5_FinUtilisation");
}

SIM_EXPORT bool SP5_Presente() { return setting() != "absent"; }

SIM_EXPORT void SP5_ActiveVoieA(std::uint8_t k) {
  if (valid(k)) interface().active[k] = true;
  log("SP5_ActiveVoieA " + std::to_string(k));
}

SIM_EXPORT void SP5_DesactiveVoieA(std::uint8_t k) {
  if (valid(k)) interface().active[k] = false;
  log("SP5_DesactiveVoieA " + std::to_string(k));
}

SIM_EXPORT void SP5_CalibreVoieA(std::uint8_t k, std::uint8_t range) {
  if (valid(k)) interface().range[k] = std::min<int>(range, 3);
  log("SP5_CalibreVoieA " + std::to_string(k) + " " + std::to_string(range));
}

SIM_EXPORT void SP5_ModeDiff(std::uint8_t k, bool on) {
  if (k < 4) interface().differential[k] = on;
  log("SP5_ModeDiff " + std::to_string(k) + " " + (on ? "1" : "0"));
}

// A sample over the input's range: 0 is -range, 32768 is 0 V, 65535 just
// under +range; an input not enabled reads 0 V.
SIM_EXPORT void SP5_AcquisitionVoieUnique(std::uint8_t k, std::uint16_t* raw) {
  if (raw == nullptr) return;
  if (!valid(k) || !interface().active[k]) {
    *raw = 32768;
    return;
  }
  double u = applied(k);
  if (k < 4 && interface().differential[k]) u -= applied(k + 4);
  const double steps = std::round(u / rangeOf(k) * 32768.0) + 32768.0;
  *raw = static_cast<std::uint16_t>(std::clamp(steps, 0.0, 65535.0));
}

SIM_EXPORT double SP5_Ux(std::uint8_t k, std::uint16_t raw) {
  return valid(k) ? (static_cast<double>(raw) - 32768.0) / 32768.0 * rangeOf(k) : 0;
}

// The exports have exactly the types the program looks up.
static_assert(std::is_same_v<decltype(&SP5_Reinitialisation), acq::sysam::SP5_Reinitialisation>);
static_assert(std::is_same_v<decltype(&SP5_FinUtilisation), acq::sysam::SP5_FinUtilisation>);
static_assert(std::is_same_v<decltype(&SP5_Presente), acq::sysam::SP5_Presente>);
static_assert(std::is_same_v<decltype(&SP5_ActiveVoieA), acq::sysam::SP5_ActiveVoieA>);
static_assert(std::is_same_v<decltype(&SP5_DesactiveVoieA), acq::sysam::SP5_DesactiveVoieA>);
static_assert(std::is_same_v<decltype(&SP5_CalibreVoieA), acq::sysam::SP5_CalibreVoieA>);
static_assert(std::is_same_v<decltype(&SP5_ModeDiff), acq::sysam::SP5_ModeDiff>);
static_assert(std::is_same_v<decltype(&SP5_AcquisitionVoieUnique), acq::sysam::SP5_AcquisitionVoieUnique>);
static_assert(std::is_same_v<decltype(&SP5_Ux), acq::sysam::SP5_Ux>);
