// Binding of the connected USB meters to channels at the first activation.
#include "vendor/OrigalysDetection.h"

#include "vendor/OrigalysPresets.h"
#include "platform/Translate.h"

namespace acq {

// Scans the catalogue in order and returns the first entry flagged as a USB meter definition whose
// name matches exactly, so a serial device with the same name is passed over. The pointer refers
// into the catalogue's own objects.
Tappareil* DefinitionOrigalys(const ListeTappareil& catalogue, const Text& nom) {
  for (const auto& a : catalogue)
    if (a->isOrigalys && a->NomAppareil == nom) return a.get();
  return nullptr;
}

void LieAppareilOrigalys(Tappareil& definition, TAppareilOrigalys& appareil) {
  // The definition keeps the meter's address, not a copy, so later reads through the definition
  // reach this meter object.
  definition.appareilOrigalys = &appareil;
  // The path is kept as text so the test window can find the meter again by product and path.
  definition.pathOrigalys = appareil.path;
}

int DetecteOrigalys(TOrigalys& origalys, const ListeTappareil& catalogue, OrigalysDetectionView& view) {
  // Without a loaded library nothing is enumerated and no message is shown.
  if (!origalys.charge()) return 0;
  for (const Text& message : origalys.Init()) view.erreur(message);
  indiceVoie j = 0;
  // Only connected meters of the two known products take channel numbers. A conductimeter whose
  // definition is missing from the catalogue is skipped without using a number.
  for (int k = 0; k < origalys.NombreApp; ++k) {
    TAppareilOrigalys& appareil = *origalys.Appareil[static_cast<std::size_t>(k)];
    if (!appareil.connecte) continue;
    if (appareil.ident == kIdentOCD218) {
      Tappareil* conductimetre = DefinitionOrigalys(catalogue, kNomOCD218C);
      if (conductimetre == nullptr) continue;
      LieAppareilOrigalys(*conductimetre, appareil);
      view.placeVoie(j, *conductimetre);
      view.information(coreTr("OrigalysDetection", "Ajout conductimètre OCD218"));
      ++j;
    } else if (appareil.ident == kIdentOPH218) {
      // The channel number is counted here before the user answers, because the dialog places the
      // definition itself.
      view.choixGrandeur(appareil, j);
      ++j;
    }
  }
  // For a conductimeter, a disconnected meter and a pH meter, in that order, j ends at 2.
  return j;
}

ChoixGrandeurResultat ChoixGrandeurOrigalys(const ListeTappareil& catalogue, TAppareilOrigalys& appareil,
                                            bool mesurePH) {
  ChoixGrandeurResultat r;
  r.definition = DefinitionOrigalys(catalogue, mesurePH ? kNomOPH218pH : kNomOPH218mV);
  // The message is filled even when the catalogue lacks the definition.
  r.message = mesurePH ? coreTr("OrigalysDetection", "Ajout pHmètre OPH218") : coreTr("OrigalysDetection", "Ajout voltmètre OPH218");
  if (r.definition != nullptr) LieAppareilOrigalys(*r.definition, appareil);
  return r;
}

}  // namespace acq
