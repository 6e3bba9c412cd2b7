// The titration: the burette bound and initialised, filled at the start of a
// run, and each step recording a point at the volume delivered and pouring
// the next addition.
#include "acquisition/TitrationController.h"
#include "platform/Translate.h"

#include "platform/FormatSettings.h"

#include <cmath>
#include <utility>

namespace acq {

namespace {

constexpr const char* kProblemeVoieBurette = CORE_TR_NOOP("AcquisitionEngine", "Problème voie série Burette");
constexpr double kFinDeBurette = DosingSession::kFinDeBurette;  // the run ends past this share of the capacity

char decimalSeparator() { return formatSettings().decimalSeparator; }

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
      clock_(s.clock),
      burette_(s.burette) {
  if (burette_ != nullptr) burette_->setTemps(s.clock, s.pump, s.timers);
}

TitrationController::~TitrationController() {
  if (burette_ == nullptr) return;
  burette_->oublieTemps();
  burette_->unbind();
}

bool TitrationController::possible() {
  if (burette_ != nullptr) return true;
  view_.showMessage(coreTr("AcquisitionEngine", kMessageDosageIndisponible));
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
    view_.showMessage(coreTr("AcquisitionEngine", kProblemeVoieBurette));
  }
  if (!result && !b.erreurInit.empty()) view_.showMessage(b.erreurInit);
  for (Tappareil* a : channels_.devices()) a->Derive = b.ecartStable;
  b.ValeurCourante = 0;
  view_.showTitrationAnalysis({});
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
  // Under "Dynamique" the sensitivity is the change each addition aims at.
  if (b.Dosage == DosingRule::Courbe && b.ecartSensible > q) b.ecartSensible = q;
  if (b.ecartStable > q) b.ecartStable = q;
}

void TitrationController::start() {
  if (burette_ == nullptr) {  // the mode was changed without InitAttente
    view_.showMessage(coreTr("AcquisitionEngine", kMessageDosageIndisponible));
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
  dosage_.start(b, secondes());
  b.setOnLivree([this] { buretteLivree(); });
  recordAtVolume();
  pointShown();
  b.verse(b.VolumeMin);
  timer_.setRunning(true);
  view_.setGridTopRow(2);
}

// A delivery has ended: the readings settle from now on. Stop may have come
// during the delivery; then nothing more is asked of the burette.
void TitrationController::buretteLivree() {
  if (control_.state() != eaEnCours || control_.modeAcq() != maBuretteRS232) return;
  TburetteRS232& b = *burette_;
  channels_.resetStability();
  b.ValeurCourante = b.volume();
  dosage_.additionEnded(secondes());
}

// The derivative and the equivalences of the points so far, on the plot.
void TitrationController::pointShown() {
  view_.showTitrationAnalysis(dosage_.pointRecorded(store_, labels(), secondes()));
}

void TitrationController::ended() {
  if (burette_ == nullptr) return;
  view_.setStatusText(1, "");
  view_.showTitrationEnd(DosingSession::endMessage(store_, labels(), decimalSeparator()));
}

EquivalenceLabels TitrationController::labels() const {
  EquivalenceLabels l;
  l.volumeSymbol = burette_->SymboleGrandeur;
  l.volumeUnit = burette_->UniteGrandeur;
  if (const Tappareil* a = channels_.device(0)) {
    l.readingSymbol = a->SymboleGrandeur;
    l.readingUnit = a->UniteGrandeur;
  }
  return l;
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
    pointShown();
    // No more titrant once the run has ended. The delivery goes on while the
    // program does; its end resets the stability and reads the volume.
    if (control_.state() == eaEnCours) b.verse(DosingSession::nextAddition(b, store_));
    if (!b.livraisonEnCours()) {
      channels_.resetStability();
      b.ValeurCourante = b.volume();
    }
  }
  timer_.setRunning(channels_.count() > 0 && control_.state() != eaNone);
}

void TitrationController::cycleEnded(bool toutesStables) {
  if (burette_ == nullptr) return;
  TburetteRS232& b = *burette_;
  // A cycle completed while the burette is exchanging (its waits handle
  // events) leaves the burette to the exchange under way.
  if (b.busy) return;
  // During a delivery the burette is left alone: its commands keep their order.
  if (!b.livraisonEnCours() && channels_.count() > 0) dosage_.reading(secondes(), channels_.state(0).ValeurCourante);
  if (dosage_.pointDue(b, toutesStables, secondes()))
    PasBurette();
  else if (!b.livraisonEnCours())
    b.ValeurCourante = b.volume();
  showVolume();
  if (control_.state() == eaEnCours)
    view_.setStatusText(1, dosage_.progressText(b, secondes(), decimalSeparator()));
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
