// One instrument's definition: defaults, copy from another instrument, the
// device-file keys, and the value texts of its channel label.
#include "instruments/Tappareil.h"

#include "instruments/EscapeNotation.h"
#include "platform/Cp1252.h"
#include "platform/FormatSettings.h"
#include "platform/NumberFormat.h"

#include <algorithm>
#include <cmath>
#include <string>

namespace acq {

const std::array<DisplayPrefix, 7> CoeffPrefixes = {
    {{"n", 1e9}, {"µ", 1e6}, {"m", 1e3}, {"", 1}, {"k", 1e-3}, {"M", 1e-6}, {"G", 1e-9}}};

namespace {

// An integer key whose value lies outside the field's range (a damaged file)
// gives the default, like an unreadable one.
long long readRanged(const MemIniFile& ini, const Text& section, const Text& key, long long def,
                     long long lo, long long hi) {
  const long long v = ini.readInteger(section, key, def);
  return (v < lo || v > hi) ? def : v;
}

template <typename T>
T readField(const MemIniFile& ini, const Text& section, const Text& key, long long def) {
  return static_cast<T>(readRanged(ini, section, key, def, std::numeric_limits<T>::min(),
                                   std::numeric_limits<T>::max()));
}

ByteString readEscaped(const MemIniFile& ini, const Text& section, const Text& key) {
  return DecodeControles(ini.readString(section, key, ""));
}

Text generalText(double x, std::int32_t precision) {
  return formatGeneral(x, precision, 2, formatSettings().decimalSeparator);
}

}  // namespace

Tappareil::Tappareil() {
  for (int i = 1; i <= 4; ++i) coeffCalibreApp[i] = 1;
}

Tappareil::~Tappareil() = default;

void Tappareil::Assign(const Tappareil& Unappareil) {
  const Tappareil& a = Unappareil;
  Precision = a.Precision;
  LireCoeffUnite = a.LireCoeffUnite;
  LireNomUnite = a.LireNomUnite;
  NomAppareil = a.NomAppareil;
  DebutNombre = a.DebutNombre;
  NbreCarac = a.NbreCarac;
  ValMini = a.ValMini;
  ValMaxi = a.ValMaxi;
  ComNumber = a.ComNumber;
  Baud = a.Baud;
  Parite = a.Parite;
  DataBits = a.DataBits;
  StopBits = a.StopBits;
  Delai = a.Delai;
  RTSCTS = a.RTSCTS;
  FormatFixe = a.FormatFixe;
  XonXoff = a.XonXoff;
  NumeroOrdre = a.NumeroOrdre;
  NbreLignes = a.NbreLignes;
  SeparateurChiffre = a.SeparateurChiffre;
  nomGrandeur = a.nomGrandeur;
  SymboleGrandeur = a.SymboleGrandeur;
  UniteGrandeur = a.UniteGrandeur;
  Demande = a.Demande;
  DemandeBis = a.DemandeBis;
  ChaineInit = a.ChaineInit;
  ChaineFin = a.ChaineFin;
  EnvoiDirect = a.EnvoiDirect;
  aSysam = a.aSysam;
  calibreSysam = a.calibreSysam;
  bSysam = a.bSysam;
  indiceVoieSysam = a.indiceVoieSysam;
  differentielSysam = a.differentielSysam;
  NbreCalibreApp = a.NbreCalibreApp;
  for (int i = 1; i <= 4; ++i) coeffCalibreApp[i] = a.coeffCalibreApp[i];
  for (int i = 1; i <= kLignesAide; ++i) AidePilotage[i] = a.AidePilotage[i];
  MotsErreur = a.MotsErreur;
  InitialisationAfaire = !ChaineInit.empty();
  DeblocageAfaire = !ChaineFin.empty();
}

// ---- Device file -------------------------------------------------------------

void Tappareil::LitIni(const Text& Anom, const MemIniFile& Ini) {
  NomAppareil = Anom;
  const Text& s = Anom;
  LireCoeffUnite = Ini.readBool(s, "LireCoeffUnite", false);
  LireNomUnite = Ini.readBool(s, "LireNomUnite", false);
  nomGrandeur = Ini.readString(s, "Nom", nomGrandeur);
  UniteGrandeur = Ini.readString(s, "Unité", UniteGrandeur);
  Precision = readField<std::int32_t>(Ini, s, "Precision", 6);
  ValMini = Ini.readFloat(s, "Mini", 0);
  ValMaxi = Ini.readFloat(s, "Maxi", 1);
  ComNumber = readField<std::uint16_t>(Ini, s, "Com", 1);
  Baud = readField<std::int32_t>(Ini, s, "Baud", 9600);
  DataBits = readField<std::uint16_t>(Ini, s, "DataBits", 8);
  Parite = static_cast<TParity>(readRanged(Ini, s, "Parity", pNone, pNone, pSpace));
  StopBits = readField<std::uint16_t>(Ini, s, "StopBits", 1);
  RTSCTS = Ini.readBool(s, "RTS", false);
  XonXoff = Ini.readBool(s, "XonXoff", false);
  DebutNombre = readField<std::int32_t>(Ini, s, "Debut", 0);
  NbreCarac = readField<std::int32_t>(Ini, s, "NombreCarac", 10);
  Delai = readField<std::uint16_t>(Ini, s, "Delai", 100);
  FormatFixe = Ini.readBool(s, "Fixe", false);
  // "Numero" is the order number of a serial instrument and the input index
  // of a Sysam input; a stored 0 is order number 1.
  NumeroOrdre = readField<std::uint8_t>(Ini, s, "Numero", 1);
  if (NumeroOrdre == 0) NumeroOrdre = 1;
  NbreLignes = readField<std::uint8_t>(Ini, s, "NombreLigne", 1);
  SeparateurChiffre = static_cast<char>(readRanged(Ini, s, "Séparateur", 0, 0, 255));
  EnvoiDirect = Ini.readBool(s, "Continu", false);
  FiltrageDepassement = Ini.readBool(s, "FiltreDepasse", true);
  Demande = readEscaped(Ini, s, "Demande");
  DemandeBis = readEscaped(Ini, s, "DemandeBis");
  ChaineInit = readEscaped(Ini, s, "Initialisation");
  ChaineFin = readEscaped(Ini, s, "Deblocage");
  SymboleGrandeur = Ini.readString(s, "Symbole", SymboleGrandeur);
  lectureSTAB = Ini.readBool(s, "STAB", false);
  calibreSysam = static_cast<Tcalibre>(readRanged(Ini, s, "Calibre", c10V, c10V, c200mV));
  aSysam = Ini.readFloat(s, "a", 0);
  bSysam = Ini.readFloat(s, "b", 1);
  differentielSysam = Ini.readBool(s, "Diff", false);
  NbreCalibreApp = readField<std::int32_t>(Ini, s, "CalibreApp", 1);
  for (int i = 1; i <= 4; ++i)
    coeffCalibreApp[i] = Ini.readFloat(s, "CoeffCalibreApp" + std::to_string(i), 1);
  Derive = Ini.readFloat(s, "Derive", -1);
  TexteVerif = readEscaped(Ini, s, "TexteVerif");
  NumeroVerif = readField<std::int32_t>(Ini, s, "NumVerif", 0);
  isSysam = Ini.readBool(s, "isSysam", false);
  MotsErreur = ErrorWords::fromText(Ini.readString(s, "Erreurs", ""));
  for (int i = 1; i <= kLignesAide; ++i) AidePilotage[i] = Ini.readString(s, std::to_string(i), "");

  indiceVoieSysam = static_cast<TindiceVoie>(readRanged(Ini, s, "Numero", 0, 0, 7));
  if (std::isnan(Derive) || Derive < 1e-25) Derive = (ValMaxi - ValMini) / 140;
  SetCoeffUnite();
  if (FormatFixe) {
    NbreLignes = 1;
    NumeroOrdre = 1;
    if (!EnvoiDirect && DebutNombre < 1) DebutNombre = 1;
  } else {
    NbreCarac = 1;
  }
}

void Tappareil::EcritIni(MemIniFile& Ini) const {
  const Text& s = NomAppareil;
  Ini.writeBool(s, "LireCoeffUnite", LireCoeffUnite);
  Ini.writeBool(s, "LireNomUnite", LireNomUnite);
  Ini.writeString(s, "Nom", nomGrandeur);
  Ini.writeString(s, "Unité", UniteGrandeur);
  Ini.writeInteger(s, "Precision", Precision);
  Ini.writeFloat(s, "Mini", ValMini);
  Ini.writeFloat(s, "Maxi", ValMaxi);
  Ini.writeInteger(s, "Com", ComNumber);
  Ini.writeInteger(s, "Baud", Baud);
  Ini.writeInteger(s, "DataBits", DataBits);
  Ini.writeInteger(s, "Parity", Parite);
  Ini.writeInteger(s, "StopBits", StopBits);
  Ini.writeBool(s, "RTS", RTSCTS);
  Ini.writeBool(s, "XonXoff", XonXoff);
  Ini.writeInteger(s, "Debut", DebutNombre);
  Ini.writeInteger(s, "NombreCarac", NbreCarac);
  Ini.writeInteger(s, "Delai", Delai);
  Ini.writeBool(s, "Fixe", FormatFixe);
  // One key for two fields: a Sysam input stores its input index, any other
  // instrument its order number, so that each kind reads back what it wrote.
  Ini.writeInteger(s, "Numero", isSysam ? indiceVoieSysam : NumeroOrdre);
  Ini.writeInteger(s, "NombreLigne", NbreLignes);
  Ini.writeInteger(s, "Séparateur", static_cast<unsigned char>(SeparateurChiffre));
  Ini.writeBool(s, "Continu", EnvoiDirect);
  Ini.writeBool(s, "FiltreDepasse", FiltrageDepassement);
  Ini.writeString(s, "Demande", CodeControlesFichier(Demande));
  Ini.writeString(s, "DemandeBis", CodeControlesFichier(DemandeBis));
  Ini.writeString(s, "Initialisation", CodeControlesFichier(ChaineInit));
  Ini.writeString(s, "Deblocage", CodeControlesFichier(ChaineFin));
  Ini.writeString(s, "Symbole", SymboleGrandeur);
  Ini.writeBool(s, "STAB", lectureSTAB);
  Ini.writeInteger(s, "Calibre", calibreSysam);
  Ini.writeFloat(s, "a", aSysam);
  Ini.writeFloat(s, "b", bSysam);
  Ini.writeBool(s, "Diff", differentielSysam);
  Ini.writeInteger(s, "CalibreApp", NbreCalibreApp);
  for (int i = 1; i <= 4; ++i) Ini.writeFloat(s, "CoeffCalibreApp" + std::to_string(i), coeffCalibreApp[i]);
  Ini.writeFloat(s, "Derive", std::isnan(Derive) ? -1.0 : Derive);
  Ini.writeString(s, "TexteVerif", CodeControlesFichier(TexteVerif));
  Ini.writeInteger(s, "NumVerif", NumeroVerif);
  Ini.writeBool(s, "isSysam", isSysam);
  // Written only when there are words, so that a file without the key is
  // written back without it.
  if (MotsErreur.empty())
    Ini.deleteKey(s, "Erreurs");
  else
    Ini.writeString(s, "Erreurs", MotsErreur.toText());
  // An emptied help line loses its key, so that the old line does not come back.
  for (int i = 1; i <= kLignesAide; ++i) {
    if (AidePilotage[i].empty())
      Ini.deleteKey(s, std::to_string(i));
    else
      Ini.writeString(s, std::to_string(i), AidePilotage[i]);
  }
}

// ---- Value texts -------------------------------------------------------------

Text Tappareil::FormatApp(double X) const {
  if (std::isnan(X)) return "???";
  return generalText(X, Precision);
}

Text Tappareil::ValeurUnite(double Avaleur) const {
  return generalText(Avaleur, Precision) + " " + UniteGrandeur;
}

Text Tappareil::NomValeurUnite(double Avaleur) const {
  return SymboleGrandeur + "=" + ValeurUnite(Avaleur);
}

Text Tappareil::NomValeurUniteCourante(double valeur) const {
  const double v = valeur;
  if (std::isnan(v)) return SymboleGrandeur + "=?";
  if (LireCoeffUnite && std::fabs(v) > 1e-12) {
    // Values beyond the table (below about 3.2e-11 or above about 3.2e10) take
    // its end prefix, n or G, and are shown with the number format's exponent.
    const double third = std::clamp(std::log10(std::fabs(v)) / 3, double(kCoeffPrefixesMin),
                                    double(kCoeffPrefixesMax));
    const int k = static_cast<int>(std::nearbyint(third));  // halves to even
    const DisplayPrefix& p = CoeffPrefixes[static_cast<std::size_t>(k - kCoeffPrefixesMin)];
    return SymboleGrandeur + "=" + generalText(v * p.factor, Precision) + " " + Text(p.prefix) +
           UniteGrandeur;
  }
  return SymboleGrandeur + "=" + generalText(v, Precision) + " " + UniteGrandeur;
}

LineSettings Tappareil::ligne() const {
  return {Baud, DataBits, StopBits, static_cast<Parity>(Parite), RTSCTS, XonXoff};
}

Text Tappareil::nomCourt() const {
  const std::size_t space = NomAppareil.find(' ');
  return space == Text::npos ? Text() : NomAppareil.substr(0, space);
}

void Tappareil::SetCoeffUnite() {
  if (!LireCoeffUnite) return;
  std::u32string unit = cp1252::toU32(UniteGrandeur);
  if (unit.size() <= 1) return;
  if (std::u32string_view(U"GMkmnµ").find(unit.front()) == std::u32string_view::npos) return;
  unit.erase(0, 1);
  UniteGrandeur = cp1252::fromU32(unit);
}

}  // namespace acq
