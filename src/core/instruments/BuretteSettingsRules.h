// The rules of the burette settings dialog that are not controls: a threshold
// shown as a number with a prefix ("m", "μ") and read back, the thresholds
// capped by channel 0's range when the dialog opens, the increments in µL, the
// values OK takes in their order, and the burette's section of the device file.
#pragma once

#include "instruments/TburetteRS232.h"
#include "platform/Outcome.h"
#include "platform/Text.h"
#include "units/FieldRefusal.h"

namespace acq {

class DeviceCatalogue;

// Items of the prefix lists beside the thresholds: none, "m" (10^-3), "μ" (10^-6).
inline constexpr int kPrefixeAucun = 0;
inline constexpr int kPrefixeMilli = 1;
inline constexpr int kPrefixeMicro = 2;

// A threshold as the dialog shows it: the number (shortest decimal text, the
// user's separator) and the prefix item.
struct SeuilAffiche {
  Text texte;
  int prefixe = kPrefixeAucun;
};

// Below 1e-7: the value × 1e6 with "μ"; below 1e-4: × 1000 with "m"; else the
// value itself without prefix.
SeuilAffiche AfficheSeuil(double valeur);

// The threshold typed as `texte` ("," or "." as mark) with prefix item
// `prefixe`: the number divided by 1000 per prefix step; NaN when the text is
// not a number.
double LitSeuil(const Text& texte, int prefixe);

// The caps of the dialog's opening: a threshold larger than a hundredth of
// channel 0's range (maxi − mini, in the unit of channel 0) becomes that
// hundredth. Changes the burette at once. Under "Dynamique" the sensitivity is
// the change each addition aims at (0.2 for a pH) and keeps its value.
void PlafonneSeuils(TburetteRS232& burette, double mini, double maxi);

// A volume in mL as whole µL (rounded, halves to even), and back.
int VersMicrolitres(double volumeMl);
double DepuisMicrolitres(int microlitres);

// The shortest decimal text of a number with the user's separator.
Text TexteDecimal(double valeur);

// A spin edit's value from its text: an integer is brought within
// mini..maxi; any other text counts as mini.
int entierDansBornes(const Text& texte, int mini, int maxi);

// What the dialog holds when OK is pressed.
struct SaisieBurette {
  DosingRule dosage = DosingRule::Courbe;  // "Dosage"
  bool modeIncrement = false;
  Text increment;        // "Incrément de volume", mL
  Text symbole;          // "Symbole du volume"
  int dtMax = 10;        // s
  int dtMin = 2;         // s
  int vMaxi = 500;       // µL
  int vMini = 10;        // µL
  Text sensible;         // "Ecart maxi entre deux ajouts"
  int prefixeSensible = kPrefixeAucun;
  Text stable;           // "(Δx / Δt)max"
  int prefixeStable = kPrefixeAucun;
};

// The values OK refuses, in the order of the dialog: an empty volume symbol,
// an increment that is not a number above 0 while the constant increment is
// ticked, a threshold that is not a number above 0. Checked before anything
// is taken, so that a refusal leaves the burette as it was.
FieldCheck VerifieSaisie(const SaisieBurette& saisie);

// The threshold whose text is not a number, if any.
enum class SeuilRefuse { aucun, sensible, stable };

// The OK steps in their order: the dosing rule, the increment mode and increment (1 mL when its
// text is not a number), the symbol with the unit "mL", the waits, the
// increments, the sensitivity, the stability. Stops at a threshold that is not
// a number and says which; what came before it is stored.
SeuilRefuse PrendSaisie(const SaisieBurette& saisie, TburetteRS232& burette);

// The burette's section written into the catalogue's device file (NomFichierIni),
// every other section kept. When there is no device file yet and the catalogue
// came from the built-in copy, the file starts from that copy, so that it keeps
// the catalogue. The catalogue's own entry of that section, if any, takes the
// symbol and unit written, so that a later save of the catalogue does not put
// the old ones back. A failed write: "Erreur d'écriture de " + path.
Outcome SauveBurette(const TburetteRS232& burette, DeviceCatalogue& catalogue);

}  // namespace acq
