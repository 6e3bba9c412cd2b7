// The equivalence in words, with the user's decimal separator.
#include "titration/EquivalenceMessage.h"

#include "platform/NumberFormat.h"
#include "platform/Translate.h"

namespace acq {

namespace {

// Enough significant digits that only the decimals round.
constexpr int kDigits = 15;

}  // namespace

Text equivalenceVolumeText(const Equivalence& found, const EquivalenceLabels& labels, char decimalSeparator) {
  Text text = labels.volumeSymbol + " = " + formatFixed(found.volume, kDigits, labels.volumeDecimals, decimalSeparator);
  if (!labels.volumeUnit.empty()) text += " " + labels.volumeUnit;
  return text;
}

Text equivalenceText(const Equivalence& found, const EquivalenceLabels& labels, char decimalSeparator) {
  Text reading = labels.readingSymbol + " " + formatFixed(found.reading, kDigits, labels.readingDecimals, decimalSeparator);
  if (!labels.readingUnit.empty()) reading += " " + labels.readingUnit;
  return equivalenceVolumeText(found, labels, decimalSeparator) + " (" + reading + ")";
}

Text finDosageMessage(const std::vector<Equivalence>& found, const EquivalenceLabels& labels,
                      char decimalSeparator) {
  const Text head = coreTr("EquivalenceMessage", "Fin du dosage : ");
  if (found.empty()) return head + coreTr("EquivalenceMessage", "pas d'équivalence trouvée");
  if (found.size() == 1) return head + coreTr("EquivalenceMessage", "équivalence vers ") + equivalenceText(found[0], labels, decimalSeparator);
  Text text = head + coreTr("EquivalenceMessage", "équivalences vers ");
  for (std::size_t i = 0; i < found.size(); ++i) {
    if (i > 0) text += i + 1 == found.size() ? coreTr("EquivalenceMessage", " et ") : ", ";
    text += equivalenceText(found[i], labels, decimalSeparator);
  }
  return text;
}

}  // namespace acq
