// The decisions of a titration run that do not depend on how the engine is
// laid out: when the point after an addition is due, the size of the next
// addition under the burette's rule ("Courbe" or "Dynamique"), and what the
// window shows as the run goes (the derivative and the equivalences, the
// progress with the time left, the end message).
#pragma once

#include "instruments/TburetteRS232.h"
#include "plot/SampleStore.h"
#include "platform/Text.h"
#include "titration/DriftWatch.h"
#include "titration/LiveDerivative.h"
#include "titration/TitrationAnalysis.h"
#include "titration/TitrationPace.h"


namespace acq {

class DosingSession {
 public:
  // A run starts with the burette's settings as they are now; the end of the
  // run is past 95 % of its capacity.
  static constexpr double kFinDeBurette = 0.95;

  // A new run at `seconds` (any steady clock): the drift watch takes the
  // burette's threshold and waits, nothing is kept of the run before.
  void start(const TburetteRS232& burette, double seconds);

  // An addition ended at `seconds`: the waits count from there.
  void additionEnded(double seconds);
  // A reading of channel 0 at `seconds` (each polling cycle).
  void reading(double seconds, double value);
  // Whether the point is due at `seconds`. "Dynamique": the drift watch
  // (drift below ecartStable per second after DeltatMin s, or DeltatMax s).
  // "Courbe": every shown stability indicator stable (`toutesStables`) once
  // more than DeltatMin whole seconds passed, or more than DeltatMax. Never
  // during a delivery.
  bool pointDue(const TburetteRS232& burette, bool toutesStables, double seconds) const;

  // The next addition (mL) after the points of `store`: the fixed increment,
  // "Courbe"'s volume from the fitted curve (NaN: the smallest), or
  // "Dynamique"'s last addition scaled to the target change.
  static double nextAddition(const TburetteRS232& burette, const SampleStore& store);

  // A point was recorded at `seconds`: the derivative and the equivalences
  // of the points so far, for the plot.
  TitrationAnalysis pointRecorded(const SampleStore& store, const EquivalenceLabels& labels, double seconds);

  // "V = 12,40 mL sur 20 mL, fin dans 2 min 10 s environ" (the time left at
  // the recent pace to 95 % of the capacity).
  Text progressText(const TburetteRS232& burette, double seconds, char decimalSeparator) const;

  // "Fin du dosage : équivalence vers V = 10,02 mL (pH 7,0)", from the
  // points of `store`.
  static Text endMessage(const SampleStore& store, const EquivalenceLabels& labels, char decimalSeparator);

 private:
  LiveDerivative derivative_;
  TitrationPace pace_;
  DriftWatch watch_{DriftWatch::Settings{}};
};

}  // namespace acq
