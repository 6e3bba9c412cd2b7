// The acquisition engine: the channels bound to their instruments and serial
// ports, the acquisition state and mode, the polling cycle paced by the
// polling timer, the reception of instrument bytes, the recording of points
// into the sample store and the RS232.txt journal, the run commands, the time
// base of a time scan and the titration. Windows hand it settings values and
// call its operations; it shows what it holds through its AcquisitionView.
#pragma once

#include "acquisition/AcquisitionTypes.h"
#include "acquisition/AcquisitionView.h"
#include "acquisition/MeasurementJournal.h"
#include "acquisition/VendorChannels.h"
#include "acquisition/WtwReplay.h"
#include "instruments/ChannelState.h"
#include "instruments/DeviceViews.h"
#include "instruments/Tappareil.h"
#include "instruments/TburetteRS232.h"
#include "platform/Outcome.h"
#include "platform/PortPool.h"
#include "platform/SerialPort.h"
#include "platform/Timing.h"
#include "plot/SampleStore.h"
#include "titration/DosingSession.h"

#include <algorithm>
#include <array>
#include <cstdint>
#include <functional>
#include <memory>
#include <span>

namespace acq {

// What the engine works with; all of it outlives the engine.
struct EngineServices {
  PortSystem& ports;              // the machine's ports; the engine's pool makes its 50 objects
  TimerFactory& timers;           // makes the polling timer and the two replay timers
  Clock& clock;                   // time of day (days) for the abscissas
  EventPump& pump;                // the wait before a request keeps handling events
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
};

// The acquisition mode and its options, as the mode dialog and the
// configuration files give them.
struct ModeSettings {
  TModeAcq ModeAcq = maTemps;
  std::int32_t CodeBeep = 0;      // sound of each master point: 0 none, 1..6 CodesBip
};

// The time base of a time scan.
struct TimeBaseSettings {
  std::uint16_t DeltatMesure = 1;   // period, s (1..60)
  std::int32_t DureeMesure = 120;   // duration, s
  std::uint16_t DeltatMin = 1;      // shortest period the devices allow, s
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
class AcquisitionEngine {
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
  void setChannels(std::span<Tappareil* const> devices);
  // Channels in use: the store's NbreVoies, kept within 0..9.
  int NbreVoies() const { return std::clamp<int>(store_.NbreVoies, 0, SampleStore::maxVoies); }
  // The devices of the channels in use, channel order (AppareilAcq).
  std::span<Tappareil* const> channels() const;
  // The device of channel i, null outside the channels in use.
  Tappareil* device(indiceVoie i) const;
  // The live state of channel i (0..8): its reading, stability and line.
  const ChannelState& channel(indiceVoie i) const { return etats_[static_cast<std::size_t>(std::clamp(i, 0, 8))]; }
  // The display binding of channel i (0..8): its panel's controls.
  const ChannelDisplay& display(indiceVoie i) const {
    return affichages_[static_cast<std::size_t>(std::clamp(i, 0, 8))];
  }
  // The channel whose reply the polling cycle awaits.
  indiceVoie polledChannel() const { return VoieCourante; }
  // The ports, for whoever else talks to an instrument (a dialog's lease).
  PortPool& ports() { return ports_; }
  // A hold on `device`'s port as a channel takes it: its own COMn when that
  // port exists, else the first port that exists (ComNumber then changes);
  // its line set, the port opened, and its initialisation string sent when
  // still due. `handler` hears the port's data events with its number.
  // Empty (with the reason) when no port can be used.
  PortLease leaseFor(Tappareil& device, std::function<void(int com, std::size_t count)> handler);
  Timer& pollingTimer() { return *timer_; }
  // Whether the engine last enabled `command` (the space bar needs "Acquérir").
  bool commandEnabled(MainCommand command) const;

  // ---- Settings ----
  ModeSettings mode() const { return {ModeAcq, CodeBeep}; }
  void setMode(const ModeSettings& settings);
  TimeBaseSettings timeBase() const { return {DeltatMesure, DureeMesure, DeltatMin}; }
  void setTimeBase(const TimeBaseSettings& settings);
  // The trace switch of the ports (the mode dialog): applied by the pool to
  // every open port.
  bool trace() const { return ports_.trace(); }
  void setTrace(bool on);
  int indexFichierTrace() const { return ports_.indexFichierTrace(); }

  // ---- State ----
  TEtatAcquisition state() const { return EtatAcq; }
  void setState(TEtatAcquisition E);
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
  bool replied() const { return Reponse; }
  // The next tick does not report a missing reply (after a dialog).
  void clearNoReply() { Reponse = true; }
  // The start of the run (time of day, days).
  double runStart() const { return InstantDebut; }

  // ---- Run control ----
  void tick();         // the polling timer's tick: a new cycle
  void start();        // "Acquérir"
  // A character typed in the main window: the space bar acts as "Acquérir"
  // while it is enabled; every other key is ignored.
  void keyTyped(char32_t key);
  void recordPoint();  // the current values as the next point
  void stop();         // "Stop"
  void reset();        // "RàZ"
  void undo();         // "Défaire"
  // Whether the points recorded are saved (a file, the analysis program):
  // nothing new to lose. A point recorded makes them unsaved.
  void setDataSaved(bool saved) { dataSaved_ = saved; }
  bool dataSaved() const { return dataSaved_; }
  // The data go to the analysis program when the run ends ("GETDATA").
  void sendDataWhenRunEnds(bool send) { AppelCurvalis = send; }
  bool sendsDataWhenRunEnds() const { return AppelCurvalis; }

  // ---- Titration ----
  // Opens (when needed) and initialises the burette, gives every channel the
  // burette's drift tolerance and waits for "Acquérir" (eaAttente). False,
  // with the burette's message shown, when it cannot be used.
  bool prepareBurette();
  TburetteRS232* burette() const { return burette_; }

  // Rewrites the journal with its header; NbrePointsSauves := 0.
  Outcome rewriteJournalHeader();
  const MeasurementJournal& journal() const { return journal_; }
  std::int32_t pointsJournalled() const { return NbrePointsSauves; }

  // ---- Keyboard entry (maClavier) ----
  // The keys the abscissa field keeps: backspace, character 12, '%', ''', '+',
  // ',', '-', '.', the digits, 'E' and 'e' (Enter validates, everything else
  // is dropped).
  static bool keyboardEntryAccepts(char32_t key);
  // The abscissa typed, read with "," or "."; an abscissa outside the axis
  // range widens it once the user confirms. True when a point was attempted
  // (recordKeyboardPoint), false when the entry was refused ("Nombre mal
  // écrit", or a range not confirmed): the text stays in the field.
  bool enterAbscissa(const Text& texte);
  // Records the channels' current values at the last abscissa typed when
  // every channel has one, and empties the field; the abscissa cursor moves in
  // any case, and an entry not recorded stays in the field. Keyboard points
  // are not written to the journal.
  void recordKeyboardPoint();

  // ---- Time base ----
  // Shows the duration, the number of points and the period.
  void showTimeBase();
  // Keeps 8..2048 points: the period, then the duration, moved to fit.
  void adjustTimeBase();
  // The user chose a period of `seconds`.
  void setPeriod(int seconds);
  // The keys the duration field accepts.
  static bool durationKeyAccepts(char32_t key);
  // The duration typed as a time. An unreadable text is refused (message
  // shown) and the duration is kept.
  Outcome enterDuration(const Text& texte);
  // The next longer or shorter duration; during a run, twice as long.
  void lengthenDuration();
  void shortenDuration();

  // ---- The WTW 3310 replay ----
  // Whether the device being bound is a WTW 3310, replayed without a port.
  bool replaying() const { return SimulationWTW; }
  // A device editor binds (or stops binding) the replay: back to its start.
  void setReplay(bool on);

 private:
  Tappareil& appareil(indiceVoie i) const { return *AppareilAcq[static_cast<std::size_t>(i)]; }
  ChannelState& etat(indiceVoie i) { return etats_[static_cast<std::size_t>(i)]; }
  const ChannelState& etat(indiceVoie i) const { return etats_[static_cast<std::size_t>(i)]; }
  std::span<Tappareil* const> voies() const { return channels(); }
  void SetEtat(TEtatAcquisition E) { setState(E); }
  void setCommand(MainCommand command, bool enabled);
  void setPollingInterval(int milliseconds);
  char decimalSeparator() const;

  // prepare()'s steps
  void AfficheVoies();
  void bindChannels();
  bool bindSerial(indiceVoie i);
  void clearPoints();
  bool titrationPossible();
  void etatInitial();
  void prepareAbscissa();
  void prepareMasterAbscissa();
  void setChannelRanges();
  void PrepareGrille();

  // Reception and the cycle
  void InterrogeVoie();
  void TriggerAvail(int com, std::size_t Count);
  void TraiteReponse();
  void TraiteMaitre();
  void ConfirmeDepassement(indiceVoie c);
  void replayStart();
  void replayChunk();
  bool channelOfPort(int com, indiceVoie& voie) const;
  void readValue(indiceVoie i);
  void readReply(indiceVoie i);
  void afficheValeur(indiceVoie i) const;
  void readOutOfTurn(indiceVoie r);
  void handOnSharedReply(const ByteString& copie);
  void endOfCycle();
  bool updateStability();
  void sendRequest(indiceVoie i);

  // recordPoint's steps
  static Text texteAbscisse(double x, int chiffres);
  double instantPoint() const;
  double elapsedRounded(double instant) const;
  void setAbscissaByMode(indiceVecteur N);
  bool pointReady(indiceVecteur N) const;
  // The values of every channel at N, the grid row (abscissa with
  // `chiffresAbscisse` significant digits) and the point on the plot.
  void storePoint(indiceVecteur N, int chiffresAbscisse = 7);
  bool confirmeHorsBornes(double valeur);
  void checkEndOfRun();
  void updateCommandsAfterPoint();
  void writeJournal(bool finDeMesure = false);
  void startTimeScan();
  void halveDuringRun();

  // Titration
  bool bindBurette();
  void prepareTitrationAbscissa();
  void capBuretteThresholds();
  void abandonTitration();
  void startTitration();
  void PasBurette();
  void titrationCycle(bool toutesStables);
  void showBuretteVolume();
  void buretteLivree();
  void titrationPointShown();
  void titrationEnded();
  EquivalenceLabels titrationLabels() const;
  double secondes() const { return static_cast<double>(clock_.tickCount()) / 1000; }

  AcquisitionView& view_;
  SampleStore& store_;
  Clock& clock_;
  EventPump& pump_;
  VendorChannels* vendor_;
  TburetteRS232* burette_;
  MeasurementJournal journal_;
  std::unique_ptr<Timer> timer_;
  std::unique_ptr<Timer> timerWTW1_;
  std::unique_ptr<Timer> timerWTW2_;
  // The pool before the channels: their leases end first.
  PortPool ports_;
  std::array<Tappareil*, SampleStore::maxVoies> AppareilAcq{};  // not owned
  std::array<ChannelState, SampleStore::maxVoies> etats_{};
  std::array<const Tappareil*, SampleStore::maxVoies> lies_{};  // the device each state was bound for
  std::array<ChannelDisplay, SampleStore::maxVoies> affichages_{};
  std::array<bool, kMainCommandCount> enabled_{};
  std::array<bool, SampleStore::maxVoies> stabiliteVisible_{};

  TEtatAcquisition EtatAcq = eaNone;
  TModeAcq ModeAcq = maTemps;
  indiceVoie VoieCourante = 0;     // channel being polled
  bool Reponse = false;            // a whole cycle (or a master message) was processed since the last tick
  double dateReception = 0;        // arrival of the last complete master message (days)
  double InstantDebut = 0;         // start of the run (days)
  std::uint16_t DeltatMesure = 1;  // period of a time scan, s (1..60)
  std::uint16_t DeltatMin = 1;     // shortest period the devices allow, s
  std::int32_t DureeMesure = 120;  // duration of a time scan, s
  std::int32_t CodeBeep = 0;       // sound of each master point: 0 none, 1..6 CodesBip
  bool envoiDirectGlb = false;     // a channel sends on its own (time scan)
  bool sauveTimer = false;         // timer state kept while a dialog is open
  TEtatAcquisition sauveEtat = eaEnCours;
  bool dataSaved_ = true;          // no point recorded since the last save
  std::int32_t NbrePointsSauves = 0;  // points already in the journal
  bool AppelCurvalis = false;      // send the data when the run ends
  double valeurClavier = 0;        // last abscissa typed (keyboard mode)
  bool SimulationWTW = false;      // the channel being bound is a WTW 3310
  WtwReplay wtw;                   // LigneWTW, CaracWTW
  int gridRows_ = 16;
  bool journalErrorShown_ = false;  // the journal's write error was shown in this run
  bool rangeQuestionOpen_ = false;  // an out-of-range question is on screen
  DosingSession dosage_;            // when a titration's points are due, its additions, what it shows
};

}  // namespace acq
