// The engine's facade: its parts made and wired together, the state and what
// follows from it (SetEtat), the (re)initialisation of the channels
// (InitAttente), the run commands, the time base shown, and the pause
// around dialogs.
#include "acquisition/AcquisitionEngine.h"
#include "platform/Translate.h"

namespace acq {

AcquisitionEngine::AcquisitionEngine(const EngineServices& s, const EngineSettings& settings)
    : view_(s.view),
      store_(s.store),
      ports_(s.ports, settings.indexFichierTrace),
      channels_(s.store),
      pollingTimer_(s.timers),
      replay_(s.timers, [this](const ByteString& chunk) { polling_.replayedBytes(chunk); }),
      polling_({channels_, *this, s.view, s.store, ports_, replay_, s.clock, s.timers, s.vendor},
               {[this](bool toutesStables) { cycleEnded(toutesStables); }, [this] { masterMessageRead(); }}),
      recorder_({channels_, timeBase_, *this, s.view, s.store, s.clock}, settings.journalPath,
                settings.keptRunsFolder),
      titration_({channels_, *this, recorder_, pollingTimer_, ports_, replay_, s.view, s.store, s.clock, s.pump,
                  s.timers, s.burette}),
      keptRunsFolder_(settings.keptRunsFolder) {
  pollingTimer_.setOnTick([this] { tick(); });
}

// The parts end in the reverse order of their making: the burette's hold,
// the replay's timers, the polling timer, then the channels' leases before
// the pool closes the ports.
AcquisitionEngine::~AcquisitionEngine() { pollingTimer_.setRunning(false); }

void AcquisitionEngine::setMode(const ModeSettings& settings) {
  ModeAcq = settings.ModeAcq;
  CodeBeep = settings.CodeBeep;
}

void AcquisitionEngine::setCommand(MainCommand command, bool enabled) {
  enabled_[static_cast<std::size_t>(command)] = enabled;
  view_.setCommandEnabled(command, enabled);
}

// ---- State ----

void AcquisitionEngine::setState(TEtatAcquisition E) {
  const bool finDosage = E == eaTerminee && EtatAcq == eaEnCours && ModeAcq == maBuretteRS232;
  EtatAcq = E;
  if (E == eaTerminee) recorder_.runEnded();
  if (finDosage) titration_.ended();
  enableCommands(E);
  view_.setTimePanelVisible(ModeAcq == maTemps);
  pollingTimer_.setInterval(timeBase_.pollingInterval(E, ModeAcq));
  pollingTimer_.setRunning(NbreVoies() > 0 && E != eaNone && ModeAcq != maAppareilMaitre);
  polling_.clearNoReply();
  if (E == eaClavier) {
    view_.clearKeyboardEntry();
    view_.setKeyboardGroup(ModeAcq == maClavier, coreTr("AcquisitionEngine", "Clavier=") + store_.mondeX.Nom + "/" + store_.mondeX.Unite);
  }
  view_.etatChanged(E);
}

void AcquisitionEngine::enableCommands(TEtatAcquisition E) {
  const int N = store_.NbrePoints;
  if (E == eaEnCours || E == eaNone) setCommand(MainCommand::EnregistreBtn, false);
  if (E == eaAttente || E == eaIncrement || E == eaClavier) setCommand(MainCommand::EnregistreBtn, NbreVoies() > 0);
  if (E == eaTerminee) {
    if (ModeAcq == maTemps) setCommand(MainCommand::EnregistreBtn, N == 0);
    if (ModeAcq == maAppareilMaitre || ModeAcq == maBuretteRS232) setCommand(MainCommand::EnregistreBtn, false);
  }
  setCommand(MainCommand::ResetBtn, (E == eaTerminee || E == eaIncrement || E == eaClavier) && N > 0);
  setCommand(MainCommand::StopBtn, E == eaEnCours);
  setCommand(MainCommand::RepereBtn, E == eaEnCours || E == eaIncrement || E == eaClavier);
  setCommand(MainCommand::FileSaveItem, N > 2);
  setCommand(MainCommand::CurSaveBtn, N > 2);
  setCommand(MainCommand::UndoBtn, false);
}

// The state in which the channels wait for the user, by mode.
TEtatAcquisition AcquisitionEngine::readyState() const {
  if (ModeAcq == maIncrement) return eaIncrement;
  if (ModeAcq == maClavier) return eaClavier;
  return eaAttente;
}

void AcquisitionEngine::prepare() {
  pollingTimer_.setRunning(false);
  if (ModeAcq == maBuretteRS232 && !titration_.possible()) ModeAcq = maTemps;
  setCommand(MainCommand::PleinEcranBtn, NbreVoies() > 0);
  view_.setCommandVisible(MainCommand::BuretteBtn, ModeAcq == maBuretteRS232);
  EtatAcq = eaNone;
  channels_.setMasterArrival(0);
  polling_.bindChannels();
  ports_.setTrace(ports_.trace());
  view_.setKeyboardGroup(ModeAcq == maClavier, coreTr("AcquisitionEngine", "Clavier : ") + store_.mondeX.Nom);
  recorder_.clearPoints();
  if (ModeAcq == maBuretteRS232 && !titration_.bindBurette()) {
    view_.showMessage(coreTr("AcquisitionEngine", "Problème voie série Burette"));
    ModeAcq = maTemps;
    view_.setCommandVisible(MainCommand::BuretteBtn, false);
  }
  view_.setModeImage(ModeAcq);
  recorder_.prepareAbscissa();
  if (ModeAcq == maBuretteRS232) titration_.prepareAbscissa();
  for (int i = 0; i < NbreVoies(); ++i) channels_.applyRange(i);
  // The ports are asked side by side: the slowest one sets the shortest
  // period; the period box offers what a scan can run at (whole seconds
  // from 1 s up).
  timeBase_.setMinimumForDelays(channels_.slowestPort().delayMs);
  if (pollingTimer_.interval() < timeBase_.wholeSecondMinimum())
    pollingTimer_.setInterval(timeBase_.wholeSecondMinimum());
  view_.setPeriodMinimumMs(timeBase_.floorFor(timeBase_.shortestMs()));
  if (ModeAcq == maBuretteRS232) titration_.capThresholds();
  view_.setProgressText("");
  view_.clearMarkers();
  view_.setJoinPoints(ModeAcq == maTemps || ModeAcq == maAppareilMaitre || ModeAcq == maBuretteRS232);
  view_.repaintPlot();
  etatInitial();
  recorder_.prepareGrid();
  showTimeBase();
}

// None without a channel; a titration waits for "Acquérir" once its burette
// answers, and falls back to a time scan when it does not.
void AcquisitionEngine::etatInitial() {
  if (NbreVoies() == 0) return setState(eaNone);
  if (ModeAcq == maBuretteRS232) {
    if (titration_.prepare()) return;
    abandonTitration();
  }
  setState(readyState());
}

// The burette cannot be used: the channels are acquired in a time scan.
void AcquisitionEngine::abandonTitration() {
  ModeAcq = maTemps;
  view_.setCommandVisible(MainCommand::BuretteBtn, false);
  view_.setModeImage(ModeAcq);
  recorder_.prepareAbscissa();
  view_.repaintPlot();
}

// The recovered devices have no port: the channels' leases end, and the
// polling timer stays stopped while the run stands ended.
void AcquisitionEngine::showRecoveredRun(std::span<Tappareil* const> devices) {
  pollingTimer_.setRunning(false);
  channels_.releasePorts();
  const int points = store_.NbrePoints;
  channels_.setDevices(devices);
  for (int i = 0; i < NbreVoies(); ++i) channels_.applyRange(i);
  recorder_.showStoredPoints();
  EtatAcq = eaTerminee;
  enableCommands(eaTerminee);
  setCommand(MainCommand::EnregistreBtn, false);
  view_.setProgressText(std::to_string(points));
  view_.repaintPlot();
  view_.etatChanged(eaTerminee);
}

void AcquisitionEngine::suspend() {
  sauveTimer = pollingTimer_.running();
  sauveEtat = EtatAcq;
  pollingTimer_.setRunning(false);
  EtatAcq = eaNone;
}

void AcquisitionEngine::resume() {
  pollingTimer_.setRunning(sauveTimer);
  EtatAcq = sauveEtat;
}

void AcquisitionEngine::releaseChannels() {
  pollingTimer_.setRunning(false);
  channels_.releasePorts();
  if (ModeAcq == maBuretteRS232) titration_.release();
}

// ---- Run control ----

void AcquisitionEngine::start() {
  // A new run writes the journal again from its header; each press of the
  // space-bar mode adds its point to the run going on.
  if (!(ModeAcq == maIncrement && EtatAcq == eaIncrement)) recorder_.restartJournal();
  recorder_.beginRun();
  switch (ModeAcq) {
    case maTemps:
      startTimeScan();
      break;
    case maIncrement:
      if (EtatAcq == eaAttente)
        setState(eaIncrement);
      else if (EtatAcq == eaIncrement)
        recorder_.recordPoint();
      break;
    case maAppareilMaitre:
      recorder_.recordPoint();  // the current values are point 0
      setState(eaEnCours);
      break;
    case maClavier:
      setState(eaClavier);
      break;
    case maBuretteRS232:
      titration_.start();
      break;
  }
}

// A scan has its point at 0 s from a cycle asked at its start. Started while
// the instruments still answer a cycle, it waits for that cycle to end (or
// to time out at a tick of the waiting period): its replies belong to the
// cycle before the run, and a fresh one asked at once would have them taken
// for its own.
void AcquisitionEngine::startTimeScan() {
  const int attente = pollingTimer_.interval();
  recorder_.beginTimeScan();
  setState(eaEnCours);
  view_.setGridTopRow(2);
  scanStartPending_ = polling_.inFlight();
  if (scanStartPending_)
    pollingTimer_.setInterval(attente);
  else
    anchorTimeScan();
}

// The ticks of the run count from its start: a timer already running at the
// same period while the channels waited is started again, else every point
// would be taken up to half a period off the time it is recorded at.
void AcquisitionEngine::anchorTimeScan() {
  scanStartPending_ = false;
  recorder_.beginRun();
  pollingTimer_.setInterval(timeBase_.pollingInterval(EtatAcq, ModeAcq));
  pollingTimer_.restart();
  tick();
  replay_.backToFirstLine();
}

void AcquisitionEngine::keyTyped(char32_t key) {
  if (key == U' ' && commandEnabled(MainCommand::EnregistreBtn)) start();
}

void AcquisitionEngine::recordPoint() {
  if (ModeAcq == maBuretteRS232)
    titration_.recordPoint();
  else
    recorder_.recordPoint();
}

void AcquisitionEngine::stop() {
  if (ModeAcq == maBuretteRS232 && EtatAcq == eaEnCours) pollingTimer_.setRunning(NbreVoies() > 0);
  if (store_.NbrePoints > 2)
    setState(eaTerminee);
  else
    reset();
}

void AcquisitionEngine::reset() {
  if (!recorder_.clear()) return;
  if (ModeAcq == maBuretteRS232 && titration_.burette() != nullptr)
    titration_.prepare();
  else
    setState(readyState());
  view_.setProgressText("");
}

// A polling cycle ended: during a run, a point (or a titration's step).
// A time scan whose point is a period overdue waits for a channel: said
// before the new cycle starts.
void AcquisitionEngine::tick() {
  if (scanStartPending()) {
    anchorTimeScan();  // the cycle in flight at the start timed out
    return;
  }
  if (EtatAcq == eaEnCours && ModeAcq == maTemps) recorder_.sayPausedWhenLate(polling_.polledChannel());
  polling_.tick();
}

// The cycle in flight when a scan was started gives no point: the scan
// starts now.
void AcquisitionEngine::cycleEnded(bool toutesStables) {
  if (EtatAcq != eaEnCours) return;
  if (scanStartPending()) {
    anchorTimeScan();
    return;
  }
  if (ModeAcq == maBuretteRS232)
    titration_.cycleEnded(toutesStables);
  else
    recorder_.cycleEnded();
}

// A master device's message: during a run, a point and its sound.
void AcquisitionEngine::masterMessageRead() {
  if (EtatAcq != eaEnCours) return;
  recorder_.recordPoint();
  if (CodeBeep >= 1 && CodeBeep <= static_cast<std::int32_t>(CodesBip.size()))
    view_.beep(CodesBip[static_cast<std::size_t>(CodeBeep - 1)]);
}

// ---- Time base ----

void AcquisitionEngine::showTimeBase() {
  timeBase_.setPointsMax(store_.limite());
  timeBase_.show(view_);
  // A time scan's points are a period apart; more than one and a half periods
  // means at least one point could not be taken: the curve leaves a gap.
  store_.ecartMaxJoint = ModeAcq == maTemps ? 1.5 * timeBase_.periodSeconds() : 0;
  if (ModeAcq == maTemps) {
    recorder_.setAbscissaMaximum(timeBase_.duration());
    pollingTimer_.setInterval(timeBase_.scanInterval(EtatAcq == eaEnCours));
  }
  view_.repaintPlot();
}

void AcquisitionEngine::adjustTimeBase() {
  timeBase_.setPointsMax(store_.limite());
  timeBase_.adjust();
  showTimeBase();
}

void AcquisitionEngine::setPeriodMs(int ms) {
  timeBase_.setPointsMax(store_.limite());
  timeBase_.setPeriodMs(ms);
  showTimeBase();
}

Outcome AcquisitionEngine::enterDuration(const Text& texte) {
  Outcome r = timeBase_.enterDuration(texte);
  if (!r) {
    view_.showMessage(r.message);
    return r;
  }
  showTimeBase();
  return r;
}

void AcquisitionEngine::lengthenDuration() {
  timeBase_.setPointsMax(store_.limite());
  if (timeBase_.lengthen(EtatAcq == eaEnCours)) recorder_.halveWhenMoreThan(timeBase_.pointsMax() / 2);
  showTimeBase();
}

void AcquisitionEngine::shortenDuration() {
  timeBase_.setPointsMax(store_.limite());
  timeBase_.shorten();
  showTimeBase();
}

}  // namespace acq
