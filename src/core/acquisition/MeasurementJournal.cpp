// Writing the journal of points: header, point lines, checked writes.
#include "acquisition/MeasurementJournal.h"

#include "platform/Cp1252.h"
#include "platform/FileIo.h"
#include "units/Kitutil.h"

namespace acq {

namespace {

const char* const kVersion = "Appareils RS232 3.20 10/01/2024";
const char* const kFinLigne = "\r\n";

}  // namespace

Text MeasurementJournal::headerText(const Tmonde& abscisse, std::span<Tappareil* const> appareils) {
  Text noms = abscisse.Nom;
  Text unites = abscisse.Unite;
  for (const Tappareil* a : appareils) {
    noms += "\t" + a->SymboleGrandeur;
    unites += "\t" + a->UniteGrandeur;
  }
  return Text(kVersion) + kFinLigne + noms + kFinLigne + unites + kFinLigne;
}

Text MeasurementJournal::pointLine(const SampleStore& store, std::size_t k) {
  Text line = ReelVersChainePoint(store.mondeX.valeur[k]);
  for (int v = 0; v < store.NbreVoies; ++v)
    line += "\t" + ReelVersChainePoint(store.mondeY[static_cast<std::size_t>(v)].valeur[k]);
  return line + kFinLigne;
}

Outcome MeasurementJournal::writeHeader(const Tmonde& abscisse,
                                        std::span<Tappareil* const> appareils) const {
  return writeFileBytes(path_, cp1252::encode(headerText(abscisse, appareils)));
}

Outcome MeasurementJournal::appendPoints(const SampleStore& store, std::size_t first,
                                         std::size_t last) const {
  Text lines;
  for (std::size_t k = first; k < last && k < SampleStore::capacity; ++k) lines += pointLine(store, k);
  return appendFileBytes(path_, cp1252::encode(lines));
}

}  // namespace acq
