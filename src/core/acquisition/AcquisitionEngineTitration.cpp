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
  if (b.ecartSensible > q) b.ecartSensible = q;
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
  recordPoint();
  b.verse(b.VolumeMin);
  timer_->setEnabled(true);
  view_.setGridTopRow(2);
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
    // No more titrant once the run has ended.
    if (EtatAcq == eaEnCours) {
      const double dv = b.modeIncrement ? b.incrementVolume
                                        : b.deltaY(store_.mondeY[0].valeur, store_.mondeX.valeur,
                                                   store_.NbrePoints);
      b.verse(dv);
    }
    for (int i = 0; i < NbreVoies(); ++i) etat(i).ResetStabilite();
    b.ValeurCourante = b.volume();
  }
  timer_->setEnabled(NbreVoies() > 0 && EtatAcq != eaNone);
}

// The end of a polling cycle during a titration.
void AcquisitionEngine::titrationCycle(bool toutesStables) {
  TburetteRS232& b = *burette_;
  // A cycle completed while the burette is exchanging (its waits handle
  // events) leaves the burette to the exchange under way.
  if (b.busy) return;
  if ((toutesStables && b.delaiMinEcoule()) || b.delaiMaxEcoule())
    PasBurette();
  else
    b.ValeurCourante = b.volume();
  showBuretteVolume();
}

void AcquisitionEngine::showBuretteVolume() {
  const TburetteRS232& b = *burette_;
  view_.setProgressText(b.SymboleGrandeur + "=" + b.FormatApp(b.ValeurCourante) + " " + b.UniteGrandeur);
}

}  // namespace acq
