// The acquisition engine: the facade the window, the dialogs, the command
// line and the tests drive. It owns the ports, the channel table and four
// parts, and forwards its operations to them: the polling cycle (requests,
// replies, the master device), the recorder (points, journal, end of a run,
// undo), the time base and the titration; the WTW replay is a small part of
// its own. It holds the acquisition state and mode and decides what follows
// from a change of state. Windows hand it settings values and call its
// operations; it shows what it holds through its AcquisitionView.
#pragma once

#include "acquisition/AcquisitionTypes.h"
#include "acquisition/AcquisitionView.h"
#include "acquisition/ChannelTable.h"
#include "acquisition/EngineControl.h"
#include "acquisition/PollingCycle.h"
#include "acquisition/PollingTimer.h"
#include "acquisition/Recorder.h"
#include "acquisition/TimeBase.h"
#include "acquisition/TitrationController.h"
#include "acquisition/VendorChannels.h"
#include "acquisition/WtwReplayer.h"
#include "instruments/ChannelState.h"
#include "instruments/DeviceViews.h"
#include "instruments/Tappareil.h"
#include "instruments/TburetteRS232.h"
#include "platform/Outcome.h"
#include "platform/PortPool.h"
#include "platform/SerialPort.h"
#include "platform/Timing.h"
#include "plot/SampleStore.h"

#include <array>
#include <cstdint>
#include <functional>
#include <span>
#include <utility>

namespace acq {

// What the engine works with; all of it outlives the engine.
struct EngineServices {
  PortSystem& ports;              // the machine's ports; the engine's pool makes its 50 objects
  // Makes the polling timer, the two replay timers and each shared port's
  // wait before its next channel's request.
  TimerFactory& timers;
  Clock& clock;                   // time of day (days) for the abscissas
  EventPump& pump;                // the burette's exchanges and waits keep handling events
  AcquisitionView& view;          // the main window's controls
  SampleStore& store;             // the plot's store: channels in use, points
  VendorChannels* vendor = nullptr;  // Origalys and Sysam channels; none: they read NaN
  // The program's burette (the catalogue's); none: titration is refused and
  // the channels are acquired in a time scan. Its exchanges get the engine's
  // clock and pump.
  TburetteRS232* burette = nullptr;
};

struct EngineSettings {
  Text journalPath;               // NomFichierTexte, RS232.txt next to the program
  int indexFichierTrace = 0;      // 0..16: letter 'a' + index of the trace and log files
  // Where the journal of an interrupted run is kept (the user's data
  // folder); empty: beside the journal.
  Text keptRunsFolder;
};

// Drive it from the main window's thread only. A typical time scan:
//   engine.setChannels(devices); engine.setMode({maTemps});
//   engine.setTimeBase({2, 20}); engine.prepare();
//   engine.start();   // "Acquérir": the run starts (state eaEnCours)
// then the port events and timers do the rest; the view's etatChanged(eaTerminee)
// says that the run ended, with the points in the store.
// A titration (maBuretteRS232) needs the burette in the services: prepare()
// opens and initialises it, start() fills it and pours the first addition,
// and each polling cycle whose channels are stable (or whose wait is over)
// records a point at the volume delivered and pours the next addition.
class AcquisitionEngine final : private EngineControl {
 public:
  static constexpr int kPortCount = PortPool::kPortCount;  // COM1..COM50
  static constexpr int kMaxPoints = SampleStore::maxPoints;

  // Makes the pool of 50 ports (closed) and the three timers (polling 5000
  // ms, the WTW replay's 2000 ms and 20 ms, all stopped). The state is eaNone
  // with no channel.
  AcquisitionEngine(const EngineServices& services, const EngineSettings& settings);
  // Stops the timers and gives every port back (the pool closes them).
  ~AcquisitionEngine();
  AcquisitionEngine(const AcquisitionEngine&) = delete;
  AcquisitionEngine& operator=(const AcquisitionEngine&) = delete;

  // ---- Channels ----
  // Binds channel i to devices[i] (not owned; they must outlive their use
  // here) and sets NbreVoies; at most 9. Call prepare() afterwards.
  void setChannels(std::span<Tappareil* const> devices) { channels_.setDevices(devices); }
  // Channels in use: the store's NbreVoies, kept within 0..9.
  int NbreVoies() const { return channels_.count(); }
  // The devices of the channels in use, channel order (AppareilAcq).
  std::span<Tappareil* const> channels() const { return channels_.devices(); }
  // The device of channel i, null outside the channels in use.
  Tappareil* device(indiceVoie i) const { return channels_.device(i); }
  // The live state of channel i (0..8): its reading, stability and line.
  const ChannelState& channel(indiceVoie i) const { return channels_.state(i); }
  // The display binding of channel i (0..8): its panel's controls.
  const ChannelDisplay& display(indiceVoie i) const { return channels_.display(i); }
  // The first channel whose reply the polling cycle awaits.
  indiceVoie polledChannel() const { return polling_.polledChannel(); }
  bool answeredThisCycle(indiceVoie i) const { return polling_.answered(i); }
  // The port of the channels whose replies take longest: it sets the shortest period.
  PortDelay slowestPort() const { return channels_.slowestPort(); }
  // The ports, for whoever else talks to an instrument (a dialog's lease).
  PortPool& ports() { return ports_; }
  // A hold on `device`'s port as a channel takes it: its own COMn when that
  // port exists, else the first port that exists (ComNumber then changes);
  // its line set, the port opened, and its initialisation string sent when
  // still due. `handler` hears the port's data events with its number.
  // Empty (with the reason) when no port can be used.
  PortLease leaseFor(Tappareil& device, std::function<void(int com, std::size_t count)> handler) {
    return polling_.leaseFor(device, std::move(handler));
  }
  Timer& pollingTimer() { return pollingTimer_.timer(); }
  // Whether the engine last enabled `command` (the space bar needs "Acquérir").
  bool commandEnabled(MainCommand command) const { return enabled_[static_cast<std::size_t>(command)]; }

  // ---- Settings ----
  ModeSettings mode() const { return {ModeAcq, CodeBeep}; }
  void setMode(const ModeSettings& settings);
  TimeBaseSettings timeBase() const { return timeBase_.settings(); }
  // The time base's rules and texts, as the window and the mode dialog show them.
  const TimeBase& scanTimeBase() const { return timeBase_; }
  void setTimeBase(const TimeBaseSettings& settings) { timeBase_.setSettings(settings); }
  // The trace switch of the ports (the mode dialog): applied by the pool to
  // every open port.
  bool trace() const { return ports_.trace(); }
  void setTrace(bool on) { ports_.setTrace(on); }
  int indexFichierTrace() const { return ports_.indexFichierTrace(); }

  // ---- State ----
  TEtatAcquisition state() const override { return EtatAcq; }
  // SetEtat: the state and everything that follows from it (commands,
  // polling timer, the view told).
  void setState(TEtatAcquisition E) override;
  // Rebinds every channel, prepares the abscissa for the mode and empties the
  // store: after every change of the channels or of the mode (InitAttente).
  void prepare();
  // The window closes: each channel's release string (ChaineFin) is sent
  // when due, and every port is given back (trace and log written out).
  void releaseChannels();
  // Around a dialog: stops the timer and the processing, then gives them back.
  void suspend();
  void resume();
  // A whole cycle (or a master message) was processed since the last tick.
  bool replied() const { return polling_.replied(); }
  // The next tick does not report a missing reply (after a dialog).
  void clearNoReply() { polling_.clearNoReply(); }
  // The start of the run (time of day, days).
  double runStart() const { return recorder_.runStart(); }

  // ---- Run control ----
  void tick();  // the polling timer's tick: a new cycle
  void start();                     // "Acquérir"
  // A character typed in the main window: the space bar acts as "Acquérir"
  // while it is enabled; every other key is ignored.
  void keyTyped(char32_t key);
  void recordPoint();               // the current values as the next point
  void stop();                      // "Stop"
  void reset();                     // "RàZ"
  void undo() { recorder_.undo(); } // "Défaire"
  // Whether the points recorded are saved (a file, the analysis program):
  // nothing new to lose. A point recorded makes them unsaved.
  void setDataSaved(bool saved) { recorder_.setDataSaved(saved); }
  bool dataSaved() const { return recorder_.dataSaved(); }
  // The data go to the analysis program when the run ends ("GETDATA").
  void sendDataWhenRunEnds(bool send) { recorder_.sendDataWhenRunEnds(send); }
  bool sendsDataWhenRunEnds() const { return recorder_.sendsDataWhenRunEnds(); }
  // Points already written to the journal (RS232.txt) in this run.
  std::int32_t pointsJournalled() const { return recorder_.pointsJournalled(); }
  // The journal becomes `path`; empty: none (another program holds it).
  void setJournalPath(const Text& path) { recorder_.setJournalPath(path, keptRunsFolder_); }
  // A run read back from a journal, its points already in the store: its
  // devices (not owned; no port is bound) become the channels, the grid
  // shows the points, and the run stands ended with its points unsaved.
  void showRecoveredRun(std::span<Tappareil* const> devices);

  // ---- Keyboard entry (maClavier) ----
  // The keys the abscissa field keeps.
  static bool keyboardEntryAccepts(char32_t key) { return Recorder::keyboardEntryAccepts(key); }
  // The abscissa typed: see Recorder::enterAbscissa.
  bool enterAbscissa(const Text& texte) { return recorder_.enterAbscissa(texte); }

  // ---- Time base ----
  // Shows the duration, the number of points and the period.
  void showTimeBase();
  // Keeps 8 points up to what the store holds: the period, then the
  // duration, moved to fit.
  void adjustTimeBase();
  // The user chose a period of `ms` (whole seconds, or tenths below 1 s).
  void setPeriodMs(int ms);
  // The keys the duration field accepts.
  static bool durationKeyAccepts(char32_t key) { return TimeBase::durationKeyAccepts(key); }
  // The duration typed as a time. An unreadable text is refused (message
  // shown) and the duration is kept.
  Outcome enterDuration(const Text& texte);
  // The next longer or shorter duration; during a run, twice as long.
  void lengthenDuration();
  void shortenDuration();

  // ---- The WTW 3310 replay ----
  // Whether the device being bound is a WTW 3310, replayed without a port.
  bool replaying() const { return replay_.replaying(); }
  // A device editor binds (or stops binding) the replay: back to its start.
  void setReplay(bool on) { replay_.setReplay(on); }

 private:
  TModeAcq modeAcq() const override { return ModeAcq; }
  void setCommand(MainCommand command, bool enabled) override;
  void enableCommands(TEtatAcquisition E);
  TEtatAcquisition readyState() const;
  void etatInitial();
  void abandonTitration();
  void startTimeScan();
  void anchorTimeScan();
  bool scanStartPending() const { return scanStartPending_ && EtatAcq == eaEnCours && ModeAcq == maTemps; }
  void cycleEnded(bool toutesStables);
  void masterMessageRead();

  AcquisitionView& view_;
  SampleStore& store_;
  // The pool before the channels: their leases end first.
  PortPool ports_;
  ChannelTable channels_;
  TimeBase timeBase_;
  PollingTimer pollingTimer_;
  WtwReplayer replay_;
  PollingCycle polling_;
  Recorder recorder_;
  TitrationController titration_;

  std::array<bool, kMainCommandCount> enabled_{};
  TEtatAcquisition EtatAcq = eaNone;
  TModeAcq ModeAcq = maTemps;
  std::int32_t CodeBeep = 0;       // sound of each master point: 0 none, 1..6 CodesBip
  bool sauveTimer = false;         // timer state kept while a dialog is open
  TEtatAcquisition sauveEtat = eaEnCours;
  bool scanStartPending_ = false;  // a time scan starts with the next cycle (one was in flight)
  Text keptRunsFolder_;
};

}  // namespace acq
