// How connected USB meters become channels when the main window first shows:
// a conductimeter takes the conductivity definition at once, a pH meter asks
// the user for pH or potential ("Choix pHmètre/voltmètre"). The channel
// refers to the catalogue's built-in definition itself, bound to the meter.
#pragma once

#include "instruments/DeviceCatalogue.h"
#include "units/Vecteur.h"
#include "vendor/TOrigalys.h"

namespace acq {

// Names of the three built-in definitions meters are bound to.
inline constexpr const char* kNomOPH218pH = "OPH218 USB (pH)";
inline constexpr const char* kNomOPH218mV = "OPH218 USB (mV)";
inline constexpr const char* kNomOCD218C = "OCD218 USB (C)";

// What the detection does to the main window.
class OrigalysDetectionView {
 public:
  virtual ~OrigalysDetectionView() = default;
  virtual void erreur(const Text& message) = 0;       // modal error box
  virtual void information(const Text& message) = 0;  // modal information box
  // Channel `v` refers to `definition` (a catalogue object, not owned).
  virtual void placeVoie(indiceVoie v, Tappareil& definition) = 0;
  // Shows the pH / potential choice (TChoixGrandeurDlg) for pH meter
  // `appareil` at channel `v`; the dialog places its choice through
  // ChoixGrandeurOrigalys and placeVoie.
  virtual void choixGrandeur(TAppareilOrigalys& appareil, indiceVoie v) = 0;
};

// The built-in USB meter definition named `nom` in `catalogue` (an entry
// with isOrigalys, so a serial device of the same name is never taken), or null.
Tappareil* DefinitionOrigalys(const ListeTappareil& catalogue, const Text& nom);

// Binds `definition` to meter `appareil`: appareilOrigalys and pathOrigalys.
void LieAppareilOrigalys(Tappareil& definition, TAppareilOrigalys& appareil);

// DetecteOrigalys: enumerates the meters (errors shown through `view`), then
// each connected meter in list order takes the next channel. Returns the
// number of channels made (the main window's NbreVoies; it calls
// InitAttente when above 0). Nothing happens when the library is not loaded.
int DetecteOrigalys(TOrigalys& origalys, const ListeTappareil& catalogue, OrigalysDetectionView& view);

struct ChoixGrandeurResultat {
  Tappareil* definition = nullptr;  // bound to the meter; null when the catalogue lacks it
  Text message;                     // "Ajout pHmètre OPH218" or "Ajout voltmètre OPH218"
};

// The choice of TChoixGrandeurDlg: "Mesure de pH" (`mesurePH`) binds the pH
// definition, "Mesure de potentiel" the potential definition, to `appareil`.
// Choosing the same quantity for two meters rebinds the same definition.
ChoixGrandeurResultat ChoixGrandeurOrigalys(const ListeTappareil& catalogue, TAppareilOrigalys& appareil,
                                            bool mesurePH);

}  // namespace acq
