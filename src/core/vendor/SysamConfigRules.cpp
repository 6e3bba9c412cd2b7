// Labels, calibre rows and the OK of the Sysam device dialog.
#include "vendor/SysamConfigRules.h"

#include "platform/FormatSettings.h"
#include "platform/NumberFormat.h"
#include "units/Kitutil.h"

#include <algorithm>
#include <cmath>
#include <string>

namespace acq {

std::vector<Text> LibellesEntreesSysam(bool differentiel) {
  std::vector<Text> libelles;
  for (int k = 0; k <= 3; ++k)
    libelles.push_back("EA" + std::to_string(k) + (differentiel ? "-EA" + std::to_string(k + 4) : ""));
  return libelles;
}

int NbreCalibresAffiches(const Tappareil& appareil) {
  return std::clamp<int>(appareil.NbreCalibreApp, 1, kMaxCalibresApp);
}

std::vector<Text> LibellesCalibresApp(const Tappareil& appareil) {
  std::vector<Text> libelles;
  for (int i = 1; i <= NbreCalibresAffiches(appareil); ++i)
    libelles.push_back(appareil.ValeurUnite(appareil.coeffCalibreApp[static_cast<std::size_t>(i)] * appareil.ValMaxi));
  return libelles;
}

Text TexteFacteur(double facteur) { return formatGeneral(facteur, 15, 0, formatSettings().decimalSeparator); }

std::optional<double> LitFacteur(const Text& texte) { return parseNumber(texte, formatSettings().decimalSeparator); }

ConfigSysamSaisie ChargeConfigSysam(Tappareil& appareil) {
  appareil.coeffCalibreApp[1] = 1;
  ConfigSysamSaisie s;
  s.nom = appareil.NomAppareil;
  s.symbole = appareil.SymboleGrandeur;
  s.unite = appareil.UniteGrandeur;
  s.mini = appareil.FormatApp(appareil.ValMini);
  s.maxi = appareil.FormatApp(appareil.ValMaxi);
  s.a = appareil.FormatApp(appareil.aSysam);
  s.b = appareil.FormatApp(appareil.bSysam);
  s.precision = appareil.Precision;
  s.entree = appareil.indiceVoieSysam >= 0 && appareil.indiceVoieSysam <= 3 ? appareil.indiceVoieSysam : -1;
  s.calibre = appareil.calibreSysam;
  s.differentiel = appareil.differentielSysam;
  s.nbreCalibres = NbreCalibresAffiches(appareil);
  return s;
}

void AppliqueConfigSysam(Tappareil& appareil, const ConfigSysamSaisie& s, const std::vector<Text>& facteurs) {
  auto lit = [](const Text& texte, double defaut) {
    const double v = ChaineVersReel(texte);
    return std::isnan(v) ? defaut : v;
  };
  appareil.NomAppareil = s.nom;
  appareil.UniteGrandeur = s.unite;
  appareil.SymboleGrandeur = s.symbole;
  appareil.ValMini = lit(s.mini, 0);
  appareil.aSysam = lit(s.a, 0);
  appareil.bSysam = lit(s.b, 1);
  appareil.ValMaxi = lit(s.maxi, appareil.ValMini + 1);
  appareil.Precision = s.precision;
  if (s.entree >= 0) appareil.indiceVoieSysam = s.entree;
  appareil.calibreSysam = static_cast<Tcalibre>(std::clamp(s.calibre, 0, 3));
  appareil.differentielSysam = s.differentiel;
  appareil.NbreCalibreApp = std::clamp(s.nbreCalibres, 1, kMaxCalibresApp);
  appareil.coeffCalibreApp[1] = 1;
  for (int i = 2; i <= appareil.NbreCalibreApp; ++i) {
    const std::size_t k = static_cast<std::size_t>(i - 2);
    const auto f = k < facteurs.size() ? LitFacteur(facteurs[k]) : std::nullopt;
    appareil.coeffCalibreApp[static_cast<std::size_t>(i)] = f.value_or(1);
  }
}

}  // namespace acq
