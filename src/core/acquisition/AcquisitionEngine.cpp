// The engine's life, its state and the (re)binding of the channels: the port
// pool, SetEtat, InitAttente, the binding of a device to its port, and the
// pause around dialogs.
#include "acquisition/AcquisitionEngine.h"

#include "instruments/DeviceCatalogue.h"
#include "instruments/DeviceTestLog.h"

#include <algorithm>
#include <limits>
#include <string>

namespace acq {

namespace {

constexpr std::size_t kTraceSize = kTraceFileSize;
constexpr std::size_t kLogSize = kLogFileSize;

std::size_t index(MainCommand c) { return static_cast<std::size_t>(c); }

}  // namespace

AcquisitionEngine::AcquisitionEngine(const EngineServices& services, const EngineSettings& settings)
    : indexFichierTrace(settings.indexFichierTrace),
      view_(services.view),
      store_(services.store),
      ports_(services.ports),
      clock_(services.clock),
      pump_(services.pump),
      vendor_(services.vendor),
      burette_(services.burette),
      journal_(settings.journalPath),
      timer_(services.timers.createTimer()),
      timerWTW1_(services.timers.createTimer()),
      timerWTW2_(services.timers.createTimer()) {
  InstantDebut = clock_.now();
  timer_->setInterval(5000);
  timerWTW1_->setInterval(2000);
  timerWTW2_->setInterval(20);
  timer_->setOnTimer([this] { TimerTimer(); });
  timerWTW1_->setOnTimer([this] { TimerWTW1Timer(); });
  timerWTW2_->setOnTimer([this] { TimerWTW2Timer(); });
  createPorts();
  if (burette_ != nullptr) burette_->setTemps(clock_, pump_);
}

AcquisitionEngine::~AcquisitionEngine() {
  timer_->setEnabled(false);
  timerWTW1_->setEnabled(false);
  timerWTW2_->setEnabled(false);
  for (auto& port : voieSerieCin_) {
    if (!port) continue;
    port->setOnTriggerAvail({});
    try {
      if (port->isOpen()) port->close();
    } catch (const SerialPortError&) {
      // The port is going away with the engine; nothing more can be done.
    }
  }
}

// "rs232-" + n + "-" + the letter of this run: the trace and log file names of COMn.
Text AcquisitionEngine::traceBase(int n) const {
  return traceFileBase(n, indexFichierTrace);
}

void AcquisitionEngine::createPorts() {
  for (int n = 1; n <= kPortCount; ++n) {
    auto port = ports_.createPort(n);
    const Text base = traceBase(n);
    port->setTracing(false, base + ".trc", kTraceSize);
    port->setLogging(false, base + ".log", kLogSize);
    SerialPort* p = port.get();
    port->setOnTriggerAvail([this, p](std::size_t count) { TriggerAvail(p, count); });
    voieSerieCin_[static_cast<std::size_t>(n)] = std::move(port);
  }
}

SerialPort* AcquisitionEngine::voieSerieCin(int n) const {
  if (n < 1 || n > kPortCount) return nullptr;
  return voieSerieCin_[static_cast<std::size_t>(n)].get();
}

void AcquisitionEngine::setVoies(std::span<Tappareil* const> appareils) {
  AppareilAcq.fill(nullptr);
  std::size_t n = 0;
  for (Tappareil* a : appareils)
    if (a && n < AppareilAcq.size()) AppareilAcq[n++] = a;
  store_.NbreVoies = static_cast<std::int32_t>(n);
}

std::span<Tappareil* const> AcquisitionEngine::voies() const {
  return {AppareilAcq.data(), static_cast<std::size_t>(NbreVoies())};
}

bool AcquisitionEngine::commandEnabled(MainCommand command) const { return enabled_[index(command)]; }

void AcquisitionEngine::setCommand(MainCommand command, bool enabled) {
  enabled_[index(command)] = enabled;
  view_.setCommandEnabled(command, enabled);
}

// A new interval restarts a running timer, so that it applies at once.
void AcquisitionEngine::setPollingInterval(int milliseconds) {
  if (timer_->interval() == milliseconds) return;
  timer_->setInterval(milliseconds);
  if (timer_->enabled()) {
    timer_->setEnabled(false);
    timer_->setEnabled(true);
  }
}

void AcquisitionEngine::SetEtat(TEtatAcquisition E) {
  EtatAcq = E;
  const int N = store_.NbrePoints;
  const bool avecVoies = NbreVoies() > 0;
  if (E == eaEnCours || E == eaNone) setCommand(MainCommand::EnregistreBtn, false);
  if (E == eaAttente || E == eaIncrement || E == eaClavier) setCommand(MainCommand::EnregistreBtn, avecVoies);
  if (E == eaTerminee) {
    writeJournal(true);
    if (ModeAcq == maTemps) setCommand(MainCommand::EnregistreBtn, N == 0);
    if (ModeAcq == maAppareilMaitre || ModeAcq == maBuretteRS232)
      setCommand(MainCommand::EnregistreBtn, false);
  }
  setCommand(MainCommand::ResetBtn, (E == eaTerminee || E == eaIncrement || E == eaClavier) && N > 0);
  setCommand(MainCommand::StopBtn, E == eaEnCours);
  setCommand(MainCommand::RepereBtn, E == eaEnCours || E == eaIncrement || E == eaClavier);
  setCommand(MainCommand::FileSaveItem, N > 2);
  setCommand(MainCommand::CurSaveBtn, N > 2);
  setCommand(MainCommand::UndoBtn, false);
  view_.setTimePanelVisible(ModeAcq == maTemps);

  int interval = DeltatMin * 1000;
  if (E == eaEnCours) {
    interval = ModeAcq == maAppareilMaitre ? 1000 : ModeAcq == maBuretteRS232 ? 500 : DeltatMesure * 1000;
    interval = std::max(interval, DeltatMin * 1000);
  }
  setPollingInterval(std::max(interval, 1));
  timer_->setEnabled(avecVoies && E != eaNone && ModeAcq != maAppareilMaitre);
  Reponse = true;
  if (E == eaClavier) {
    view_.clearKeyboardEntry();
    view_.setKeyboardGroup(ModeAcq == maClavier,
                           "Clavier=" + store_.mondeX.Nom + "/" + store_.mondeX.Unite);
  }
  view_.etatChanged(E);
}

void AcquisitionEngine::InitAttente() {
  timer_->setEnabled(false);
  titrationPossible();
  setCommand(MainCommand::PleinEcranBtn, NbreVoies() > 0);
  view_.setCommandVisible(MainCommand::BuretteBtn, ModeAcq == maBuretteRS232);
  EtatAcq = eaNone;
  dateReception = 0;
  AfficheVoies();
  bindChannels();
  for (int n = 1; n <= kPortCount; ++n) {
    SerialPort& port = *voieSerieCin_[static_cast<std::size_t>(n)];
    if (!TraceActif || !port.isOpen()) continue;
    const Text base = traceBase(n);
    port.setTracing(true, base + ".trc", kTraceSize);
    port.setLogging(true, base + ".log", kLogSize);
  }
  view_.setKeyboardGroup(ModeAcq == maClavier, "Clavier : " + store_.mondeX.Nom);
  clearPoints();
  if (ModeAcq == maBuretteRS232 && !bindBurette()) {
    view_.showMessage("Problème voie série Burette");
    ModeAcq = maTemps;
    view_.setCommandVisible(MainCommand::BuretteBtn, false);
  }
  view_.setModeImage(ModeAcq);
  prepareAbscissa();
  setChannelRanges();
  if (ModeAcq == maBuretteRS232) capBuretteThresholds();
  view_.setProgressText("");
  view_.clearMarkers();
  view_.setJoinPoints(ModeAcq == maTemps || ModeAcq == maAppareilMaitre || ModeAcq == maBuretteRS232);
  view_.repaintPlot();
  etatInitial();
  PrepareGrille();
  AfficheBaseTemps();
}

// The state in which the channels wait for the user: none without a channel;
// a titration waits for "Acquérir" once its burette answers, and falls back to
// a time scan when it does not.
void AcquisitionEngine::etatInitial() {
  if (NbreVoies() == 0) return SetEtat(eaNone);
  if (ModeAcq == maBuretteRS232) {
    if (PrepareBurette()) return;
    abandonTitration();
  }
  if (ModeAcq == maIncrement)
    SetEtat(eaIncrement);
  else if (ModeAcq == maClavier)
    SetEtat(eaClavier);
  else
    SetEtat(eaAttente);
}

void AcquisitionEngine::AfficheVoies() {
  for (int i = 0; i < SampleStore::maxVoies; ++i) {
    const bool utilise = i < NbreVoies();
    view_.setChannelPanelVisible(i, utilise);
    stabiliteVisible_[static_cast<std::size_t>(i)] = false;
    if (!utilise) continue;
    Tappareil& a = appareil(i);
    a.LabelApp = view_.valueLabel(i);
    a.GroupBoxApp = view_.channelPanel(i);
    a.StableApp = view_.stabilityIndicator(i);
  }
}

void AcquisitionEngine::bindChannels() {
  bool avecSysam = false;
  for (int i = 0; i < NbreVoies(); ++i) {
    Tappareil& a = appareil(i);
    SimulationWTW = a.NomAppareil.find("WTW 3310") != Text::npos;
    if (a.isOrigalys) {
      a.VoieSerieOK = vendor_ && vendor_->meterConnected(a);
    } else if (a.isSysam) {
      a.VoieSerieOK = vendor_ && vendor_->sysamPresent();
      avecSysam = true;
    } else {
      a.VoieSerieOK = setVoieSerieApp(a);
    }
    view_.setStabilityIndicatorVisible(i, true);
    stabiliteVisible_[static_cast<std::size_t>(i)] = true;
    if (!a.VoieSerieOK) SetEtat(eaNone);
    if (a.GroupBoxApp) a.GroupBoxApp->setCaption(a.NomAppareil);
    if (a.LabelApp) a.LabelApp->setText("");
    a.ChaineLue.clear();
    // No value until the instrument has given one: a value left from before
    // (or the 0 of a new device) must never be recorded as a measurement.
    a.ValeurCourante = std::numeric_limits<double>::quiet_NaN();
    // Channels on the same port answer one after the other: each waits for
    // the replies of the channels before it.
    int attente = 0;
    for (int j = 0; j < i; ++j)
      if (appareil(j).ComNumber == a.ComNumber) attente += appareil(j).Delai;
    a.Attente = static_cast<std::uint16_t>(std::min(attente, 65535));
  }
  if (avecSysam && vendor_) vendor_->initSysam(voies());
}

void AcquisitionEngine::clearPoints() {
  store_.clear();
  view_.clearMarkers();
  view_.clearGridRows(2);
  NbrePointsSauves = 0;
  journalErrorShown_ = false;
  view_.setStatusText(1, "");
}

void AcquisitionEngine::prepareAbscissa() {
  Tmonde& x = store_.mondeX;
  auto tempsAbscisse = [&] {
    x.Nom = "t";
    x.Unite = "s";
    x.Signif = "temps";
    x.maxi = DureeMesure;
    store_.presetAbscissa(0, DeltatMesure);
  };
  if (ModeAcq == maTemps) tempsAbscisse();
  if (ModeAcq == maIncrement) {
    store_.presetAbscissa(0, 1);
    x.Nom = "num";
    x.Unite.clear();
    x.Signif = "index";
    x.maxi = 16;
  }
  if (ModeAcq == maAppareilMaitre) {
    if (store_.AbscisseMaitre == amTemps)
      tempsAbscisse();
    else
      prepareMasterAbscissa();
  }
  // The keyboard abscissa keeps the range the mode dialog or the
  // configuration file gave it, its minimum included.
  if (ModeAcq == maBuretteRS232) prepareTitrationAbscissa();
  if (ModeAcq == maClavier)
    view_.setStatusText(1, "Pour enregistrer la valeur entrée au clavier, valider par la touche entrée");
  else
    x.mini = 0;
}

// Master-device mode: the master is the first channel that sends on its own.
void AcquisitionEngine::prepareMasterAbscissa() {
  for (int i = 0; i < NbreVoies(); ++i) {
    if (appareil(i).EnvoiDirect) {
      store_.voieMaitre = i;
      break;
    }
  }
  if (store_.voieMaitre < 0 || store_.voieMaitre >= std::max(NbreVoies(), 1)) store_.voieMaitre = 0;
  Tmonde& x = store_.mondeX;
  if (store_.AbscisseMaitre == amIndex) {
    store_.presetAbscissa(1, 1);
    x.Nom = "num";
    x.Unite.clear();
    x.Signif = "index";
    x.maxi = 16;
  } else if (NbreVoies() > 0) {
    const Tappareil& maitre = appareil(store_.voieMaitre);
    x.Nom = maitre.SymboleGrandeur;
    x.Unite = maitre.UniteGrandeur;
    x.Signif = maitre.nomGrandeur;
    x.maxi = maitre.ValMaxi;
  }
}

void AcquisitionEngine::setChannelRanges() {
  int delais = 0;
  for (int i = 0; i < NbreVoies(); ++i) {
    delais += appareil(i).Delai;
    store_.mondeY[static_cast<std::size_t>(i)].SetMinMax(appareil(i).ValMini, appareil(i).ValMaxi);
  }
  DeltatMin = static_cast<std::uint16_t>(std::min(delais / 1000 + 1, 65535));
  if (timer_->interval() < DeltatMin * 1000) setPollingInterval(DeltatMin * 1000);
  view_.setPeriodMinimum(DeltatMin);
}

void AcquisitionEngine::PrepareGrille() {
  view_.setGridColumnCount(NbreVoies() + 1);
  view_.setGridCell(0, 0, store_.mondeX.Nom);
  view_.setGridCell(0, 1, store_.mondeX.Unite);
  for (int i = 0; i < NbreVoies(); ++i) {
    view_.setGridCell(i + 1, 0, appareil(i).SymboleGrandeur);
    view_.setGridCell(i + 1, 1, appareil(i).UniteGrandeur);
  }
  view_.setGridTopRow(2);
}

void AcquisitionEngine::configurePort(SerialPort& port, const Tappareil& a) {
  port.setBaud(a.Baud);
  port.setDataBits(a.DataBits);
  port.setStopBits(a.StopBits);
  port.setParity(static_cast<Parity>(a.Parite));
  port.setFlowControl(a.RTSCTS, a.XonXoff);
}

bool AcquisitionEngine::setVoieSerieApp(Tappareil& Appareil) {
  Tappareil& a = Appareil;
  timerWTW1_->setEnabled(SimulationWTW && a.EnvoiDirect);
  if (SimulationWTW) {
    a.VoieSerie = nullptr;  // the replay hands its bytes to the channel without a port
    return true;
  }
  auto existe = [this](int n) { return n >= 1 && n <= kPortCount && VoieSerieExiste(ports_, n); };
  if (!existe(a.ComNumber)) {
    int n = 1;
    while (n <= kPortCount && !existe(n)) ++n;
    if (n > kPortCount) {
      a.VoieSerie = nullptr;
      return false;
    }
    a.ComNumber = static_cast<std::uint16_t>(n);
  }
  SerialPort& port = *voieSerieCin_[a.ComNumber];
  a.VoieSerie = &port;
  try {
    SerialPort* p = &port;
    port.setOnTriggerAvail([this, p](std::size_t count) { TriggerAvail(p, count); });
    configurePort(port, a);
    if (!port.isOpen()) port.open();
    const Text base = traceBase(a.ComNumber);
    port.setTracing(TraceActif, base + ".trc", kTraceSize);
    port.setLogging(TraceActif, base + ".log", kLogSize);
    if (a.InitialisationAfaire) {
      port.putString(a.ChaineInit);
      a.InitialisationAfaire = false;
    }
    return true;
  } catch (const SerialPortError&) {
    a.VoieSerie = nullptr;
    return false;
  }
}

void AcquisitionEngine::SuspendAcquisition() {
  sauveTimer = timer_->enabled();
  sauveEtat = EtatAcq;
  timer_->setEnabled(false);
  EtatAcq = eaNone;
}

void AcquisitionEngine::RepriseAcquisition() {
  timer_->setEnabled(sauveTimer);
  EtatAcq = sauveEtat;
}

void AcquisitionEngine::AppliqueTrace(bool actif) {
  TraceActif = actif;
  for (int n = 1; n <= kPortCount; ++n) {
    SerialPort& port = *voieSerieCin_[static_cast<std::size_t>(n)];
    if (!port.isOpen()) continue;
    const Text base = traceBase(n);
    port.setTracing(actif, base + ".trc", kTraceSize);
    port.setLogging(actif, base + ".log", kLogSize);
  }
}

void AcquisitionEngine::LibereVoies() {
  timer_->setEnabled(false);
  for (Tappareil* a : voies()) {
    SerialPort* port = a->VoieSerie;
    if (port == nullptr || !port->isOpen()) continue;
    try {
      if (a->DeblocageAfaire) port->putString(a->ChaineFin);
      a->DeblocageAfaire = false;
    } catch (const SerialPortError&) {
      // The instrument is gone: nothing to release.
    }
    const Text base = traceBase(port->comNumber());
    port->setTracing(false, base + ".trc", kTraceSize);
    port->setLogging(false, base + ".log", kLogSize);
    port->close();
  }
  if (ModeAcq == maBuretteRS232 && burette_ != nullptr && burette_->VoieSerie != nullptr) {
    SerialPort* port = burette_->VoieSerie;
    const Text base = traceBase(port->comNumber());
    port->setTracing(false, base + ".trc", kTraceSize);
    port->setLogging(false, base + ".log", kLogSize);
    if (port->isOpen()) port->close();
    burette_->initialisee = false;
  }
}

}  // namespace acq
