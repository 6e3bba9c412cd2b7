// The acquisition engine of the main window: the channels bound to their
// instruments and serial ports, the acquisition state and mode, the polling
// cycle paced by the window's timer, the reception of instrument bytes, the
// recording of points into the sample store and the RS232.txt journal, the
// run commands and the time base of a time scan.
#pragma once

#include "acquisition/AcquisitionTypes.h"
#include "acquisition/AcquisitionView.h"
#include "acquisition/MeasurementJournal.h"
#include "acquisition/VendorChannels.h"
#include "acquisition/WtwReplay.h"
#include "instruments/Tappareil.h"
#include "instruments/TburetteRS232.h"
#include "platform/Outcome.h"
#include "platform/SerialPort.h"
#include "platform/Timing.h"
#include "plot/SampleStore.h"

#include <algorithm>
#include <array>
#include <cstdint>
#include <memory>
#include <span>

namespace acq {

// What the engine works with; all of it outlives the engine.
struct EngineServices {
  PortSystem& ports;              // makes the pool of 50 port objects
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

// Drive it from the main window's thread only. A typical time scan:
//   engine.setVoies(devices); engine.ModeAcq = maTemps;
//   engine.DeltatMesure = 2; engine.DureeMesure = 20; engine.InitAttente();
//   engine.EnregistreBtnClick();   // the run starts (state eaEnCours)
// then the port events and timers do the rest; the view's etatChanged(eaTerminee)
// says that the run ended, with the points in the store.
// A titration (maBuretteRS232) needs the burette in the services: InitAttente
// opens and initialises it, "Acquérir" fills it and pours the first addition,
// and each polling cycle whose channels are stable (or whose wait is over)
// records a point at the volume delivered and pours the next addition.
class AcquisitionEngine {
 public:
  static constexpr int kPortCount = 50;           // COM1..COM50
  static constexpr int kMaxPoints = SampleStore::maxPoints;

  // Creates the 50 port objects (closed, data event bound to TriggerAvail,
  // trace and log names "rs232-" + n + "-" + letter + ".trc" / ".log") and
  // the three timers (polling 5000 ms, TimerWTW1 2000 ms, TimerWTW2 20 ms, all
  // stopped). The state is eaNone with no channel.
  AcquisitionEngine(const EngineServices& services, const EngineSettings& settings);
  // Stops the timers and closes the open ports.
  ~AcquisitionEngine();
  AcquisitionEngine(const AcquisitionEngine&) = delete;
  AcquisitionEngine& operator=(const AcquisitionEngine&) = delete;

  // ---- Channels ----
  // Binds channel i to appareils[i] (not owned; they must outlive their use
  // here) and sets NbreVoies; at most 9. Call InitAttente afterwards.
  void setVoies(std::span<Tappareil* const> appareils);
  // Channels in use: the store's NbreVoies, kept within 0..9.
  int NbreVoies() const { return std::clamp<int>(store_.NbreVoies, 0, SampleStore::maxVoies); }
  // Pool object of COMn, n = 1..50; null outside. Owned by the engine.
  SerialPort* voieSerieCin(int n) const;
  Timer& pollingTimer() { return *timer_; }
  // Whether the engine last enabled `command` (the space bar needs "Acquérir").
  bool commandEnabled(MainCommand command) const;

  // ---- State ----
  void SetEtat(TEtatAcquisition E);
  // Rebinds every channel, prepares the abscissa for the mode and empties the
  // store: after every change of the channels or of the mode.
  void InitAttente();
  // Binds and opens the device's port; false when no port can be used.
  bool setVoieSerieApp(Tappareil& Appareil);
  // The trace switch applied to every open port of the pool: trace and log
  // on, or written out to their files and stopped.
  void AppliqueTrace(bool actif);
  // The window closes: each channel's release string (ChaineFin) is sent
  // when due, the trace and log are written out, the ports are closed.
  void LibereVoies();
  // Around a dialog: stops the timer and the processing, then gives them back.
  void SuspendAcquisition();
  void RepriseAcquisition();

  // ---- Polling and reception ----
  void TimerTimer();  // polling tick
  void InterrogeVoie();
  // `Count` bytes are waiting on CP; CP null: the WTW replay hands its bytes.
  void TriggerAvail(SerialPort* CP, std::size_t Count);
  void TraiteReponse();
  void TraiteMaitre();
  void ConfirmeDepassement(indiceVoie c);
  void TimerWTW1Timer();
  void TimerWTW2Timer();

  // ---- Recording and run control ----
  void EnregistreBtnClick();  // "Acquérir"
  // A character typed in the main window: the space bar acts as "Acquérir"
  // while it is enabled; every other key is ignored.
  void FormKeyPress(char32_t key);
  void EnregistrePoint();
  void StopBtnClick();
  void ResetBtnClick();  // "RàZ"
  void UndoBtnClick();   // "Défaire"
  // ---- Titration ----
  // Opens (when needed) and initialises the burette, gives every channel the
  // burette's drift tolerance and waits for "Acquérir" (eaAttente). False,
  // with the burette's message shown, when it cannot be used.
  bool PrepareBurette();
  // One titration step: records a point at the volume delivered when it has
  // grown by half a smallest addition since the last point, and pours the next.
  void PasBurette();
  TburetteRS232* burette() const { return burette_; }

  // Rewrites the journal with its header; NbrePointsSauves := 0.
  Outcome EcritEnteteJournal();
  const MeasurementJournal& journal() const { return journal_; }

  // ---- Keyboard entry (maClavier) ----
  // The keys ClavierEdit keeps: backspace, character 12, '%', ''', '+', ',',
  // '-', '.', the digits, 'E' and 'e' (Enter validates, everything else is dropped).
  static bool ClavierEditAccepte(char32_t key);
  // Enter in ClavierEdit or "ValideClavierBtn": the abscissa typed, read with
  // "," or "."; an abscissa outside the axis range widens it once the user
  // confirms. True when a point was attempted (EnregistrePointClavier), false
  // when the entry was refused ("Nombre mal écrit", or a range not confirmed):
  // the text stays in the field.
  bool ClavierEditValide(const Text& texte);
  // Records the channels' current values at abscissa valeurClavier when every
  // channel has one, and empties the field; the abscissa cursor moves in any
  // case, and an entry not recorded stays in the field. Keyboard points are
  // not written to the journal.
  void EnregistrePointClavier();

  // ---- Time base ----
  void AfficheBaseTemps();
  void AjusteBaseTemps();
  void DeltatSEChange(int valeur);  // the user changed the period spin edit (s)
  // The keys DureeEdit accepts.
  static bool DureeEditAccepte(char32_t key);
  // Enter in DureeEdit or leaving it: the duration typed as a time. An
  // unreadable text is refused (message shown) and DureeMesure is kept.
  Outcome DureeEditValide(const Text& texte);
  void DureeSBUp();
  void DureeSBDown();

  // ---- Fields of the main window (read and written by its dialogs) ----
  std::array<Tappareil*, SampleStore::maxVoies> AppareilAcq{};  // not owned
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
  bool dataSaved = true;           // no point recorded since the last save
  std::int32_t NbrePointsSauves = 0;  // points already in the journal
  bool AppelCurvalis = false;      // send the data when the run ends
  double valeurClavier = 0;        // last abscissa typed (keyboard mode)
  bool SimulationWTW = false;      // the channel being bound is a WTW 3310
  bool TraceActif = true;          // trace and log files of the ports (mode dialog)
  int indexFichierTrace = 0;       // 0..16
  WtwReplay wtw;                   // LigneWTW, CaracWTW

 private:
  Tappareil& appareil(indiceVoie i) const { return *AppareilAcq[static_cast<std::size_t>(i)]; }
  std::span<Tappareil* const> voies() const;
  void setCommand(MainCommand command, bool enabled);
  void setPollingInterval(int milliseconds);
  void createPorts();
  Text traceBase(int n) const;
  void configurePort(SerialPort& port, const Tappareil& a);

  // InitAttente's steps
  void AfficheVoies();
  void bindChannels();
  void clearPoints();
  bool titrationPossible();
  void etatInitial();
  void prepareAbscissa();
  void prepareMasterAbscissa();
  void setChannelRanges();
  void PrepareGrille();

  // Reception and the cycle
  bool channelOfPort(SerialPort* CP, indiceVoie& voie) const;
  void appendReceived(Tappareil& a, const ByteString& bytes) const;
  bool replyComplete(const Tappareil& a) const;
  void readValue(Tappareil& a);
  void afficheValeur(const Tappareil& a) const;
  bool checkRange(indiceVoie c);
  void readOutOfTurn(indiceVoie r);
  void handOnSharedReply(const ByteString& copie);
  void endOfCycle();
  bool updateStability();
  void sendRequest(Tappareil& a);
  void keepAfterRecord(Tappareil& a) const;

  // EnregistrePoint's steps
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
  void titrationCycle(bool toutesStables);
  void showBuretteVolume();

  AcquisitionView& view_;
  SampleStore& store_;
  PortSystem& ports_;
  Clock& clock_;
  EventPump& pump_;
  VendorChannels* vendor_;
  TburetteRS232* burette_;
  MeasurementJournal journal_;
  std::unique_ptr<Timer> timer_;
  std::unique_ptr<Timer> timerWTW1_;
  std::unique_ptr<Timer> timerWTW2_;
  std::array<std::unique_ptr<SerialPort>, kPortCount + 1> voieSerieCin_;  // index 0 unused
  std::array<bool, kMainCommandCount> enabled_{};
  std::array<bool, SampleStore::maxVoies> stabiliteVisible_{};
  int gridRows_ = 16;
  bool journalErrorShown_ = false;  // the journal's write error was shown in this run
  bool rangeQuestionOpen_ = false;  // an out-of-range question is on screen
};

}  // namespace acq
