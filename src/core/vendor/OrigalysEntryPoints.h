// The C entry points of the USB meters' library, by name and type: the
// program looks them up after loading it, and a replacement library (the
// simulator in tools/) exports exactly these. Handles are opaque pointers;
// texts are 256-byte buffers of 16-bit units (see OrigalysText.h).
#pragma once

#include <array>
#include <cstdint>

namespace acq::origalys {

using Handle = void*;
using OpenFirstComDll = Handle (*)();                              // enumeration handle
using EnumeHIDDll = void (*)(Handle);                              // refreshes the list of meters
using GetNumberDeviceDll = std::int32_t (*)(Handle);               // number of meters
using GetDeviceProdIdDll = std::int32_t (*)(Handle, std::int32_t);  // product of meter i (0-based)
using GetDevicePathDll = const unsigned char* (*)(Handle, std::int32_t);  // path buffer, library's
using CloseComDll = void (*)(Handle);                              // closes an enumeration or a meter
using OpenComDll = Handle (*)(std::int32_t, const unsigned char*);  // product, path buffer -> meter
using FindTheHIDDll = bool (*)(Handle);                            // the meter answers
using SendCmdDll = void (*)(Handle, const unsigned char*);         // command buffer
using GetResponseDll = const unsigned char* (*)(Handle);           // reply buffer, library's

// The names, in the order of the fields of OrigalysLibrary::EntryPoints.
inline constexpr std::array<const char*, 10> kNoms = {
    "OpenFirstComDll", "EnumeHIDDll", "GetNumberDeviceDll", "GetDeviceProdIdDll", "GetDevicePathDll",
    "CloseComDll",     "OpenComDll",  "FindTheHIDDll",      "SendCmdDll",         "GetResponseDll"};

}  // namespace acq::origalys
