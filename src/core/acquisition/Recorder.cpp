// The recorder: the abscissa by mode, the points written into the store and
// the grid, the end of a run, the RS232.txt journal point by point,
// "RàZ" and "Défaire", and the abscissa typed on the keyboard.
#include "acquisition/Recorder.h"

#include "platform/FormatSettings.h"
#include "platform/NumberFormat.h"
#include "units/Kitutil.h"
#include "units/TimeOfDayText.h"
#include "platform/Translate.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <string>
#include <utility>

namespace acq {

Recorder::Recorder(const Services& s, Text journalPath, Text keptRunsFolder)
    : channels_(s.channels),
      timeBase_(s.timeBase),
      control_(s.control),
      view_(s.view),
      store_(s.store),
      clock_(s.clock),
      journal_(std::move(journalPath), std::move(keptRunsFolder)),
      InstantDebut(s.clock.now()) {}

// The abscissa of a grid row: general format, 7 digits (5 for keyboard
// entries), the user's separator.
Text Recorder::texteAbscisse(double x, int chiffres) {
  return formatGeneral(x, chiffres, 2, formatSettings().decimalSeparator);
}

// ---- Before a run ----

void Recorder::clearPoints() {
  store_.clear();
  view_.clearMarkers();
  view_.clearGridRows(2);
  NbrePointsSauves = 0;
  journalErrorShown_ = false;
  view_.setStatusText(1, "");
}

void Recorder::nameAbscissa(const Text& nom, const Text& unite, const Text& signif, double maxi) {
  Tmonde& x = store_.mondeX;
  x.Nom = nom;
  x.Unite = unite;
  x.Signif = signif;
  x.maxi = maxi;
}

void Recorder::setAbscissaMaximum(double maxi) { store_.mondeX.maxi = maxi; }

void Recorder::prepareAbscissa() {
  const TModeAcq mode = control_.modeAcq();
  auto tempsAbscisse = [&] {
    nameAbscissa("t", "s", "temps", timeBase_.duration());
    store_.presetAbscissa(0, timeBase_.periodSeconds());
  };
  if (mode == maTemps) tempsAbscisse();
  if (mode == maIncrement) {
    store_.presetAbscissa(0, 1);
    nameAbscissa("num", "", "index", 16);
  }
  if (mode == maAppareilMaitre) {
    if (store_.AbscisseMaitre == amTemps)
      tempsAbscisse();
    else
      prepareMasterAbscissa();
  }
  // The keyboard abscissa keeps the range the mode dialog or the
  // configuration file gave it, its minimum included.
  if (mode == maClavier)
    view_.setStatusText(1, coreTr("Recorder", "Pour enregistrer la valeur entrée au clavier, valider par la touche entrée"));
  else
    store_.mondeX.mini = 0;
}

// Master-device mode: the master is the first channel that sends on its own.
void Recorder::prepareMasterAbscissa() {
  const int n = channels_.count();
  for (int i = 0; i < n; ++i) {
    if (channels_.appareil(i).EnvoiDirect) {
      store_.voieMaitre = i;
      break;
    }
  }
  if (store_.voieMaitre < 0 || store_.voieMaitre >= std::max(n, 1)) store_.voieMaitre = 0;
  if (store_.AbscisseMaitre == amIndex) {
    store_.presetAbscissa(1, 1);
    nameAbscissa("num", "", "index", 16);
  } else if (n > 0) {
    const Tappareil& maitre = channels_.appareil(store_.voieMaitre);
    nameAbscissa(maitre.SymboleGrandeur, maitre.UniteGrandeur, maitre.nomGrandeur, maitre.ValMaxi);
  }
}

void Recorder::prepareGrid() {
  view_.setGridColumnCount(channels_.count() + 1);
  view_.setGridCell(0, 0, store_.mondeX.Nom);
  view_.setGridCell(0, 1, store_.mondeX.Unite);
  for (int i = 0; i < channels_.count(); ++i) {
    view_.setGridCell(i + 1, 0, channels_.appareil(i).SymboleGrandeur);
    view_.setGridCell(i + 1, 1, channels_.appareil(i).UniteGrandeur);
  }
  view_.setGridTopRow(2);
}

// ---- A run ----

void Recorder::beginRun() {
  InstantDebut = instantPoint();
  if (store_.NbrePoints == 0) journalErrorShown_ = false;
}

void Recorder::beginTimeScan() {
  envoiDirectGlb = false;
  for (const Tappareil* a : channels_.devices()) envoiDirectGlb = envoiDirectGlb || a->EnvoiDirect;
}

// The instant of a point: the arrival of the last message when channel 0
// sends on its own, else now.
double Recorder::instantPoint() const {
  if (channels_.count() > 0 && channels_.appareil(0).EnvoiDirect && channels_.masterArrival() != 0)
    return channels_.masterArrival();
  return clock_.now();
}

// Seconds from the start of the run to `instant`, rounded halves to even.
double Recorder::elapsedRounded(double instant) const {
  return std::nearbyint(EcartSecondes(InstantDebut, instant));
}

double Recorder::scanTime(double instant) const {
  return timeBase_.roundedTime(EcartSecondes(InstantDebut, instant));
}

void Recorder::cycleEnded() {
  const TModeAcq mode = control_.modeAcq();
  if (mode == maTemps) {
    // A device sending on its own completes many cycles: a point is taken
    // only once its preset time is reached.
    const indiceVecteur N = store_.NbrePoints;
    const double prevu = timeBase_.wholeSeconds() ? store_.mondeX.valeur[std::min<std::size_t>(N, SampleStore::capacity - 1)]
                                                  : timeBase_.timeOfPoint(N);
    if (!envoiDirectGlb || N == 0 || scanTime(clock_.now()) >= prevu)
      recordPoint();
  } else if (mode == maIncrement || mode == maClavier) {
    recordPoint();
  }
}

void Recorder::recordPoint() { record(std::nullopt, false); }

void Recorder::recordTitrationPoint(double volume, bool burettePastEnd) { record(volume, burettePastEnd); }

void Recorder::record(std::optional<double> volume, bool burettePastEnd) {
  const TModeAcq mode = control_.modeAcq();
  const indiceVecteur N = store_.NbrePoints;
  setAbscissaByMode(N, volume);
  const bool pret = pointReady(N);
  if (pret) storePoint(N);
  if (mode == maTemps) pret ? view_.setStatusText(1, "") : sayPaused(N);
  checkEndOfRun(burettePastEnd);
  // A titration keeps every other point when the store is full.
  if (mode == maBuretteRS232 && store_.isFull()) halve();
  if (mode == maClavier && pret) view_.clearKeyboardEntry();
  if (mode != maTemps) updateCommandsAfterPoint();
  writeJournal();
}

void Recorder::showIndex(indiceVecteur N) {
  Tmonde& x = store_.mondeX;
  view_.setProgressText(std::to_string(N + 1));
  if (N + 16 > x.maxi) {
    x.maxi += 16;
    view_.repaintPlot();
  }
}

void Recorder::setAbscissaByMode(indiceVecteur N, std::optional<double> volume) {
  const TModeAcq mode = control_.modeAcq();
  Tmonde& x = store_.mondeX;
  if (mode == maTemps) {
    store_.setAbscissa(N, scanTime(instantPoint()));
    view_.setProgressText(FormatHeure(clock_.now() - InstantDebut));
    const bool sauvable = x.valeur[N] > timeBase_.duration() / 8.0 || N > 16;
    control_.setCommand(MainCommand::FileSaveItem, sauvable);
    control_.setCommand(MainCommand::CurSaveBtn, sauvable);
    control_.setCommand(MainCommand::CopyBtn, sauvable);
  } else if (mode == maIncrement) {
    showIndex(N);
  } else if (mode == maAppareilMaitre && store_.AbscisseMaitre == amTemps) {
    const double arrivee = channels_.masterArrival();
    const double t = arrivee != 0 ? arrivee : clock_.now();
    store_.setAbscissa(N, elapsedRounded(t));
    view_.setProgressText(FormatHeure(t - InstantDebut));
    if (x.valeur[N] > x.maxi) {
      x.maxi = x.valeur[N] * 1.5;
      view_.repaintPlot();
    }
  } else if (mode == maAppareilMaitre && store_.AbscisseMaitre == amIndex) {
    showIndex(N);
  } else if (mode == maAppareilMaitre && channels_.count() > 0) {
    const indiceVoie im = std::clamp<indiceVoie>(store_.voieMaitre, 0, channels_.count() - 1);
    const Tappareil& m = channels_.appareil(im);
    const double v = channels_.state(im).ValeurCourante;
    view_.setProgressText(m.SymboleGrandeur + "=" + m.FormatApp(v) + " " + m.UniteGrandeur);
    store_.setAbscissa(N, v);
  } else if (mode == maBuretteRS232 && volume) {
    store_.setAbscissa(N, *volume);
  } else if (mode == maClavier) {
    store_.setAbscissa(N, valeurClavier);
    store_.setAbscissa(N + 1u, valeurClavier);
    view_.moveAbscissaCursor(valeurClavier);
  }
}

// A point of a time scan is due but a channel has no value: the whole run
// waits, for every channel; the status bar says so, and for which ones.
void Recorder::sayPaused(indiceVecteur N) {
  if (scanTime(instantPoint()) >= timeBase_.timeOfPoint(N)) sayPausedFor(-1);
}

// The clock keeps running while no point comes (points show it otherwise).
void Recorder::sayPausedWhenLate(indiceVoie attendue) {
  const indiceVecteur N = store_.NbrePoints;
  if (scanTime(clock_.now()) < timeBase_.timeOfPoint(N) + timeBase_.periodSeconds()) return;
  view_.setProgressText(FormatHeure(clock_.now() - InstantDebut));
  sayPausedFor(attendue);
}

void Recorder::sayPausedFor(indiceVoie attendue) {
  Text muettes;
  auto nomme = [&](int i) {
    if (!muettes.empty()) muettes += ", ";
    muettes += channels_.appareil(i).SymboleGrandeur;
  };
  for (int i = 0; i < channels_.count(); ++i)
    if (std::isnan(channels_.state(i).ValeurCourante)) nomme(i);
  if (muettes.empty() && attendue >= 0 && attendue < channels_.count()) nomme(attendue);
  if (!muettes.empty()) view_.setStatusText(1, coreTr("Recorder", "Toutes les voies en pause : ") + muettes);
}

// Ready: the time of the point reached (time scan), the master's time not
// going back (master device with time abscissa), and a value on every channel.
bool Recorder::pointReady(indiceVecteur N) const {
  const TModeAcq mode = control_.modeAcq();
  bool pret = true;
  if (mode == maTemps) pret = scanTime(instantPoint()) >= timeBase_.timeOfPoint(N);
  if (mode == maAppareilMaitre && store_.AbscisseMaitre == amTemps)
    pret = N == 0 || store_.mondeX.valeur[N] >= store_.mondeX.valeur[N - 1u];
  for (int i = 0; i < channels_.count(); ++i)
    if (std::isnan(channels_.state(i).ValeurCourante)) pret = false;
  return pret;
}

void Recorder::storePoint(indiceVecteur N, int chiffresAbscisse) {
  const int n = channels_.count();
  std::array<double, SampleStore::maxVoies> valeurs{};
  for (int i = 0; i < n; ++i) valeurs[static_cast<std::size_t>(i)] = channels_.state(i).ValeurCourante;
  if (!store_.writePoint(std::span<const double>(valeurs.data(), static_cast<std::size_t>(n)))) return;
  const int ligne = N + 2;
  for (int i = 0; i < n; ++i)
    view_.setGridCell(i + 1, ligne, channels_.appareil(i).FormatApp(valeurs[static_cast<std::size_t>(i)]));
  view_.setGridCell(0, ligne, texteAbscisse(store_.mondeX.valeur[N], chiffresAbscisse));
  store_.commitPoint();
  view_.drawPoint(N);
  const int points = store_.NbrePoints;
  if (gridRows_ < points + 3) {
    gridRows_ = points + 16;
    view_.setGridRowCount(gridRows_);
    view_.setGridTopRow(points > 16 ? points - 2 : 2);
  }
  dataSaved_ = false;
}

// The run ends when the store is full, a time scan once its duration has
// passed and a titration past 95 % of the burette's capacity; the point just
// recorded is kept (and journalled with the end of the run).
void Recorder::checkEndOfRun(bool burettePastEnd) {
  const TModeAcq mode = control_.modeAcq();
  const bool plein = store_.isFull();
  const bool dureeAtteinte = mode == maTemps && timeBase_.durationPassed(EcartSecondes(InstantDebut, clock_.now()));
  const bool buretteVide = mode == maBuretteRS232 && burettePastEnd;
  if (!plein && !dureeAtteinte && !buretteVide) return;
  control_.setState(eaTerminee);
  if (AppelCurvalis) view_.sendDataToCurvalis();
  AppelCurvalis = false;
}

void Recorder::updateCommandsAfterPoint() {
  const int N = store_.NbrePoints;
  const TEtatAcquisition E = control_.state();
  control_.setCommand(MainCommand::UndoBtn, N > 0 && control_.modeAcq() != maBuretteRS232);
  control_.setCommand(MainCommand::FileSaveItem, N > 2);
  control_.setCommand(MainCommand::CurSaveBtn, N > 2);
  control_.setCommand(MainCommand::CopyBtn, N > 2);
  control_.setCommand(MainCommand::ResetBtn, (E == eaTerminee || E == eaIncrement || E == eaClavier) && N > 0);
}

// Each point goes to the journal as it is recorded; the rest, if any, when
// the run ends. A failed write is shown once per run; the points stay in the
// store and are written again with the next point.
void Recorder::writeJournal() {
  if (store_.NbrePoints > NbrePointsSauves) journalFrom(NbrePointsSauves);
}

// Writes points `first` .. the last, from the header when `first` is 0.
void Recorder::journalFrom(int first) {
  const int N = store_.NbrePoints;
  Outcome ecrit = Outcome::success();
  if (first == 0) ecrit = journal_.writeHeader(store_.mondeX, channels_.devices());
  if (ecrit && N > first)
    ecrit = journal_.appendPoints(store_, static_cast<std::size_t>(first), static_cast<std::size_t>(N));
  if (ecrit) {
    NbrePointsSauves = N;
    return;
  }
  NbrePointsSauves = std::min(NbrePointsSauves, N);
  if (journalErrorShown_) return;
  journalErrorShown_ = true;
  view_.showMessage(ecrit.message);
}

void Recorder::runEnded() {
  if (control_.modeAcq() == maTemps) view_.setStatusText(1, "");  // a pause said ends with the run
  writeJournal();
  journal_.markFinished();
}

void Recorder::setDataSaved(bool saved) {
  dataSaved_ = saved;
  if (saved) journal_.markFinished();
}

bool Recorder::clear() {
  if (store_.NbrePoints >= 3 && !view_.confirm(coreTr("Recorder", "Suppression de toutes les données"))) return false;
  store_.clear();
  view_.repaintPlot();
  view_.clearMarkers();
  gridRows_ = 16;
  view_.setGridRowCount(gridRows_);
  view_.clearGridRows(2);
  NbrePointsSauves = 0;
  journalErrorShown_ = false;
  return true;
}

void Recorder::undo() {
  const int N = store_.NbrePoints;
  if (N == 0) return;
  for (int colonne = 0; colonne <= channels_.count(); ++colonne) view_.setGridCell(colonne, N + 1, "");
  store_.removeLastPoint();
  view_.setProgressText(std::to_string(store_.NbrePoints));
  view_.repaintPlot();
  // The journal held the point: it is written again without it.
  if (NbrePointsSauves > store_.NbrePoints) journalFrom(0);
}

// Row k of the grid shows point k: its abscissa, then each channel's value.
void Recorder::showRow(int k) {
  const auto j = static_cast<std::size_t>(k);
  view_.setGridCell(0, k + 2, texteAbscisse(store_.mondeX.valeur[j], 7));
  for (int i = 0; i < channels_.count(); ++i)
    view_.setGridCell(i + 1, k + 2, channels_.appareil(i).FormatApp(store_.mondeY[static_cast<std::size_t>(i)].valeur[j]));
}

// The abscissa column as well as the channels are shown again, and the rows
// past the new count are emptied so that the grid matches the store.
void Recorder::halve() {
  const int avant = store_.NbrePoints;
  store_.halve();
  const int N = store_.NbrePoints;
  for (int j = 1; j < N; ++j) showRow(j);
  if (avant > N) view_.clearGridRows(N + 2);
}

void Recorder::showStoredPoints() {
  const int N = store_.NbrePoints;
  prepareGrid();
  gridRows_ = std::max(16, N + 16);
  view_.setGridRowCount(gridRows_);
  view_.clearGridRows(2);
  for (int k = 0; k < N; ++k) showRow(k);
  NbrePointsSauves = N;
  journalErrorShown_ = false;
  dataSaved_ = N == 0;
}

void Recorder::halveWhenMoreThan(int count) {
  if (store_.NbrePoints > count) halve();
}

// ---- Keyboard entry ----

bool Recorder::keyboardEntryAccepts(char32_t key) {
  switch (key) {
    case 8: case 12: case U'%': case U'\'': case U'+': case U',': case U'-': case U'.': case U'E': case U'e':
      return true;
    default:
      return key >= U'0' && key <= U'9';
  }
}

bool Recorder::enterAbscissa(const Text& texte) {
  const double valeur = ChaineVersReel(texte);
  if (std::isnan(valeur)) {
    view_.showMessage(coreTr("Recorder", "Nombre mal écrit"));
    view_.focusKeyboardEntry();
    return false;
  }
  valeurClavier = valeur;
  if (!confirmeHorsBornes(valeur)) {
    view_.focusKeyboardEntry();
    return false;
  }
  recordKeyboardPoint();
  return true;
}

// Above the maximum (or below the minimum) of the abscissa axis: the user
// confirms (Enter answers No) and the range is widened by a tenth past the value.
bool Recorder::confirmeHorsBornes(double valeur) {
  Tmonde& x = store_.mondeX;
  if (valeur > x.maxi) {
    if (!view_.confirmDefaultNo(coreArg(coreTr("Recorder", "%1 > maxi=%2\r\nVous confirmez ?"),
                                        {ReelVersChaineCourt(valeur), ReelVersChaineCourt(x.maxi)})))
      return false;
    x.maxi = valeur + (x.maxi - x.mini) / 10;
    view_.repaintPlot();
  }
  if (valeur < x.mini) {
    if (!view_.confirmDefaultNo(coreArg(coreTr("Recorder", "%1 < mini=%2\r\nVous confirmez ?"),
                                        {ReelVersChaineCourt(valeur), ReelVersChaineCourt(x.mini)})))
      return false;
    x.mini = valeur - (x.maxi - x.mini) / 10;
    view_.repaintPlot();
  }
  return true;
}

// The channels' current values at the last abscissa typed when every channel
// has one; the abscissa cursor moves in any case. Keyboard points are not
// written to the journal.
void Recorder::recordKeyboardPoint() {
  const indiceVecteur N = store_.NbrePoints;
  if (store_.isFull()) return;
  store_.setAbscissa(N, valeurClavier);
  store_.setAbscissa(N + 1u, valeurClavier);
  view_.moveAbscissaCursor(valeurClavier);
  const bool pret = channels_.count() > 0 && pointReady(N);
  if (pret) storePoint(N, 5);
  if (store_.isFull()) control_.setState(eaTerminee);
  // An entry that could not be recorded (a channel without a value) stays in
  // the field, so that Enter records it once the instrument answers.
  if (pret)
    view_.clearKeyboardEntry();
  else
    view_.focusKeyboardEntry();
  updateCommandsAfterPoint();
}

}  // namespace acq
