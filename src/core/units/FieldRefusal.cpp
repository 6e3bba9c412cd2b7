// The message of a refused value and the reasons shared by the dialogs' checks.
#include "units/FieldRefusal.h"

#include "platform/Translate.h"
#include "units/Kitutil.h"

#include <cmath>
#include <string>

namespace acq {

Text Substitue(Text pattern, std::initializer_list<Text> args) {
  int n = 1;
  for (const Text& arg : args) {
    const Text marque = "%" + std::to_string(n++);
    if (const auto pos = pattern.find(marque); pos != Text::npos) pattern.replace(pos, marque.size(), arg);
  }
  return pattern;
}

Text FieldRefusal::message() const {
  if (tab.empty()) return Substitue(coreTr("acq::FieldRefusal", "Champ « %1 » : %2"), {field, reason});
  return Substitue(coreTr("acq::FieldRefusal", "Onglet « %1 », champ « %2 » : %3"), {tab, field, reason});
}

std::optional<double> NombreTape(const Text& texte) {
  const double v = ChaineVersReel(texte);
  if (!std::isfinite(v)) return std::nullopt;
  return v;
}

Text RaisonPasUnNombre(const Text& texte) {
  return Substitue(coreTr("acq::FieldRefusal", "« %1 » n'est pas un nombre."), {texte});
}

Text RaisonVide() { return coreTr("acq::FieldRefusal", "il ne peut pas être vide."); }

Text RaisonPositif() { return coreTr("acq::FieldRefusal", "la valeur doit être supérieure à 0."); }

Text RaisonSuperieur(const Text& autreChamp) {
  return Substitue(coreTr("acq::FieldRefusal", "la valeur doit être supérieure à celle du champ « %1 »."), {autreChamp});
}

Text RaisonEntierEntre(const Text& texte, long long mini, long long maxi) {
  return Substitue(coreTr("acq::FieldRefusal", "« %1 » n'est pas un nombre entier compris entre %2 et %3."),
                   {texte, std::to_string(mini), std::to_string(maxi)});
}

FieldCheck VerifieBornes(const Text& texteMini, const Text& texteMaxi, FieldRefusal mini, FieldRefusal maxi) {
  const std::optional<double> bas = NombreTape(texteMini);
  if (!bas) {
    mini.reason = RaisonPasUnNombre(texteMini);
    return mini;
  }
  const std::optional<double> haut = NombreTape(texteMaxi);
  if (!haut) {
    maxi.reason = RaisonPasUnNombre(texteMaxi);
    return maxi;
  }
  if (*haut <= *bas) {
    maxi.reason = RaisonSuperieur(mini.field);
    return maxi;
  }
  return std::nullopt;
}

}  // namespace acq
