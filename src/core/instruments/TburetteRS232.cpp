// The burette's defaults and its section of the device file.
#include "instruments/TburetteRS232.h"

#include "units/Kitutil.h"

#include <algorithm>

namespace acq {

TburetteRS232::TburetteRS232() {
  nomGrandeur = "Volume du titrant";
  SymboleGrandeur = "V";
  UniteGrandeur = "mL";
  NomAppareil = "Burette";
  ValMaxi = 20;
  ValMini = 0;
  ComNumber = 1;
  Baud = 4800;
  Parite = pNone;
  DataBits = 7;
  StopBits = 2;
  RTSCTS = false;
  XonXoff = false;
  Demande = "01V=";
  DemandeBis.clear();
  Precision = 5;
  EnvoiDirect = true;
  FormatFixe = false;
  InitialisationAfaire = false;
  // Demande "01V=" is four bytes and the searched text starts at the marker, so DebutNombre 5 is
  // the first byte after "=".
  DebutNombre = 5;
  NbreCarac = 1;
  Delai = 250;
  NumeroOrdre = 1;
  NbreLignes = 1;
  ChaineInit.clear();
}

void TburetteRS232::LitIni(const Text& Anom, const MemIniFile& Ini) {
  Tappareil::LitIni(Anom, Ini);
  // "Maxi" is read again with the burette's own default of 20 mL, and ValMini is forced to 0
  // whatever "Mini" holds.
  ValMaxi = Ini.readFloat(Anom, "Maxi", 20);
  ValMini = 0;
  // Out-of-range values are pulled to the nearest bound: a dVMax of 5 becomes 1, a dVMin of 0.001
  // becomes 0.01.
  VolumeMax = std::clamp(Ini.readFloat(Anom, "dVMax", 1), 0.1, 1.0);
  VolumeMin = std::clamp(Ini.readFloat(Anom, "dVMin", 0.01), 0.01, 0.1);
  // An absent "dtMax" gives 5 s here, not the member's default of 10.
  DeltatMax = static_cast<std::int32_t>(std::clamp<long long>(Ini.readInteger(Anom, "dtMax", 5), 5, 60));
  SymboleGrandeur = Ini.readString(Anom, "Symbole", "v");
  ecartSensible = Ini.readFloat(Anom, "sensibilite", 0.01);
  ecartStable = Ini.readFloat(Anom, "stabilite", 0.01);
  dosageLu = Ini.valueExists(Anom, kCleDosage);
  Dosage = dosingRuleFromText(Ini.readString(Anom, kCleDosage, ""));
  OrdonneBornes(VolumeMin, VolumeMax);
  // These override what Tappareil::LitIni took from the file, so the burette's reply format and
  // request stay fixed.
  FormatFixe = false;
  EnvoiDirect = true;
  NbreLignes = 1;
  Demande = "01V=";
  FiltrageDepassement = false;
}

void TburetteRS232::EcritIni(MemIniFile& Ini) const {
  Tappareil::EcritIni(Ini);
  // "Mini" is always written as 0, matching LitIni, which ignores it.
  Ini.writeFloat(NomAppareil, "Mini", 0);
  Ini.writeFloat(NomAppareil, "Maxi", ValMaxi);
  Ini.writeFloat(NomAppareil, "dVMax", VolumeMax);
  Ini.writeFloat(NomAppareil, "dVMin", VolumeMin);
  Ini.writeInteger(NomAppareil, "dtMax", DeltatMax);
  Ini.writeFloat(NomAppareil, "sensibilite", ecartSensible);
  Ini.writeFloat(NomAppareil, "stabilite", ecartStable);
  if (dosageLu || Dosage != DosingRule::Courbe) Ini.writeString(NomAppareil, kCleDosage, dosingRuleText(Dosage));
}

}  // namespace acq
