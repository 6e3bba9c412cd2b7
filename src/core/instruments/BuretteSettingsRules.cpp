// The burette settings as the dialog shows and takes them, and the burette's
// section saved into the device file.
#include "instruments/BuretteSettingsRules.h"

#include "instruments/BuiltinCatalogue.h"
#include "instruments/DeviceCatalogue.h"
#include "platform/FormatSettings.h"
#include "platform/MemIniFile.h"
#include "platform/NumberFormat.h"
#include "platform/Translate.h"
#include "units/Kitutil.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <utility>

namespace acq {

// Up to 15 significant digits, written with the decimal separator of the format settings.
Text TexteDecimal(double valeur) { return formatGeneral(valeur, 15, 1, formatSettings().decimalSeparator); }

SeuilAffiche AfficheSeuil(double valeur) {
  // A threshold of 5e-8 is shown as 0.05 with the micro prefix, 2e-5 as 0.02 with milli, and 1e-3
  // unchanged with no prefix.
  if (valeur < 1e-7) return {TexteDecimal(valeur * 1e6), kPrefixeMicro};
  if (valeur < 1e-4) return {TexteDecimal(valeur * 1000), kPrefixeMilli};
  return {TexteDecimal(valeur), kPrefixeAucun};
}

// A division by the exact power of ten gives the double nearest to the value
// typed, so a threshold shown and taken back unchanged stays what it was.
double LitSeuil(const Text& texte, int prefixe) {
  const double nombre = ChaineVersReel(texte);
  switch (prefixe) {
    case kPrefixeMilli: return nombre / 1e3;
    case kPrefixeMicro: return nombre / 1e6;
    // Any other prefix value reads the number as it stands.
    default: return nombre;
  }
}

void PlafonneSeuils(TburetteRS232& burette, double mini, double maxi) {
  // A hundredth of the range: with mini 0 and maxi 14, both thresholds are capped at 0.14, but
  // ecartSensible only when dosing follows the curve.
  const double s = (maxi - mini) / 100;
  if (burette.Dosage == DosingRule::Courbe && burette.ecartSensible > s) burette.ecartSensible = s;
  if (burette.ecartStable > s) burette.ecartStable = s;
}

int VersMicrolitres(double volumeMl) {
  // For example, 1.2345 mL gives 1234.5, which rounds to 1234.
  const double ul = std::nearbyint(volumeMl * 1000);  // the default rounding: halves to even
  // Clamped into the int range before the cast, because converting an out-of-range double to int
  // is undefined.
  return static_cast<int>(std::clamp(ul, -2147483648.0, 2147483647.0));
}

double DepuisMicrolitres(int microlitres) { return microlitres / 1000.0; }

int entierDansBornes(const Text& texte, int mini, int maxi) {
  const auto n = parseInteger(texte);
  if (!n) return mini;
  // Unreadable text gives mini; max(mini, maxi) keeps clamp's lower bound no greater than its
  // upper one when the bounds are reversed. For example, "250" in [0, 100] gives 100.
  return static_cast<int>(std::clamp<long long>(*n, mini, std::max(mini, maxi)));
}

namespace {

// Text made only of blanks and tabs counts as empty.
bool vide(const Text& texte) { return texte.find_first_not_of(" \t") == Text::npos; }

// A threshold (or the increment): a number above 0; `nombre` is what was read.
FieldCheck positif(const Text& texte, double nombre, FieldRefusal champ) {
  // A value that is NaN or infinite is refused as not a number, and one ≤ 0 as not positive; the
  // refusal returned names the field.
  if (std::isnan(nombre) || !std::isfinite(nombre)) champ.reason = RaisonPasUnNombre(texte);
  else if (nombre <= 0) champ.reason = RaisonPositif();
  else return std::nullopt;
  return champ;
}

}  // namespace

FieldCheck VerifieSaisie(const SaisieBurette& s) {
  // Checked in a fixed order (symbol, then the increment only in increment mode, then the two
  // thresholds), and the first refusal is returned.
  if (vide(s.symbole))
    return FieldRefusal{"NomEdit", {}, coreTr("acq::TBuretteRS232Dlg", "Symbole du volume"), RaisonVide()};
  if (s.modeIncrement) {
    FieldRefusal increment{"DeltaVedit", {}, coreTr("acq::TBuretteRS232Dlg", "Incrément de volume"), {}};
    if (FieldCheck r = positif(s.increment, ChaineVersReel(s.increment), std::move(increment))) return r;
  }
  FieldRefusal sensible{"SensibleEdit", {}, coreTr("acq::TBuretteRS232Dlg", "Ecart maxi entre deux ajouts"), {}};
  if (FieldCheck r = positif(s.sensible, LitSeuil(s.sensible, s.prefixeSensible), std::move(sensible))) return r;
  FieldRefusal stable{"StableEdit", {}, coreTr("acq::TBuretteRS232Dlg", "(Δx / Δt)max"), {}};
  return positif(s.stable, LitSeuil(s.stable, s.prefixeStable), std::move(stable));
}

SeuilRefuse PrendSaisie(const SaisieBurette& saisie, TburetteRS232& b) {
  // These fields are taken before the thresholds are read, so a refused threshold returns with
  // them already changed on the burette.
  b.Dosage = saisie.dosage;
  b.modeIncrement = saisie.modeIncrement;
  b.incrementVolume = ChaineVersReelDef(saisie.increment, 1);
  b.SymboleGrandeur = saisie.symbole;
  // The unit is always mL, whatever the dialog showed.
  b.UniteGrandeur = "mL";
  b.DeltatMax = saisie.dtMax;
  b.DeltatMin = saisie.dtMin;
  b.VolumeMax = DepuisMicrolitres(saisie.vMaxi);
  b.VolumeMin = DepuisMicrolitres(saisie.vMini);
  const double sensible = LitSeuil(saisie.sensible, saisie.prefixeSensible);
  // A NaN threshold returns here, before the stable threshold is read.
  if (std::isnan(sensible)) return SeuilRefuse::sensible;
  b.ecartSensible = sensible;
  const double stable = LitSeuil(saisie.stable, saisie.prefixeStable);
  if (std::isnan(stable)) return SeuilRefuse::stable;
  b.ecartStable = stable;
  return SeuilRefuse::aucun;
}

Outcome SauveBurette(const TburetteRS232& burette, DeviceCatalogue& catalogue) {
  MemIniFile ini(catalogue.NomFichierIni);
  // A device file that does not load is started from the built-in catalogue text, but only when
  // the catalogue itself came from there.
  if (!ini.loaded() && catalogue.fromBuiltin) ini.setBytes(builtinCatalogue());
  burette.EcritIni(ini);
  // The catalogue's entry gets the new symbol and unit, so it matches the file without a reload.
  if (Tappareil* entree = catalogue.TrouveAppareil(burette.NomAppareil)) {
    entree->SymboleGrandeur = burette.SymboleGrandeur;
    entree->UniteGrandeur = burette.UniteGrandeur;
  }
  return ini.save();
}

}  // namespace acq
