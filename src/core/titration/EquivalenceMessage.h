// The texts that tell the teacher where the equivalence is: the label of its
// mark on the plot and the message at the end of a titration,
// "Fin du dosage : équivalence vers V = 10,02 mL (pH 7,0)".
#pragma once

#include "platform/Text.h"
#include "titration/EquivalenceFinder.h"

#include <vector>

namespace acq {

struct EquivalenceLabels {
  Text volumeSymbol = "V";    // the burette's SymboleGrandeur
  Text volumeUnit = "mL";     // the burette's UniteGrandeur
  Text readingSymbol = "pH";  // channel 0's SymboleGrandeur
  Text readingUnit;           // channel 0's UniteGrandeur (none for a pH)
  int volumeDecimals = 2;
  int readingDecimals = 1;
};

// "V = 10,02 mL": the volume of the mark on the plot.
Text equivalenceVolumeText(const Equivalence& found, const EquivalenceLabels& labels, char decimalSeparator);

// "V = 10,02 mL (pH 7,0)"; with a unit, "V = 10,02 mL (E 412,0 mV)".
Text equivalenceText(const Equivalence& found, const EquivalenceLabels& labels, char decimalSeparator);

// The end of a titration:
//   one jump:  "Fin du dosage : équivalence vers V = 10,02 mL (pH 7,0)"
//   two jumps: "Fin du dosage : équivalences vers V = 5,01 mL (pH 4,5) et V = 10,02 mL (pH 9,3)"
//   none:      "Fin du dosage : pas d'équivalence trouvée"
Text finDosageMessage(const std::vector<Equivalence>& found, const EquivalenceLabels& labels,
                      char decimalSeparator);

}  // namespace acq
