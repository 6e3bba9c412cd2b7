// An acquisition engine on the Qt ports, timers and event loop without a main
// window (the windowless view keeps what the window would show), for the tests
// of dialogs that drive a channel's instrument: port n is mapped to a file or
// pseudo-terminal path.
#pragma once

#include "acquisition/AcquisitionEngine.h"
#include "acquisition/WindowlessView.h"
#include "platform/PortTable.h"
#include "platform/QtTiming.h"
#include "plot/SampleStore.h"

#include <map>
#include <memory>
#include <vector>

namespace acq {

struct WindowlessEngine {
  // `journal` is the path of the run's journal (RS232.txt); `burette` (not
  // owned) is the program's burette, whose exchanges get the engine's clock
  // and pump.
  WindowlessEngine(std::map<int, Text> mappings, const Text& journal, TburetteRS232* burette = nullptr)
      : ports(std::move(mappings), PortTable::SystemPorts::Ignored) {
    EngineSettings settings;
    settings.journalPath = journal;
    engine = std::make_unique<AcquisitionEngine>(EngineServices{ports, timers, clock, pump, view, store, nullptr, burette},
                                                 settings);
    engine->setTrace(false);
  }

  // The devices bound to channels 0.. in a time scan, their ports opened, as
  // the window does when the user chooses them.
  void setAppareils(const std::vector<Tappareil*>& appareils) {
    engine->setChannels(appareils);
    engine->setMode({maTemps, engine->mode().CodeBeep});
    engine->prepare();
  }

  PortTable ports;
  QtTimerFactory timers;
  QtClock clock;
  QtEventPump pump;
  WindowlessView view;
  SampleStore store;
  std::unique_ptr<AcquisitionEngine> engine;
};

}  // namespace acq
