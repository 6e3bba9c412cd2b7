// The instruments a simulator can play: the device definitions of the given
// device files (searched first, in order) and of the program's built-in
// catalogue, read as the program reads them.
#pragma once

#include "instruments/Tappareil.h"
#include "platform/Text.h"

#include <memory>
#include <vector>

namespace acq {

// The definition named `name` (exact name), or null with `error` set. A
// section that a file holds without naming it in its "Index" is found too.
std::unique_ptr<Tappareil> findDevice(const std::vector<Text>& iniFiles, const Text& name, Text& error);

// The serial instruments of the files' and the built-in catalogue's "Index"
// (Sysam inputs left out), in catalogue order; a name met again is skipped.
std::vector<std::unique_ptr<Tappareil>> serialDevices(const std::vector<Text>& iniFiles);

// Their names.
std::vector<Text> serialDeviceNames(const std::vector<Text>& iniFiles);

}  // namespace acq
