// A value refused where it is typed: which control holds it, the caption of
// the field (and of its tab), and why; the dialog shows the message, keeps
// itself open and puts the focus back on that control.
#pragma once

#include "platform/Text.h"

#include <optional>

namespace acq {

struct FieldRefusal {
  Text control;  // object name of the control that holds the value
  Text tab;      // caption of the control's tab; empty in a dialog without tabs
  Text field;    // caption of the field
  Text reason;   // why the value is refused, one sentence

  // "Onglet « tab », champ « field » : reason", or "Champ « field » : reason"
  // without a tab.
  Text message() const;
};

// The first refusal of a dialog's checks; none when every value is accepted.
using FieldCheck = std::optional<FieldRefusal>;

// A typed number (either decimal separator, ChaineVersReel); none for a text
// that is not a finite number.
std::optional<double> NombreTape(const Text& texte);

// The reasons, in the user's language.
Text RaisonPasUnNombre(const Text& texte);        // « texte » n'est pas un nombre.
Text RaisonVide();                                // the field cannot be empty
Text RaisonPositif();                             // the value must be above 0
Text RaisonSuperieur(const Text& autreChamp);     // above the value of another field
Text RaisonEntierEntre(const Text& texte, long long mini, long long maxi);

// A range typed as two texts: each one a number, and the maximum above the
// minimum. `mini` and `maxi` name the two fields (control, tab, caption); the
// refusal is the field concerned with its reason.
FieldCheck VerifieBornes(const Text& texteMini, const Text& texteMaxi, FieldRefusal mini, FieldRefusal maxi);

// `pattern` with %1, %2 ... replaced by `args` in order.
Text Substitue(Text pattern, std::initializer_list<Text> args);

}  // namespace acq
