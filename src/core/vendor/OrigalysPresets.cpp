// Definitions of the USB meters' presets.
#include "vendor/OrigalysPresets.h"

namespace acq {

namespace {

// One row per built-in definition, copied field by field into a Tappareil by OrigalysPresets.
struct Preset {
  const char* nom;
  std::int32_t ident;
  const char* grandeur;
  const char* symbole;
  const char* unite;
  std::int32_t precision;
  double mini, maxi;
  bool coeffUnite, stab;
  double derive;  // (maxi - mini) / 140, 300, 500, 500, 1000
  const char* demande;
};

// Detection looks up the pH, C and mV rows by these exact names (kNom… in OrigalysDetection.h), so
// a rename must change both places. The two temperature rows are never bound by detection.
constexpr Preset kPresets[] = {
    {"OPH218 USB (pH)", kIdentOPH218, "pH", "pH", "", 3, 0, 14, false, true, 0.1, "?measure pH"},
    {"OCD218 USB (C)", kIdentOCD218, "conductivité", "σ", "S/cm", 4, 0, 0.1, true, true, 0.0001,
     "?measure Cd"},
    {"OPH218 USB (mV)", kIdentOPH218, "tension", "E", "V", 3, -1.5, 1.5, true, true, 0.01,
     "?measure mV"},
    {"OPH218 USB (T)", kIdentOPH218, "température", "T", "°C", 3, 0, 50, false, false, 0.1,
     "?measure t"},
    {"OCD218 USB (T)", kIdentOCD218, "température", "T", "°C", 3, 0, 50, false, false, 0.1,
     "?measure t"},
};

}  // namespace

std::vector<std::unique_ptr<Tappareil>> OrigalysPresets() {
  std::vector<std::unique_ptr<Tappareil>> out;
  for (const Preset& p : kPresets) {
    // Each definition is a new object owned by the returned vector.
    auto a = std::make_unique<Tappareil>();
    a->NomAppareil = p.nom;
    // This flag is what lets DefinitionOrigalys pick these entries over serial devices.
    a->isOrigalys = true;
    // All five definitions share this Delai.
    a->Delai = 500;
    a->identOrigalys = p.ident;
    a->nomGrandeur = p.grandeur;
    a->SymboleGrandeur = p.symbole;
    a->UniteGrandeur = p.unite;
    a->Precision = p.precision;
    a->ValMini = p.mini;
    a->ValMaxi = p.maxi;
    a->LireCoeffUnite = p.coeffUnite;
    a->lectureSTAB = p.stab;
    a->Derive = p.derive;
    a->Demande = p.demande;
    out.push_back(std::move(a));
  }
  return out;
}

}  // namespace acq
