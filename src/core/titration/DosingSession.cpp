// When a titration takes its points, how much it adds next, and what it shows.
#include "titration/DosingSession.h"

#include "titration/DynamicDosing.h"
#include "titration/EquivalenceMessage.h"

#include <algorithm>
#include <span>
#include <vector>

namespace acq {

namespace {

// The store keeps its points in blocks; a titration's few hundred points are
// copied out whole for the rules that read them as one run.
std::vector<double> pointsOf(const vecteur& v, indiceVecteur n) {
  std::vector<double> out(static_cast<std::size_t>(std::max<indiceVecteur>(n, 0)));
  for (std::size_t k = 0; k < out.size(); ++k) out[k] = v[k];
  return out;
}

std::vector<double> volumesOf(const SampleStore& store) { return pointsOf(store.mondeX.valeur, store.NbrePoints); }

std::vector<double> readingsOf(const SampleStore& store) { return pointsOf(store.mondeY[0].valeur, store.NbrePoints); }

}  // namespace

void DosingSession::start(const TburetteRS232& burette, double seconds) {
  watch_ = DriftWatch({.threshold = burette.ecartStable,
                       .shortestWait = static_cast<double>(burette.DeltatMin),
                       .longestWait = static_cast<double>(burette.DeltatMax)});
  watch_.restart(seconds);
  derivative_.clear();
  pace_.clear();
}

void DosingSession::additionEnded(double seconds) { watch_.restart(seconds); }

void DosingSession::reading(double seconds, double value) { watch_.add(seconds, value); }

bool DosingSession::pointDue(const TburetteRS232& burette, bool toutesStables, double seconds) const {
  if (burette.livraisonEnCours()) return false;
  if (burette.Dosage == DosingRule::Dynamique) return watch_.pointDue(seconds);
  return (toutesStables && burette.delaiMinEcoule()) || burette.delaiMaxEcoule();
}

double DosingSession::nextAddition(const TburetteRS232& burette, const SampleStore& store) {
  if (burette.modeIncrement) return burette.incrementVolume;
  if (burette.Dosage == DosingRule::Dynamique) {
    const DynamicDosing dosing{burette.ecartSensible, burette.VolumeMin, burette.VolumeMax,
                               smallestReadingStep(readingsOf(store))};
    return dynamicAddition(dosing, volumesOf(store), readingsOf(store));
  }
  return burette.deltaY(store.mondeY[0].valeur, store.mondeX.valeur, store.NbrePoints);
}

TitrationAnalysis DosingSession::pointRecorded(const SampleStore& store, const EquivalenceLabels& labels,
                                               double seconds) {
  // Worked out again from the store: points thinned when it filled up stay right.
  derivative_.assign(volumesOf(store), readingsOf(store));
  if (store.NbrePoints > 0) pace_.add(seconds, store.mondeX.valeur[store.NbrePoints - 1u]);
  return analyseTitration(derivative_, volumesOf(store), readingsOf(store), labels);
}

Text DosingSession::progressText(const TburetteRS232& burette, double seconds, char decimalSeparator) const {
  const double reste = pace_.secondsLeft(seconds, kFinDeBurette * burette.ValMaxi);
  return titrationProgressText(burette.SymboleGrandeur, burette.ValeurCourante, burette.ValMaxi,
                               burette.UniteGrandeur, reste, decimalSeparator);
}

Text DosingSession::endMessage(const SampleStore& store, const EquivalenceLabels& labels, char decimalSeparator) {
  const auto found =
      findEquivalences(volumesOf(store), readingsOf(store), {.resolution = smallestReadingStep(readingsOf(store))});
  return finDosageMessage(found, labels, decimalSeparator);
}

}  // namespace acq
