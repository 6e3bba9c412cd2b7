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
    if (!VoieSerieExiste(ports_, n)) return false;
    for (const Tappareil* a : voies())
      if (a->VoieSerie != nullptr && a->VoieSerie == voieSerieCin(n)) return false;
    return true;
  };
  if (!libre(b.ComNumber)) {
    int n = 1;
    while (n <= kPortCount && !libre(n)) ++n;
    if (n > kPortCount) {
      b.VoieSerie = nullptr;
      b.VoieSerieOK = false;
      return false;
    }
    b.ComNumber = static_cast<std::uint16_t>(n);
  }
  SimulationWTW = false;
  b.VoieSerieOK = setVoieSerieApp(b);
  // The burette reads its own replies: the engine's reception stays off its port.
  if (b.VoieSerieOK) b.VoieSerie->setOnTriggerAvail({});
  return b.VoieSerieOK;
}

bool AcquisitionEngine::PrepareBurette() {
  view_.setWaitCursor(true);
  timer_->setEnabled(false);
  TburetteRS232& b = *burette_;
  SerialPort* port = voieSerieCin(b.ComNumber);
  bool result = false;
  if (port != nullptr && port->isOpen() && b.VoieSerie == port && b.initialisee) {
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
  if (b.VoieSerie != nullptr) b.VoieSerie->setOnTriggerAvail({});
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
  if (!b.initialisee && !PrepareBurette()) return;
  SetEtat(eaEnCours);
  // SetEtat starts the timer: a polling cycle must not run into the fill.
  timer_->setEnabled(false);
  store_.clear();
  b.reset();
  view_.setProgressText("");
  EnregistrePoint();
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
    EnregistrePoint();
    // No more titrant once the run has ended.
    if (EtatAcq == eaEnCours) {
      const double dv = b.modeIncrement ? b.incrementVolume
                                        : b.deltaY(store_.mondeY[0].valeur, store_.mondeX.valeur,
                                                   store_.NbrePoints);
      b.verse(dv);
    }
    for (Tappareil* a : voies()) a->ResetStabilite();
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
