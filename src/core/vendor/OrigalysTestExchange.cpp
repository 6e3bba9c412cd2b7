// The USB meter test window's memo lines.
#include "vendor/OrigalysTestExchange.h"

#include "platform/Cp1252.h"
#include "vendor/OrigalysReply.h"
#include "platform/Translate.h"

#include <string>

namespace acq {

OuvertureTestOrigalys OuvreTestOrigalys(Tappareil& appareil, const TOrigalys& origalys) {
  OuvertureTestOrigalys o;
  // The identity lines come before the lookup, so they are shown even when the meter is not found.
  o.lignes = {"Identificateur : " + std::to_string(appareil.identOrigalys), "Path : " + appareil.pathOrigalys};
  // Every opening rebinds the meter and can replace an earlier binding with null.
  appareil.appareilOrigalys = origalys.getAppareilIdentPath(appareil.identOrigalys, appareil.pathOrigalys);
  if (appareil.appareilOrigalys == nullptr)
    o.erreur = coreArg(coreTr("OrigalysTestExchange", "Appareil %1 ; %2 non trouvé"),
                       {std::to_string(appareil.identOrigalys), appareil.pathOrigalys});
  // A found meter that is not connected leaves Mesurer disabled.
  o.mesurerActif = appareil.appareilOrigalys != nullptr && appareil.appareilOrigalys->connecte;
  return o;
}

std::vector<Text> EchangeTestOrigalys(Tappareil& appareil, const Text& commande, bool mesure) {
  // Without a bound meter, no command is sent and the reply is empty.
  const Text reponse = appareil.appareilOrigalys ? appareil.appareilOrigalys->GetStr(commande) : Text();
  std::vector<Text> lignes = {"Envoi : " + commande, "Réponse : $" + reponse + "$"};
  // This uses the test window's unit starts, which lack % and g. An unreadable reply gives NaN.
  if (mesure) lignes.push_back(appareil.NomValeurUnite(ValeurReponseOrigalys(reponse, kDebutsUniteTest)));
  return lignes;
}

// Demande holds CP1252 bytes, decoded here into program text.
Text CommandeMesureOrigalys(const Tappareil& appareil) { return cp1252::decode(appareil.Demande); }

}  // namespace acq
