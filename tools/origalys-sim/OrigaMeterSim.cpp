// A stand-in for the USB meters' vendor library: the same ten C entry points,
// over simulated OPH218 pH meters (product 600) and OCD218 conductimeters
// (601). ACQUILAB_SIM_METERS lists the meters connected, e.g. "600,600,601";
// an entry "601:absent" is enumerated but does not answer when opened.
#include "vendor/OrigalysEntryPoints.h"

#include <chrono>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <type_traits>
#include <vector>

#define SIM_EXPORT extern "C" __attribute__((visibility("default")))

namespace {

using Buffer = unsigned char[256];

struct MeterEntry {
  std::int32_t ident;
  bool answers;
  std::string path;
};

// Every handle starts with its kind, so CloseComDll knows what it frees.
struct Object {
  enum Kind { kEnumeration, kMeter } kind;
};

struct Enumeration : Object {
  std::vector<MeterEntry> meters;
  std::vector<std::vector<unsigned char>> paths;  // buffers handed out by GetDevicePathDll
};

struct Meter : Object {
  MeterEntry entry;
  int index = 0;  // rank in the list, so two meters do not show the same values
  std::vector<unsigned char> reply = std::vector<unsigned char>(256, 0);
  std::string command;
};

std::vector<MeterEntry> metersFromEnvironment() {
  std::vector<MeterEntry> meters;
  const char* env = std::getenv("ACQUILAB_SIM_METERS");
  const std::string list = env ? env : "";
  std::size_t start = 0;
  while (start < list.size()) {
    std::size_t end = list.find(',', start);
    if (end == std::string::npos) end = list.size();
    const std::string entry = list.substr(start, end - start);
    start = end + 1;
    const int ident = std::atoi(entry.c_str());
    if (ident != 600 && ident != 601) continue;
    const bool answers = entry.find(":absent") == std::string::npos;
    meters.push_back({ident, answers, "/dev/hidraw-sim" + std::to_string(meters.size())});
  }
  return meters;
}

// A Latin-1 text into the library's 16-bit units (high byte 0), zero-ended.
void encode(const std::string& text, std::vector<unsigned char>& buffer) {
  buffer.assign(256, 0);
  for (std::size_t i = 0; i < text.size() && i < 127; ++i) buffer[2 * i] = static_cast<unsigned char>(text[i]);
}

std::string decode(const unsigned char* buffer) {
  std::string text;
  for (std::size_t i = 0; buffer != nullptr && i < 127 && buffer[2 * i] != 0; ++i)
    text += static_cast<char>(buffer[2 * i]);
  return text;
}

double seconds() {
  static const auto start = std::chrono::steady_clock::now();
  return std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
}

std::string format(const char* pattern, double value) {
  char text[64];
  std::snprintf(text, sizeof text, pattern, value);
  std::string s = text;
  for (char& c : s)
    if (c == ',') c = '.';  // whatever the program's locale
  return s;
}

// The reply to `command`, with values that drift slowly over time.
std::string replyTo(const Meter& m, const std::string& command) {
  const double t = seconds() + 17.0 * m.index;
  const bool pHMeter = m.entry.ident == 600;
  const double pH = 7.0 + 0.8 * std::sin(t / 15.0);
  if (command == "?measure pH") return pHMeter ? format("%.2f pH", pH) : "nan pH";
  if (command == "?measure mV") return pHMeter ? format("%.1f mV", (7.0 - pH) * 59.2) : "nan mV";
  if (command == "?measure t") return format("%.1f \xB0" "C", 25.3 + 0.4 * std::sin(t / 40.0));
  if (command == "?measure Cd") return pHMeter ? "nan mS/cm" : format("%.2f mS/cm", 1.41 + 0.05 * std::sin(t / 20.0));
  if (command == "?measure stab") return format("stab %.0f", 80.0 + 19.0 * std::fabs(std::sin(t / 10.0)));
  return "? " + command;
}

}  // namespace

SIM_EXPORT acq::origalys::Handle OpenFirstComDll() {
  auto* e = new Enumeration{};
  e->kind = Object::kEnumeration;
  return e;
}

SIM_EXPORT void EnumeHIDDll(acq::origalys::Handle h) {
  auto* e = static_cast<Enumeration*>(h);
  e->meters = metersFromEnvironment();
  e->paths.assign(e->meters.size(), {});
  for (std::size_t i = 0; i < e->meters.size(); ++i) encode(e->meters[i].path, e->paths[i]);
}

SIM_EXPORT std::int32_t GetNumberDeviceDll(acq::origalys::Handle h) {
  return static_cast<std::int32_t>(static_cast<Enumeration*>(h)->meters.size());
}

SIM_EXPORT std::int32_t GetDeviceProdIdDll(acq::origalys::Handle h, std::int32_t index) {
  const auto* e = static_cast<Enumeration*>(h);
  return index >= 0 && static_cast<std::size_t>(index) < e->meters.size() ? e->meters[static_cast<std::size_t>(index)].ident : 0;
}

SIM_EXPORT const unsigned char* GetDevicePathDll(acq::origalys::Handle h, std::int32_t index) {
  const auto* e = static_cast<Enumeration*>(h);
  return index >= 0 && static_cast<std::size_t>(index) < e->paths.size() ? e->paths[static_cast<std::size_t>(index)].data()
                                                                          : nullptr;
}

SIM_EXPORT void CloseComDll(acq::origalys::Handle h) {
  auto* o = static_cast<Object*>(h);
  if (o == nullptr) return;
  if (o->kind == Object::kEnumeration) delete static_cast<Enumeration*>(o);
  else delete static_cast<Meter*>(o);
}

SIM_EXPORT acq::origalys::Handle OpenComDll(std::int32_t ident, const unsigned char* path) {
  auto* m = new Meter{};
  m->kind = Object::kMeter;
  m->entry = {ident, false, decode(path)};
  const auto meters = metersFromEnvironment();
  for (std::size_t i = 0; i < meters.size(); ++i)
    if (meters[i].ident == ident && meters[i].path == m->entry.path) {
      m->entry.answers = meters[i].answers;
      m->index = static_cast<int>(i);
    }
  return m;
}

SIM_EXPORT bool FindTheHIDDll(acq::origalys::Handle h) { return h != nullptr && static_cast<Meter*>(h)->entry.answers; }

SIM_EXPORT void SendCmdDll(acq::origalys::Handle h, const unsigned char* command) {
  auto* m = static_cast<Meter*>(h);
  m->command = decode(command);
  encode(replyTo(*m, m->command), m->reply);
}

SIM_EXPORT const unsigned char* GetResponseDll(acq::origalys::Handle h) { return static_cast<Meter*>(h)->reply.data(); }

// The exports have exactly the types the program looks up.
static_assert(std::is_same_v<decltype(&OpenFirstComDll), acq::origalys::OpenFirstComDll>);
static_assert(std::is_same_v<decltype(&EnumeHIDDll), acq::origalys::EnumeHIDDll>);
static_assert(std::is_same_v<decltype(&GetNumberDeviceDll), acq::origalys::GetNumberDeviceDll>);
static_assert(std::is_same_v<decltype(&GetDeviceProdIdDll), acq::origalys::GetDeviceProdIdDll>);
static_assert(std::is_same_v<decltype(&GetDevicePathDll), acq::origalys::GetDevicePathDll>);
static_assert(std::is_same_v<decltype(&CloseComDll), acq::origalys::CloseComDll>);
static_assert(std::is_same_v<decltype(&OpenComDll), acq::origalys::OpenComDll>);
static_assert(std::is_same_v<decltype(&FindTheHIDDll), acq::origalys::FindTheHIDDll>);
static_assert(std::is_same_v<decltype(&SendCmdDll), acq::origalys::SendCmdDll>);
static_assert(std::is_same_v<decltype(&GetResponseDll), acq::origalys::GetResponseDll>);
