// The import of instruments from another device file: devices of a kind
// and the copy appended to the catalogue.
#include "instruments/CatalogueImport.h"

#include <memory>

namespace acq {

std::vector<Text> NomsImportDeGrandeur(const DeviceCatalogue& catalogue, const Text& grandeur) {
  std::vector<Text> noms;
  for (const auto& a : catalogue.ListeAppareilsImport)
    if (a->nomGrandeur == grandeur) noms.push_back(a->NomAppareil);
  return noms;
}

Text GrandeurImportDeReference(const DeviceCatalogue& catalogue) {
  return catalogue.ListeAppareilsImport.empty() ? Text() : catalogue.ListeAppareilsImport.front()->nomGrandeur;
}

Tappareil* ImporteAppareil(DeviceCatalogue& catalogue, const Text& nom) {
  for (const auto& a : catalogue.ListeAppareilsImport) {
    if (a->NomAppareil != nom) continue;
    auto copie = std::make_unique<Tappareil>();
    copie->Assign(*a);
    catalogue.ListeAppareils.push_back(std::move(copie));
    return catalogue.ListeAppareils.back().get();
  }
  return nullptr;
}

}  // namespace acq
