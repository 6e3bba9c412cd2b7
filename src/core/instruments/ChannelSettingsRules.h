// The rules of the short channel dialog "Configuration un appareil à sortie
// RS232" that are not controls: which values OK refuses, and the values it
// takes into the channel's instrument.
#pragma once

#include "instruments/Tappareil.h"
#include "platform/Text.h"
#include "units/FieldRefusal.h"

namespace acq {

// What the dialog holds when OK is pressed.
struct SaisieVoie {
  Text symbole;  // "Symbole"
  Text unite;    // "Unité"
  Text mini;     // "Mini", in the unit
  Text maxi;     // "Maxi"
  bool depassement = false;  // "Eliminer hors mini..maxi"
};

// A "Mini" or "Maxi" that is not a number, or a "Maxi" not above "Mini".
FieldCheck VerifieSaisieVoie(const SaisieVoie& saisie);

// The symbol, unit, range and filtering taken into the instrument (the port
// is the dialog's own step). A range text that is not a number leaves its
// value as it was.
void PrendSaisieVoie(const SaisieVoie& saisie, Tappareil& appareil);

}  // namespace acq
