// The bench of the engine tests: virtual time, scripted ports, a recording
// window, the sample store and the engine, with ready-made instruments.
#pragma once

#include "RecordingView.h"
#include "ScriptedPort.h"
#include "VirtualTime.h"
#include "acquisition/AcquisitionEngine.h"
#include "instruments/Tappareil.h"
#include "plot/SampleStore.h"

#include <atomic>
#include <filesystem>
#include <memory>
#include <set>
#include <string>
#include <vector>

#include <unistd.h>

namespace acq::testing {

// A fresh path in the temporary folder for this test's journal.
inline Text uniqueJournalPath() {
  static std::atomic<int> counter{0};
  const auto name = "acq-journal-" + std::to_string(::getpid()) + "-" + std::to_string(counter++) + ".txt";
  return (std::filesystem::temp_directory_path() / name).string();
}

class EngineBench {
 public:
  explicit EngineBench(std::set<int> existingPorts = {1, 2, 3}, Text journal = uniqueJournalPath(),
                       int indexFichierTrace = 0, VendorChannels* vendor = nullptr,
                       TburetteRS232* burette = nullptr)
      : ports(loop, std::move(existingPorts)),
        journalPath(std::move(journal)),
        store(std::make_unique<SampleStore>()),
        engine(std::make_unique<AcquisitionEngine>(
            EngineServices{ports, loop, loop, loop, view, *store, vendor, burette},
            EngineSettings{journalPath, indexFichierTrace, {}})) {}

  ~EngineBench() {
    engine.reset();
    std::error_code ec;
    if (journalPath.rfind("/dev/", 0) != 0) {
      std::filesystem::remove(journalPath, ec);
      std::filesystem::remove(journalPath + ".encours", ec);
    }
  }

  // A pH meter on COMn answering request "M" CR with a line ending in CR.
  Tappareil& pHMeter(int com) {
    auto a = std::make_unique<Tappareil>();
    a->NomAppareil = "pH-mètre " + std::to_string(devices.size());
    a->SymboleGrandeur = "pH";
    a->UniteGrandeur = "";
    a->nomGrandeur = "pH";
    a->ComNumber = static_cast<std::uint16_t>(com);
    a->Demande = "M\r";
    a->NbreLignes = 1;
    a->Delai = 100;
    a->ValMini = 0;
    a->ValMaxi = 14;
    a->Precision = 4;
    devices.push_back(std::move(a));
    return *devices.back();
  }

  // A thermometer on COMn in °C, otherwise like the pH meter.
  Tappareil& thermometer(int com) {
    Tappareil& a = pHMeter(com);
    a.NomAppareil = "Thermomètre " + std::to_string(devices.size());
    a.SymboleGrandeur = "T";
    a.UniteGrandeur = "°C";
    a.nomGrandeur = "température";
    a.ValMini = -10;
    a.ValMaxi = 110;
    return a;
  }

  // Binds the devices in order to channels 0.. and prepares `mode`.
  void bind(std::vector<Tappareil*> voies, TModeAcq mode = maTemps) {
    engine->setChannels(voies);
    engine->setMode({mode, engine->mode().CodeBeep});
    engine->prepare();
  }

  // The live state of the channel bound to `device` (the first such channel).
  const ChannelState& of(const Tappareil& device) const {
    for (int i = 0; i < engine->NbreVoies(); ++i)
      if (engine->device(i) == &device) return engine->channel(i);
    return engine->channel(8);
  }

  // `device`'s instrument sends `reply` now on the port its channel holds.
  void sends(const Tappareil& device, const ByteString& reply) {
    ports.port(of(device).VoieSerie.comNumber()).deliver(reply);
  }

  bool runUntilState(TEtatAcquisition etat, std::uint64_t maxMs) {
    return loop.runUntil([&] { return engine->state() == etat; }, maxMs);
  }

  VirtualLoop loop;
  ScriptedPortSystem ports;
  RecordingView view{&loop};
  Text journalPath;
  std::unique_ptr<SampleStore> store;
  std::vector<std::unique_ptr<Tappareil>> devices;
  std::unique_ptr<AcquisitionEngine> engine;
};

}  // namespace acq::testing
