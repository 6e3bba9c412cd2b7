// The short channel dialog's checks on OK and the values it takes.
#include "instruments/ChannelSettingsRules.h"

#include "platform/Translate.h"

namespace acq {

FieldCheck VerifieSaisieVoie(const SaisieVoie& s) {
  return VerifieBornes(s.mini, s.maxi, {"EditMin", {}, coreTr("acq::TCfgAppDlg", "Mini"), {}},
                       {"EditMax", {}, coreTr("acq::TCfgAppDlg", "Maxi"), {}});
}

void PrendSaisieVoie(const SaisieVoie& s, Tappareil& a) {
  a.SymboleGrandeur = s.symbole;
  a.UniteGrandeur = s.unite;
  if (const std::optional<double> v = NombreTape(s.mini)) a.ValMini = *v;
  if (const std::optional<double> v = NombreTape(s.maxi)) a.ValMaxi = *v;
  a.FiltrageDepassement = s.depassement;
}

}  // namespace acq
