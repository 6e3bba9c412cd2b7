// Fuzzes the reading of a configuration file (.rs2) against the built-in
// catalogue: any file reads to a set-up the window can apply (channel count
// in range, every used channel with a device), and a set-up read whole is
// written and read back the same.
#include "FuzzSupport.h"
#include "acquisition/ConfigFile.h"
#include "instruments/BuiltinCatalogue.h"
#include "instruments/DeviceCatalogue.h"
#include "platform/MemIniFile.h"

using namespace acq;

namespace {

void checkApplicable(const ConfigFile& config) {
  fuzz::check(config.NbreVoies >= 0 && config.NbreVoies <= static_cast<int>(SampleStore::maxVoies),
              "channel count in range");
  for (int i = 0; i < config.NbreVoies; ++i)
    fuzz::check(config.AppareilAcq[static_cast<std::size_t>(i)] != nullptr, "every used channel has a device");
  fuzz::check(config.DeltatMs >= 100 && config.DeltatMs <= 60'000 && (config.DeltatMs < 1000 ? config.DeltatMs % 100 == 0 : config.DeltatMs % 1000 == 0),
              "period in range: whole seconds up to 60 s, tenths below 1 s");
  fuzz::check(config.DureeMesure >= 1, "duration in range");
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  // Reading changes the catalogue's devices in place: a fresh copy each time.
  static const ListeTappareil master = [] {
    MemIniFile ini;
    ini.setBytes(builtinCatalogue());
    ListeTappareil liste;
    std::vector<Text> quantities;
    LitIndex(ini, liste, quantities);
    return liste;
  }();
  ListeTappareil catalogue;
  for (const auto& device : master) {
    catalogue.push_back(std::make_unique<Tappareil>());
    catalogue.back()->Assign(*device);
  }

  static const fuzz::ScratchFile file(".rs2");
  file.write(fuzz::asView(data, size));
  const ConfigFile courant;
  const ConfigReadResult first = ConfigFile::read(file.path(), courant, catalogue);
  fuzz::check(first.status != ConfigReadStatus::Missing, "an existing file is read");
  checkApplicable(first.config);
  if (first.status != ConfigReadStatus::Read) return 0;

  static const fuzz::ScratchFile copy(".rs2");
  std::remove(copy.path().c_str());
  fuzz::check(first.config.write(copy.path()).ok, "a set-up read whole can be written");
  const ConfigReadResult second = ConfigFile::read(copy.path(), courant, catalogue);
  fuzz::check(second.status == ConfigReadStatus::Read, "a written set-up reads whole");
  const ConfigFile& a = first.config;
  const ConfigFile& b = second.config;
  fuzz::check(a.NbreVoies == b.NbreVoies && a.ModeAcq == b.ModeAcq && a.DeltatMs == b.DeltatMs &&
                  a.DureeMesure == b.DureeMesure && a.CodeBeep == b.CodeBeep &&
                  a.AbscisseMaitre == b.AbscisseMaitre,
              "the set-up reads back");
  for (int i = 0; i < a.NbreVoies; ++i)
    fuzz::check(a.AppareilAcq[static_cast<std::size_t>(i)]->NomAppareil ==
                    b.AppareilAcq[static_cast<std::size_t>(i)]->NomAppareil,
                "each channel keeps its device");
  return 0;
}
