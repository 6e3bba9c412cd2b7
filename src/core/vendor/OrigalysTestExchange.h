// What the USB meter test window ("Test") writes in its memo: the device's
// identity when it opens, then each command sent with the meter's reply, and
// for "Mesurer" the value read from that reply.
#pragma once

#include "instruments/Tappareil.h"
#include "vendor/TOrigalys.h"

#include <vector>

namespace acq {

struct OuvertureTestOrigalys {
  std::vector<Text> lignes;   // "Identificateur : 600", "Path : ..."
  Text erreur;                // "Appareil %d ; %s non trouvé", empty when found
  bool mesurerActif = false;  // "Mesurer" enabled: a connected meter was found
};

// On show and activation: binds `appareil`'s meter to the one of the same
// product and path (none when there is no such meter).
OuvertureTestOrigalys OuvreTestOrigalys(Tappareil& appareil, const TOrigalys& origalys);

// One exchange: "Envoi : " + command, "Réponse : $" + reply + "$", and with
// `mesure` (the "Mesurer" button, command = the device's Demande) the
// device's name, value and unit for the value read from the reply. Without
// a bound meter the reply is empty.
std::vector<Text> EchangeTestOrigalys(Tappareil& appareil, const Text& commande, bool mesure);

// The command of "Mesurer": the device's Demande as text.
Text CommandeMesureOrigalys(const Tappareil& appareil);

}  // namespace acq
