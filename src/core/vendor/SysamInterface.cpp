// Sysam channels: preparation of the inputs and the value of a channel.
#include "vendor/SysamInterface.h"

#include <cmath>

namespace acq {

void SysamInterface::InitSysam(std::span<Tappareil* const> voies, double maintenant) {
  if (Presente()) {
    for (TindiceVoie e = 0; e <= 7; ++e) library_->DesactiveVoie(e);
    for (TindiceVoie e = 0; e <= 3; ++e) library_->ModeDiff(e, false);
  }
  for (Tappareil* a : voies)
    if (a != nullptr && a->isSysam) initialiseSysam(*a, *this, maintenant);
}

void initialiseSysam(Tappareil& appareil, SysamInterface& sysam, double maintenant) {
  if (sysam.Presente()) {
    const SysamLibrary& lib = *sysam.library();
    lib.Calibre(appareil.indiceVoieSysam, appareil.calibreSysam);
    lib.ActiveVoie(appareil.indiceVoieSysam);
    if (appareil.differentielSysam) lib.ModeDiff(appareil.indiceVoieSysam, true);
  }
  sysam.referenceSimulation = maintenant;
}

double GetValeurSysam(const Tappareil& appareil, const SysamInterface& sysam, double maintenant) {
  double valeur;
  if (sysam.Presente()) {
    valeur = appareil.aSysam + appareil.bSysam * sysam.library()->Tension(appareil.indiceVoieSysam);
  } else {
    valeur = ValeurSimuleeSysam(appareil, sysam.referenceSimulation, maintenant);
  }
  return valeur * FacteurCalibreApp(appareil);
}

double ValeurSimuleeSysam(const Tappareil& appareil, double reference, double maintenant) {
  const double ecart = std::round(std::fabs(maintenant - reference) * 86400000.0);  // milliseconds
  const double dansLaMinute = std::isfinite(ecart) ? std::fmod(ecart, 60000.0) : 0;
  const int s = static_cast<int>(dansLaMinute / 1000);  // 0..59
  return appareil.ValMini + static_cast<double>(s) * (appareil.ValMaxi - appareil.ValMini) / 60;
}

double FacteurCalibreApp(const Tappareil& appareil) {
  const int n = appareil.NumeroCalibreApp;
  return n >= 2 && n <= kMaxCalibresApp ? appareil.coeffCalibreApp[static_cast<std::size_t>(n)] : 1;
}

}  // namespace acq
