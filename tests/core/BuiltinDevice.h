// A definition of the catalogue compiled into the program, read from its
// section as the catalogue reads it, for tests that use real instruments.
#pragma once

#include "instruments/BuiltinCatalogue.h"
#include "instruments/Tappareil.h"
#include "platform/MemIniFile.h"

#include <memory>

namespace acq {

// A new definition read from section `name` of the built-in catalogue;
// nothing when there is no such section.
inline std::unique_ptr<Tappareil> builtinDevice(const Text& name) {
  static const MemIniFile ini = [] {
    MemIniFile file;
    file.setBytes(builtinCatalogue());
    return file;
  }();
  if (!ini.sectionExists(name)) return nullptr;
  auto device = std::make_unique<Tappareil>();
  device->LitIni(name, ini);
  return device;
}

}  // namespace acq
