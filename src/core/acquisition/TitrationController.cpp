// The titration: the burette bound and initialised, filled at the start of a
// run, and each step recording a point at the volume delivered and pouring
// the next addition.
#include "acquisition/TitrationController.h"

#include <cmath>
#include <utility>

namespace acq {

namespace {

constexpr const char* kProblemeVoieBurette = "Problème voie série Burette";
constexpr double kFinDeBurette = 0.95;  // the run ends past this share of the capacity

}  // namespace

TitrationController::TitrationController(const Services& s)
    : channels_(s.channels),
      control_(s.control),
      recorder_(s.recorder),
      timer_(s.timer),
      ports_(s.ports),
      replay_(s.replay),
      view_(s.view),
      store_(s.store),
      burette_(s.burette) {
  if (burette_ != nullptr) burette_->setTemps(s.clock, s.pump);
}

TitrationController::~TitrationController() {
  if (burette_ != nullptr) burette_->unbind();
}

bool TitrationController::possible() {
  if (burette_ != nullptr) return true;
  view_.showMessage(kMessageDosageIndisponible);
  return false;
}

bool TitrationController::bindBurette() {
  TburetteRS232& b = *burette_;
  auto libre = [this](int n) { return ports_.exists(n) && !channels_.holdsPort(n); };
  if (!libre(b.ComNumber)) {
    int n = 1;
    while (n <= PortPool::kPortCount && !libre(n)) ++n;
    if (n > PortPool::kPortCount) {
      b.unbind();
      return false;
    }
    b.ComNumber = static_cast<std::uint16_t>(n);
  }
  replay_.stop();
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

bool TitrationController::prepare() {
  view_.setWaitCursor(true);
  timer_.setRunning(false);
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
  for (Tappareil* a : channels_.devices()) a->Derive = b.ecartStable;
  b.ValeurCourante = 0;
  timer_.setRunning(channels_.count() > 0);
  view_.setWaitCursor(false);
  view_.setProgressText("");
  control_.setState(eaAttente);
  return result;
}

void TitrationController::prepareAbscissa() {
  TburetteRS232& b = *burette_;
  recorder_.nameAbscissa(b.SymboleGrandeur, b.UniteGrandeur, "Volume versé", b.ValMaxi);
  control_.setCommand(MainCommand::EnregistreBtn, true);
  b.ValeurCourante = 0;
  timer_.setInterval(500);
}

void TitrationController::capThresholds() {
  if (channels_.count() == 0) return;
  const Tmonde& y0 = store_.mondeY[0];
  const double q = (y0.maxi - y0.mini) / 100;
  TburetteRS232& b = *burette_;
  if (b.ecartSensible > q) b.ecartSensible = q;
  if (b.ecartStable > q) b.ecartStable = q;
}

void TitrationController::start() {
  if (burette_ == nullptr) {  // the mode was changed without InitAttente
    view_.showMessage(kMessageDosageIndisponible);
    return;
  }
  TburetteRS232& b = *burette_;
  if (!b.initialisee && !prepare()) return;
  control_.setState(eaEnCours);
  // SetEtat starts the timer: a polling cycle must not run into the fill.
  timer_.setRunning(false);
  recorder_.discardPoints();
  b.reset();
  view_.setProgressText("");
  recordAtVolume();
  b.verse(b.VolumeMin);
  timer_.setRunning(true);
  view_.setGridTopRow(2);
}

void TitrationController::recordPoint() {
  if (burette_ == nullptr)
    recorder_.recordPoint();
  else
    recordAtVolume();
}

void TitrationController::recordAtVolume() {
  const TburetteRS232& b = *burette_;
  recorder_.recordTitrationPoint(b.ValeurCourante, b.ValeurCourante > kFinDeBurette * b.ValMaxi);
}

void TitrationController::PasBurette() {
  TburetteRS232& b = *burette_;
  timer_.setRunning(false);
  const double v = b.volume();
  const indiceVecteur N = store_.NbrePoints;
  const bool enCours = control_.state() == eaEnCours;  // "Stop" may have come during the exchange
  const bool avance = !std::isnan(v) && (N == 0 || v >= store_.mondeX.valeur[N - 1u] + b.VolumeMin / 2);
  if (enCours && avance) {
    b.ValeurCourante = v;
    recordAtVolume();
    // No more titrant once the run has ended.
    if (control_.state() == eaEnCours) {
      const double dv = b.modeIncrement ? b.incrementVolume
                                        : b.deltaY(store_.mondeY[0].valeur, store_.mondeX.valeur, store_.NbrePoints);
      b.verse(dv);
    }
    channels_.resetStability();
    b.ValeurCourante = b.volume();
  }
  timer_.setRunning(channels_.count() > 0 && control_.state() != eaNone);
}

void TitrationController::cycleEnded(bool toutesStables) {
  if (burette_ == nullptr) return;
  TburetteRS232& b = *burette_;
  // A cycle completed while the burette is exchanging (its waits handle
  // events) leaves the burette to the exchange under way.
  if (b.busy) return;
  if ((toutesStables && b.delaiMinEcoule()) || b.delaiMaxEcoule())
    PasBurette();
  else
    b.ValeurCourante = b.volume();
  showVolume();
}

void TitrationController::showVolume() {
  const TburetteRS232& b = *burette_;
  view_.setProgressText(b.SymboleGrandeur + "=" + b.FormatApp(b.ValeurCourante) + " " + b.UniteGrandeur);
}

void TitrationController::release() {
  if (burette_ == nullptr || !burette_->bound()) return;
  burette_->unbind();
  burette_->initialisee = false;
}

}  // namespace acq
