// Recording points and controlling the run: "Acquérir" and the space bar,
// the abscissa of each point by mode, the store, the grid and the plot, the
// end of a run, the RS232.txt journal, and "Stop", "RàZ" and "Défaire".
#include "acquisition/AcquisitionEngine.h"

#include "platform/FormatSettings.h"
#include "platform/NumberFormat.h"
#include "units/Kitutil.h"
#include "units/TimeOfDayText.h"

#include <cmath>
#include <string>

namespace acq {

// The abscissa of a grid row: general format, 7 digits (5 for keyboard
// entries), the user's separator.
Text AcquisitionEngine::texteAbscisse(double x, int chiffres) {
  return formatGeneral(x, chiffres, 2, formatSettings().decimalSeparator);
}

void AcquisitionEngine::start() {
  InstantDebut = instantPoint();
  if (store_.NbrePoints == 0) journalErrorShown_ = false;
  switch (ModeAcq) {
    case maTemps:
      startTimeScan();
      break;
    case maIncrement:
      if (EtatAcq == eaAttente)
        SetEtat(eaIncrement);
      else if (EtatAcq == eaIncrement)
        recordPoint();
      break;
    case maAppareilMaitre:
      recordPoint();  // the current values are point 0
      SetEtat(eaEnCours);
      break;
    case maClavier:
      SetEtat(eaClavier);
      break;
    case maBuretteRS232:
      if (burette_ != nullptr)
        startTitration();
      else  // the mode was changed without InitAttente
        view_.showMessage(kMessageDosageIndisponible);
      break;
  }
  NbrePointsSauves = 0;
}

void AcquisitionEngine::startTimeScan() {
  envoiDirectGlb = false;
  for (const Tappareil* a : voies()) envoiDirectGlb = envoiDirectGlb || a->EnvoiDirect;
  SetEtat(eaEnCours);
  // The ticks of the run count from its start: a timer already running at the
  // same period while the channels waited is started again, else every point
  // would be taken up to half a period off the time it is recorded at.
  if (timer_->enabled()) {
    timer_->setEnabled(false);
    timer_->setEnabled(true);
  }
  view_.setGridTopRow(2);
  tick();
  wtw.LigneWTW = 0;
}

void AcquisitionEngine::keyTyped(char32_t key) {
  if (key == U' ' && commandEnabled(MainCommand::EnregistreBtn)) start();
}

// The instant of a point: the arrival of the last message when channel 0
// sends on its own, else now.
double AcquisitionEngine::instantPoint() const {
  if (NbreVoies() > 0 && appareil(0).EnvoiDirect && dateReception != 0) return dateReception;
  return clock_.now();
}

// Seconds from the start of the run to `instant`, rounded halves to even.
double AcquisitionEngine::elapsedRounded(double instant) const {
  return std::nearbyint(EcartSecondes(InstantDebut, instant));
}

void AcquisitionEngine::recordPoint() {
  const indiceVecteur N = store_.NbrePoints;
  setAbscissaByMode(N);
  const bool pret = pointReady(N);
  if (pret) storePoint(N);
  checkEndOfRun();
  // A titration keeps every other point when the store is full.
  if (ModeAcq == maBuretteRS232 && store_.isFull()) halveDuringRun();
  if (ModeAcq == maClavier && pret) view_.clearKeyboardEntry();
  if (ModeAcq != maTemps) updateCommandsAfterPoint();
  writeJournal();
}

void AcquisitionEngine::setAbscissaByMode(indiceVecteur N) {
  Tmonde& x = store_.mondeX;
  auto parIndex = [&] {
    view_.setProgressText(std::to_string(N + 1));
    if (N + 16 > x.maxi) {
      x.maxi += 16;
      view_.repaintPlot();
    }
  };
  if (ModeAcq == maTemps) {
    store_.setAbscissa(N, elapsedRounded(instantPoint()));
    view_.setProgressText(FormatHeure(clock_.now() - InstantDebut));
    const bool sauvable = x.valeur[N] > DureeMesure / 8.0 || N > 16;
    setCommand(MainCommand::FileSaveItem, sauvable);
    setCommand(MainCommand::CurSaveBtn, sauvable);
    setCommand(MainCommand::CopyBtn, sauvable);
  } else if (ModeAcq == maIncrement) {
    parIndex();
  } else if (ModeAcq == maAppareilMaitre && store_.AbscisseMaitre == amTemps) {
    const double t = dateReception != 0 ? dateReception : clock_.now();
    store_.setAbscissa(N, elapsedRounded(t));
    view_.setProgressText(FormatHeure(t - InstantDebut));
    if (x.valeur[N] > x.maxi) {
      x.maxi = x.valeur[N] * 1.5;
      view_.repaintPlot();
    }
  } else if (ModeAcq == maAppareilMaitre && store_.AbscisseMaitre == amIndex) {
    parIndex();
  } else if (ModeAcq == maAppareilMaitre && NbreVoies() > 0) {
    const indiceVoie im = std::clamp<indiceVoie>(store_.voieMaitre, 0, NbreVoies() - 1);
    const Tappareil& m = appareil(im);
    const double v = etat(im).ValeurCourante;
    view_.setProgressText(m.SymboleGrandeur + "=" + m.FormatApp(v) + " " + m.UniteGrandeur);
    store_.setAbscissa(N, v);
  } else if (ModeAcq == maBuretteRS232 && burette_ != nullptr) {
    store_.setAbscissa(N, burette_->ValeurCourante);
  } else if (ModeAcq == maClavier) {
    store_.setAbscissa(N, valeurClavier);
    store_.setAbscissa(N + 1u, valeurClavier);
    view_.moveAbscissaCursor(valeurClavier);
  }
}

// Ready: the time of the point reached (time scan), the master's time not
// going back (master device with time abscissa), and a value on every channel.
bool AcquisitionEngine::pointReady(indiceVecteur N) const {
  bool pret = true;
  if (ModeAcq == maTemps) pret = elapsedRounded(instantPoint()) >= static_cast<double>(N) * DeltatMesure;
  if (ModeAcq == maAppareilMaitre && store_.AbscisseMaitre == amTemps)
    pret = N == 0 || store_.mondeX.valeur[N] >= store_.mondeX.valeur[N - 1u];
  for (int i = 0; i < NbreVoies(); ++i)
    if (std::isnan(etat(i).ValeurCourante)) pret = false;
  return pret;
}

void AcquisitionEngine::storePoint(indiceVecteur N, int chiffresAbscisse) {
  std::array<double, SampleStore::maxVoies> valeurs{};
  for (int i = 0; i < NbreVoies(); ++i) valeurs[static_cast<std::size_t>(i)] = etat(i).ValeurCourante;
  if (!store_.writePoint(std::span<const double>(valeurs.data(), static_cast<std::size_t>(NbreVoies()))))
    return;
  const int ligne = N + 2;
  for (int i = 0; i < NbreVoies(); ++i)
    view_.setGridCell(i + 1, ligne, appareil(i).FormatApp(valeurs[static_cast<std::size_t>(i)]));
  view_.setGridCell(0, ligne, texteAbscisse(store_.mondeX.valeur[N], chiffresAbscisse));
  store_.commitPoint();
  view_.drawPoint(N);
  const int n = store_.NbrePoints;
  if (gridRows_ < n + 3) {
    gridRows_ = n + 16;
    view_.setGridRowCount(gridRows_);
    view_.setGridTopRow(n > 16 ? n - 2 : 2);
  }
  dataSaved_ = false;
}

// The run ends when the store is full, a time scan once its duration has
// passed and a titration past 95 % of the burette's capacity; the point just
// recorded is kept (and journalled with the end of the run).
void AcquisitionEngine::checkEndOfRun() {
  const bool plein = store_.isFull();
  const bool dureeAtteinte =
      ModeAcq == maTemps && EcartSecondes(InstantDebut, clock_.now()) > static_cast<double>(DureeMesure);
  const bool buretteVide = ModeAcq == maBuretteRS232 && burette_ != nullptr &&
                           burette_->ValeurCourante > 0.95 * burette_->ValMaxi;
  if (!plein && !dureeAtteinte && !buretteVide) return;
  SetEtat(eaTerminee);
  if (AppelCurvalis) view_.sendDataToCurvalis();
  AppelCurvalis = false;
}

void AcquisitionEngine::updateCommandsAfterPoint() {
  const int N = store_.NbrePoints;
  setCommand(MainCommand::UndoBtn, N > 0 && ModeAcq != maBuretteRS232);
  setCommand(MainCommand::FileSaveItem, N > 2);
  setCommand(MainCommand::CurSaveBtn, N > 2);
  setCommand(MainCommand::CopyBtn, N > 2);
  setCommand(MainCommand::ResetBtn,
             (EtatAcq == eaTerminee || EtatAcq == eaIncrement || EtatAcq == eaClavier) && N > 0);
}

// Points go to the journal three at a time. A failed write is shown once per
// run; the points stay in the store and are written again with the next batch.
void AcquisitionEngine::writeJournal(bool finDeMesure) {
  const int N = store_.NbrePoints;
  // Points go to the journal three at a time, and the rest when the run ends.
  if (N <= NbrePointsSauves + (finDeMesure ? 0 : 2)) return;
  Outcome ecrit = NbrePointsSauves == 0 ? rewriteJournalHeader() : Outcome::success();
  if (ecrit)
    ecrit = journal_.appendPoints(store_, static_cast<std::size_t>(NbrePointsSauves), static_cast<std::size_t>(N));
  if (ecrit) {
    NbrePointsSauves = N;
    return;
  }
  if (journalErrorShown_) return;
  journalErrorShown_ = true;
  view_.showMessage(ecrit.message);
}

Outcome AcquisitionEngine::rewriteJournalHeader() {
  NbrePointsSauves = 0;
  return journal_.writeHeader(store_.mondeX, voies());
}

void AcquisitionEngine::stop() {
  if (ModeAcq == maBuretteRS232 && EtatAcq == eaEnCours) timer_->setEnabled(NbreVoies() > 0);
  if (store_.NbrePoints > 2)
    SetEtat(eaTerminee);
  else
    reset();
}

void AcquisitionEngine::reset() {
  if (store_.NbrePoints >= 3 && !view_.confirm("Suppression de toutes les données")) return;
  store_.clear();
  view_.repaintPlot();
  view_.clearMarkers();
  gridRows_ = 16;
  view_.setGridRowCount(gridRows_);
  view_.clearGridRows(2);
  journalErrorShown_ = false;
  if (ModeAcq == maIncrement)
    SetEtat(eaIncrement);
  else if (ModeAcq == maClavier)
    SetEtat(eaClavier);
  else if (ModeAcq == maBuretteRS232 && burette_ != nullptr)
    prepareBurette();
  else
    SetEtat(eaAttente);
  view_.setProgressText("");
}

void AcquisitionEngine::undo() {
  const int N = store_.NbrePoints;
  if (N == 0) return;
  for (int colonne = 0; colonne <= NbreVoies(); ++colonne) view_.setGridCell(colonne, N + 1, "");
  store_.removeLastPoint();
  view_.setProgressText(std::to_string(store_.NbrePoints));
  view_.repaintPlot();
}

}  // namespace acq
