// The titration (maBuretteRS232): the burette bound to a port of its own and
// initialised, its thresholds and the volume abscissa, the burette filled and
// the first addition poured when the run starts, and at the end of each
// polling cycle whose channels are stable (or whose wait is over) a point
// recorded at the volume delivered and the next addition poured, small where
// the curve is steep. The run ends past 95 % of the burette's capacity.
#pragma once

#include "acquisition/AcquisitionView.h"
#include "acquisition/ChannelTable.h"
#include "acquisition/EngineControl.h"
#include "acquisition/PollingTimer.h"
#include "acquisition/Recorder.h"
#include "acquisition/WtwReplayer.h"
#include "instruments/TburetteRS232.h"
#include "platform/PortPool.h"
#include "platform/Timing.h"
#include "plot/SampleStore.h"

namespace acq {

class TitrationController {
 public:
  // What the titration works with; all of it outlives the controller.
  struct Services {
    ChannelTable& channels;   // the ports they hold, their stability and drift
    EngineControl& control;
    Recorder& recorder;       // the points at the volumes delivered
    PollingTimer& timer;      // paused while the burette pours
    PortPool& ports;
    WtwReplayer& replay;      // no replay once the burette takes a port
    AcquisitionView& view;
    const SampleStore& store; // the curve the next addition is read from
    Clock& clock;             // the burette's exchanges wait on the engine's
    EventPump& pump;          // clock and pump
    TburetteRS232* burette;   // the catalogue's burette; none: no titration
  };
  explicit TitrationController(const Services& services);
  // The burette outlives the controller: its hold on the pool ends here.
  ~TitrationController();
  TitrationController(const TitrationController&) = delete;
  TitrationController& operator=(const TitrationController&) = delete;

  TburetteRS232* burette() const { return burette_; }
  // A titration can run only with the burette object; without it the mode
  // is refused plainly (message shown) and false.
  bool possible();
  // The burette's port: its own number when that port exists, else the
  // first existing port that no channel uses (a port shared with an
  // instrument would take that instrument's replies away); the line set and
  // its initialisation string sent when due. False when there is none or it
  // does not open.
  bool bindBurette();
  // Opens (when needed) and initialises the burette, gives every channel the
  // burette's drift tolerance and waits for "Acquérir" (eaAttente). False,
  // with the burette's message shown, when it cannot be used.
  bool prepare();
  // The volume abscissa, up to the burette's capacity; "Acquérir" enabled.
  void prepareAbscissa();
  // The burette's thresholds never exceed a hundredth of channel 0's range.
  void capThresholds();
  // "Acquérir": the burette filled, point 0 recorded and the first addition
  // poured. A burette that failed to answer is tried again first.
  void start();
  // A polling cycle ended during the run: the next step when the channels
  // are stable and the shortest wait is over, or when the longest wait is
  // over; the volume delivered shown.
  void cycleEnded(bool toutesStables);
  // The channels' current values as a point at the volume delivered.
  void recordPoint();
  // The window closes: the burette gives its port back and must be
  // initialised again.
  void release();

 private:
  void recordAtVolume();
  void PasBurette();
  void showVolume();

  ChannelTable& channels_;
  EngineControl& control_;
  Recorder& recorder_;
  PollingTimer& timer_;
  PortPool& ports_;
  WtwReplayer& replay_;
  AcquisitionView& view_;
  const SampleStore& store_;
  TburetteRS232* burette_;
};

}  // namespace acq
