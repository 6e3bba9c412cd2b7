// The engine's life, its state and the (re)binding of the channels: the port
// pool, SetEtat, InitAttente, the binding of a device to its port, and the
// pause around dialogs.
#include "acquisition/AcquisitionEngine.h"

#include "instruments/DeviceCatalogue.h"
#include "platform/FormatSettings.h"

#include <algorithm>
#include <limits>
#include <string>

namespace acq {

namespace {

std::size_t index(MainCommand c) { return static_cast<std::size_t>(c); }

}  // namespace

AcquisitionEngine::AcquisitionEngine(const EngineServices& services, const EngineSettings& settings)
    : view_(services.view),
      store_(services.store),
      clock_(services.clock),
      pump_(services.pump),
      vendor_(services.vendor),
      burette_(services.burette),
      journal_(settings.journalPath),
      timer_(services.timers.createTimer()),
      timerWTW1_(services.timers.createTimer()),
      timerWTW2_(services.timers.createTimer()),
      ports_(services.ports, settings.indexFichierTrace) {
  InstantDebut = clock_.now();
  timer_->setInterval(5000);
  timerWTW1_->setInterval(2000);
  timerWTW2_->setInterval(20);
  timer_->setOnTimer([this] { tick(); });
  timerWTW1_->setOnTimer([this] { replayStart(); });
  timerWTW2_->setOnTimer([this] { replayChunk(); });
  if (burette_ != nullptr) burette_->setTemps(clock_, pump_, services.timers);
}

AcquisitionEngine::~AcquisitionEngine() {
  timer_->setEnabled(false);
  timerWTW1_->setEnabled(false);
  timerWTW2_->setEnabled(false);
  // The burette outlives the engine: its hold on the pool ends here, and it
  // tells the engine no more of its deliveries.
  if (burette_ != nullptr) {
    burette_->oublieTemps();
    burette_->unbind();
  }
  for (ChannelState& e : etats_) e.VoieSerie.release();
}

void AcquisitionEngine::setChannels(std::span<Tappareil* const> devices) {
  AppareilAcq.fill(nullptr);
  std::size_t n = 0;
  for (Tappareil* a : devices)
    if (a && n < AppareilAcq.size()) AppareilAcq[n++] = a;
  store_.NbreVoies = static_cast<std::int32_t>(n);
}

std::span<Tappareil* const> AcquisitionEngine::channels() const {
  return {AppareilAcq.data(), static_cast<std::size_t>(NbreVoies())};
}

Tappareil* AcquisitionEngine::device(indiceVoie i) const {
  return i >= 0 && i < NbreVoies() ? AppareilAcq[static_cast<std::size_t>(i)] : nullptr;
}

void AcquisitionEngine::setMode(const ModeSettings& settings) {
  ModeAcq = settings.ModeAcq;
  CodeBeep = settings.CodeBeep;
}

void AcquisitionEngine::setTimeBase(const TimeBaseSettings& settings) {
  DeltatMesure = settings.DeltatMesure;
  DureeMesure = settings.DureeMesure;
  DeltatMin = settings.DeltatMin;
}

void AcquisitionEngine::setTrace(bool on) { ports_.setTrace(on); }

void AcquisitionEngine::setReplay(bool on) {
  SimulationWTW = on;
  if (on) wtw.restart();
}

char AcquisitionEngine::decimalSeparator() const { return formatSettings().decimalSeparator; }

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

void AcquisitionEngine::setState(TEtatAcquisition E) {
  const bool finDosage = E == eaTerminee && EtatAcq == eaEnCours && ModeAcq == maBuretteRS232 && burette_ != nullptr;
  EtatAcq = E;
  if (finDosage) titrationEnded();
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

void AcquisitionEngine::prepare() {
  timer_->setEnabled(false);
  titrationPossible();
  setCommand(MainCommand::PleinEcranBtn, NbreVoies() > 0);
  view_.setCommandVisible(MainCommand::BuretteBtn, ModeAcq == maBuretteRS232);
  EtatAcq = eaNone;
  dateReception = 0;
  AfficheVoies();
  bindChannels();
  ports_.setTrace(ports_.trace());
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
  showTimeBase();
}

// The state in which the channels wait for the user: none without a channel;
// a titration waits for "Acquérir" once its burette answers, and falls back to
// a time scan when it does not.
void AcquisitionEngine::etatInitial() {
  if (NbreVoies() == 0) return SetEtat(eaNone);
  if (ModeAcq == maBuretteRS232) {
    if (prepareBurette()) return;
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
    affichages_[static_cast<std::size_t>(i)] = {view_.channelPanel(i), view_.valueLabel(i),
                                                 view_.stabilityIndicator(i)};
  }
}

// Every channel takes its port again; the new holds are taken before the old
// ones end, so a port shared with the channels before stays open.
void AcquisitionEngine::bindChannels() {
  bool avecSysam = false;
  std::array<ChannelState, SampleStore::maxVoies> avant = std::move(etats_);
  const std::array<const Tappareil*, SampleStore::maxVoies> liesAvant = lies_;
  etats_ = {};
  lies_ = {};
  for (int i = 0; i < NbreVoies(); ++i) {
    Tappareil& a = appareil(i);
    ChannelState& e = etat(i);
    // A device bound again goes on with its reading (its stability window).
    for (std::size_t k = 0; k < avant.size(); ++k)
      if (liesAvant[k] == &a) {
        e.takeReading(std::move(avant[k]));
        break;
      }
    lies_[static_cast<std::size_t>(i)] = &a;
    SimulationWTW = a.NomAppareil.find("WTW 3310") != Text::npos;
    if (a.isOrigalys) {
      e.VoieSerieOK = vendor_ && vendor_->meterConnected(a);
    } else if (a.isSysam) {
      e.VoieSerieOK = vendor_ && vendor_->sysamPresent();
      avecSysam = true;
    } else {
      e.VoieSerieOK = bindSerial(i);
    }
    view_.setStabilityIndicatorVisible(i, true);
    stabiliteVisible_[static_cast<std::size_t>(i)] = true;
    if (!e.VoieSerieOK) SetEtat(eaNone);
    const ChannelDisplay& d = affichages_[static_cast<std::size_t>(i)];
    if (d.GroupBoxApp) d.GroupBoxApp->setCaption(a.NomAppareil);
    if (d.LabelApp) d.LabelApp->setText("");
    // No value until the instrument has given one: a value left from before
    // (or the 0 of a new device) must never be recorded as a measurement.
    e.forgetReading();
    // Channels on the same port answer one after the other: each waits for
    // the replies of the channels before it.
    int attente = 0;
    for (int j = 0; j < i; ++j)
      if (appareil(j).ComNumber == a.ComNumber) attente += appareil(j).Delai;
    e.Attente = static_cast<std::uint16_t>(std::min(attente, 65535));
  }
  if (avecSysam && vendor_) vendor_->initSysam(voies());
}

// Channel i's device on its port: its own number when that port exists, else
// the first port that exists; its line set, the port opened, and its
// initialisation string sent once. The WTW replay needs no port.
bool AcquisitionEngine::bindSerial(indiceVoie i) {
  Tappareil& a = appareil(i);
  timerWTW1_->setEnabled(SimulationWTW && a.EnvoiDirect);
  if (SimulationWTW) return true;  // the replay hands its bytes to the channel without a port
  PortLease lease = leaseFor(a, [this](int com, std::size_t count) { TriggerAvail(com, count); });
  if (!lease) return false;
  etat(i).VoieSerie = std::move(lease);
  return true;
}

PortLease AcquisitionEngine::leaseFor(Tappareil& a, std::function<void(int com, std::size_t count)> handler) {
  if (!ports_.exists(a.ComNumber)) {
    int n = 1;
    while (n <= kPortCount && !ports_.exists(n)) ++n;
    if (n > kPortCount) return ports_.lease(0, a.ligne(), {});
    a.ComNumber = static_cast<std::uint16_t>(n);
  }
  const int com = a.ComNumber;
  PortLease lease = ports_.lease(com, a.ligne(), [handler = std::move(handler), com](std::size_t count) {
    if (handler) handler(com, count);
  });
  if (lease && a.InitialisationAfaire) {
    (void)lease.send(a.ChaineInit);
    a.InitialisationAfaire = false;
  }
  return lease;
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

void AcquisitionEngine::suspend() {
  sauveTimer = timer_->enabled();
  sauveEtat = EtatAcq;
  timer_->setEnabled(false);
  EtatAcq = eaNone;
}

void AcquisitionEngine::resume() {
  timer_->setEnabled(sauveTimer);
  EtatAcq = sauveEtat;
}

void AcquisitionEngine::releaseChannels() {
  timer_->setEnabled(false);
  for (int i = 0; i < NbreVoies(); ++i) {
    Tappareil& a = appareil(i);
    ChannelState& e = etat(i);
    if (!e.VoieSerie.isOpen()) continue;
    // An instrument that is gone has nothing to release.
    if (a.DeblocageAfaire) (void)e.VoieSerie.send(a.ChaineFin);
    a.DeblocageAfaire = false;
  }
  for (ChannelState& e : etats_) e.VoieSerie.release();
  if (ModeAcq == maBuretteRS232 && burette_ != nullptr && burette_->bound()) {
    burette_->unbind();
    burette_->initialisee = false;
  }
}

}  // namespace acq
