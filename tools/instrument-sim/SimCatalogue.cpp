// Looks instruments up in device files and in the built-in catalogue, with the
// catalogue's own reading (LitIndex), so that the simulator plays the very
// definition the program will read.
#include "SimCatalogue.h"

#include "instruments/BuiltinCatalogue.h"
#include "instruments/DeviceCatalogue.h"
#include "platform/MemIniFile.h"

#include <algorithm>

namespace acq {

namespace {

std::vector<MemIniFile> sources(const std::vector<Text>& iniFiles, Text* error) {
  std::vector<MemIniFile> inis;
  for (const Text& path : iniFiles) {
    MemIniFile ini(path);
    if (!ini.loaded() && error != nullptr) *error = "fichier d'appareils illisible : " + path;
    inis.push_back(std::move(ini));
  }
  MemIniFile builtin;
  builtin.setBytes(builtinCatalogue());
  inis.push_back(std::move(builtin));
  return inis;
}

}  // namespace

std::unique_ptr<Tappareil> findDevice(const std::vector<Text>& iniFiles, const Text& name, Text& error) {
  Text unreadable;
  for (const MemIniFile& ini : sources(iniFiles, &unreadable)) {
    ListeTappareil liste;
    std::vector<Text> grandeurs;
    LitIndex(ini, liste, grandeurs);
    for (auto& device : liste)
      if (device->NomAppareil == name) return std::move(device);
    if (ini.sectionExists(name)) {
      auto device = std::make_unique<Tappareil>();
      device->LitIni(name, ini);
      return device;
    }
  }
  error = unreadable.empty() ? "appareil inconnu : « " + name + " »" : unreadable;
  return nullptr;
}

std::vector<std::unique_ptr<Tappareil>> serialDevices(const std::vector<Text>& iniFiles) {
  std::vector<std::unique_ptr<Tappareil>> devices;
  for (const MemIniFile& ini : sources(iniFiles, nullptr)) {
    ListeTappareil liste;
    std::vector<Text> grandeurs;
    LitIndex(ini, liste, grandeurs);
    for (auto& device : liste) {
      const auto known = std::any_of(devices.begin(), devices.end(),
                                     [&](const auto& d) { return d->NomAppareil == device->NomAppareil; });
      if (!device->isSysam && !known) devices.push_back(std::move(device));
    }
  }
  return devices;
}

std::vector<Text> serialDeviceNames(const std::vector<Text>& iniFiles) {
  std::vector<Text> names;
  for (const auto& device : serialDevices(iniFiles)) names.push_back(device->NomAppareil);
  return names;
}

}  // namespace acq
