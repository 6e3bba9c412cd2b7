// The titration mode: the burette bound to its port and initialised, filled
// at the start of a run, and each polling cycle whose channels are stable (or
// whose wait is over) recording a point at the volume delivered and pouring
// the next addition, small where the curve is steep.
#include "acquisition/AcquisitionEngine.h"

#include "instruments/DeviceCatalogue.h"

#include <cmath>
#include <limits>

namespace acq {

namespace {

constexpr const char* kProblemeVoieBurette = "Problème voie série Burette";

}  // namespace

// Without the burette object the titration cannot run: the mode is refused
// plainly and the channels are acquired in a time scan.
bool AcquisitionEngine::titrationPossible() {
  if (ModeAcq != maBuretteRS232) return true;
  if (burette_ != nullptr) return true;
  view_.showMessage(kMessageDosageIndisponible);
  ModeAcq = maTemps;
  return false;
}

// The burette's port: its own number when that port exists, else the first
// existing port that no channel uses (a port shared with an instrument would
// take that instrument's replies away). False when there is none or it does
// not open.
bool AcquisitionEngine::bindBurette() {
  TburetteRS232& b = *burette_;
  auto libre = [this](int n) {
    if (!ports_.exists(n)) return false;
    for (int i = 0; i < NbreVoies(); ++i)
      if (etat(i).VoieSerie.comNumber() == n) return false;
    return true;
  };
  if (!libre(b.ComNumber)) {
    int n = 1;
    while (n <= kPortCount && !libre(n)) ++n;
    if (n > kPortCount) {
      b.unbind();
      return false;
    }
    b.ComNumber = static_cast<std::uint16_t>(n);
  }
  SimulationWTW = false;
  timerWTW1_->setEnabled(false);
  // The burette reads its own replies: its lease has no data handler.
  PortLease lease = ports_.lease(b.ComNumber, b.ligne(), {});
  if (!lease) {
    b.unbind();
    return false;
  }
  if (b.InitialisationAfaire) {
    (void)lease.send(b.ChaineInit);
    b.InitialisationAfaire = false;
  }
  b.bind(std::move(lease));
  return true;
}

bool AcquisitionEngine::prepareBurette() {
  view_.setWaitCursor(true);
  timer_->setEnabled(false);
  TburetteRS232& b = *burette_;
  bool result = false;
  if (b.bound() && b.boundPort() == b.ComNumber && ports_.isOpen(b.ComNumber) && b.initialisee) {
    result = true;
  } else if (bindBurette()) {
    result = b.initBurette();
  } else {
    view_.showMessage(kProblemeVoieBurette);
  }
  if (!result && !b.erreurInit.empty()) view_.showMessage(b.erreurInit);
  for (Tappareil* a : voies()) a->Derive = b.ecartStable;
  b.ValeurCourante = 0;
  view_.showTitrationAnalysis({});
  timer_->setEnabled(NbreVoies() > 0);
  view_.setWaitCursor(false);
  view_.setProgressText("");
  SetEtat(eaAttente);
  return result;
}

// The volume abscissa of a titration, up to the burette's capacity.
void AcquisitionEngine::prepareTitrationAbscissa() {
  TburetteRS232& b = *burette_;
  Tmonde& x = store_.mondeX;
  x.Nom = b.SymboleGrandeur;
  x.Unite = b.UniteGrandeur;
  x.Signif = "Volume versé";
  x.maxi = b.ValMaxi;
  setCommand(MainCommand::EnregistreBtn, true);
  b.ValeurCourante = 0;
  setPollingInterval(500);
}

// The burette's thresholds never exceed a hundredth of channel 0's range.
void AcquisitionEngine::capBuretteThresholds() {
  if (NbreVoies() == 0) return;
  const Tmonde& y0 = store_.mondeY[0];
  const double q = (y0.maxi - y0.mini) / 100;
  TburetteRS232& b = *burette_;
  // Under "Dynamique" the sensitivity is the change each addition aims at.
  if (b.Dosage == DosingRule::Courbe && b.ecartSensible > q) b.ecartSensible = q;
  if (b.ecartStable > q) b.ecartStable = q;
}

// The burette cannot be used: the channels are acquired in a time scan.
void AcquisitionEngine::abandonTitration() {
  ModeAcq = maTemps;
  view_.setCommandVisible(MainCommand::BuretteBtn, false);
  view_.setModeImage(ModeAcq);
  prepareAbscissa();
  view_.repaintPlot();
}

void AcquisitionEngine::startTitration() {
  TburetteRS232& b = *burette_;
  // A burette that failed to answer is tried again rather than driven blind.
  if (!b.initialisee && !prepareBurette()) return;
  SetEtat(eaEnCours);
  // SetEtat starts the timer: a polling cycle must not run into the fill.
  timer_->setEnabled(false);
  store_.clear();
  b.reset();
  view_.setProgressText("");
  dosage_.start(b, secondes());
  b.setOnLivree([this] { buretteLivree(); });
  recordPoint();
  titrationPointShown();
  b.verse(b.VolumeMin);
  timer_->setEnabled(true);
  view_.setGridTopRow(2);
}

// A delivery has ended: the readings settle from now on. Stop may have come
// during the delivery; then nothing more is asked of the burette.
void AcquisitionEngine::buretteLivree() {
  if (EtatAcq != eaEnCours || ModeAcq != maBuretteRS232) return;
  TburetteRS232& b = *burette_;
  for (int i = 0; i < NbreVoies(); ++i) etat(i).ResetStabilite();
  b.ValeurCourante = b.volume();
  dosage_.additionEnded(secondes());
}

// The derivative and the equivalences of the points so far, on the plot.
void AcquisitionEngine::titrationPointShown() {
  view_.showTitrationAnalysis(dosage_.pointRecorded(store_, titrationLabels(), secondes()));
}

void AcquisitionEngine::titrationEnded() {
  view_.setStatusText(1, "");
  view_.showTitrationEnd(DosingSession::endMessage(store_, titrationLabels(), decimalSeparator()));
}

EquivalenceLabels AcquisitionEngine::titrationLabels() const {
  EquivalenceLabels l;
  l.volumeSymbol = burette_->SymboleGrandeur;
  l.volumeUnit = burette_->UniteGrandeur;
  if (const Tappareil* a = device(0)) {
    l.readingSymbol = a->SymboleGrandeur;
    l.readingUnit = a->UniteGrandeur;
  }
  return l;
}

void AcquisitionEngine::PasBurette() {
  TburetteRS232& b = *burette_;
  timer_->setEnabled(false);
  const double v = b.volume();
  const indiceVecteur N = store_.NbrePoints;
  const bool enCours = EtatAcq == eaEnCours;  // "Stop" may have come during the exchange
  const bool avance = !std::isnan(v) && (N == 0 || v >= store_.mondeX.valeur[N - 1u] + b.VolumeMin / 2);
  if (enCours && avance) {
    b.ValeurCourante = v;
    recordPoint();
    titrationPointShown();
    // No more titrant once the run has ended. The delivery goes on while the
    // program does; its end resets the stability and reads the volume.
    if (EtatAcq == eaEnCours) b.verse(DosingSession::nextAddition(b, store_));
    if (!b.livraisonEnCours()) {
      for (int i = 0; i < NbreVoies(); ++i) etat(i).ResetStabilite();
      b.ValeurCourante = b.volume();
    }
  }
  timer_->setEnabled(NbreVoies() > 0 && EtatAcq != eaNone);
}

// The end of a polling cycle during a titration.
void AcquisitionEngine::titrationCycle(bool toutesStables) {
  TburetteRS232& b = *burette_;
  // A cycle completed while the burette is exchanging (its waits handle
  // events) leaves the burette to the exchange under way.
  if (b.busy) return;
  // During a delivery the burette is left alone: its commands keep their order.
  if (!b.livraisonEnCours() && NbreVoies() > 0) dosage_.reading(secondes(), etat(0).ValeurCourante);
  if (dosage_.pointDue(b, toutesStables, secondes()))
    PasBurette();
  else if (!b.livraisonEnCours())
    b.ValeurCourante = b.volume();
  showBuretteVolume();
  if (EtatAcq == eaEnCours) view_.setStatusText(1, dosage_.progressText(b, secondes(), decimalSeparator()));
}

void AcquisitionEngine::showBuretteVolume() {
  const TburetteRS232& b = *burette_;
  view_.setProgressText(b.SymboleGrandeur + "=" + b.FormatApp(b.ValeurCourante) + " " + b.UniteGrandeur);
}

}  // namespace acq
