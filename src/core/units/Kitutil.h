// Small helpers used all over the program: number <-> text conversions that
// accept both decimal separators, the key filter of numeric fields, times of
// day, Greek letters for the analysis program, paths and the data folder.
#pragma once

#include "platform/Text.h"

#include <filesystem>
#include <functional>
#include <stdexcept>
#include <string_view>

namespace acq {

class ShellServices;

// Raised when a number of seconds cannot be turned into a time of day.
class EConvertError : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};

// ---- Numbers and text ------------------------------------------------------

// Text to number accepting "," or "." as decimal mark: only the first foreign
// mark is exchanged for the user's separator, the text is not trimmed
// otherwise. Anything that is not a number (empty text included) gives NaN.
double ChaineVersReel(const Text& texte);

// ChaineVersReel, with `defaut` in place of NaN.
double ChaineVersReelDef(const Text& texte, double defaut);

// Decimal text of an integer, as bytes for an instrument.
ByteString EntierVersAnsi(long long valeur);

// General format, 7 significant digits, exponent of 2 digits at least, "."
// whatever the user's separator; a single space for NaN.
Text ReelVersChainePoint(double valeur);

// Fixed format with `precision` significant digits and `decimales` decimals,
// "." as mark (0.5, 4, 2 gives "0.50"); a single space for NaN.
ByteString ReelVersAnsiFixe(double valeur, int precision, int decimales);

// General format, 3 significant digits, the user's separator; the exponent
// has 1 digit at least when 1E-10 <= |x| < 1E10, else 2; a single space for NaN.
Text ReelVersChaineCourt(double valeur);

// A text of 2 characters or more ending with a unit-prefix letter (y z a f p
// n µ m k M G T P E) gets that letter replaced by its power of ten: 12k
// becomes 12E+3, 5µ becomes 5E-6. Other texts are left unchanged.
void PrefixeVersExposant(Text& texte);

// 0..9 for the characters "0".."9", 0 for any other character.
int ValeurChiffre(char32_t caractere);

// The Greek letters that CodeGrec turns into the analysis program's codes.
inline constexpr std::string_view LettresGrecques = "αβγΓδΔχεφΦηψΨλΛμνπΠθΘρσΣτωΩξΞζ";

// Each letter of LettresGrecques becomes the character of its code (U+0080 to
// U+009F, or U+00B5 for μ); every other character, and any malformed UTF-8
// byte, is copied unchanged. Windows-1252 turns these into the single bytes
// the analysis program reads.
Text CodeGrec(const Text& texte);

// Puts a range in order: swapped when mini > maxi, then maxi := 2 × mini when
// both are equal, the pair swapped again if that put it out of order: (3, 3)
// gives (3, 6), (-2, -2) gives (-4, -2), (0, 0) stays (0, 0).
void OrdonneBornes(double& mini, double& maxi);

// Key filter of numeric edit fields: "," and "." become the user's decimal
// separator; backspace (8), 12, 13, "+", "-", digits, "E" and "e" pass; any
// other key becomes byte 0 (dropped).
void FiltreTouche(char& key);

// ---- Paths ------------------------------------------------------------------

// The platform's path separator: "/" on Linux, "\" on Windows.
inline constexpr char kPathSeparator =
    static_cast<char>(std::filesystem::path::preferred_separator);

// The path with a trailing separator; a path already ending with one, and an
// empty path, are returned unchanged.
Text AjouteSeparateur(const Text& chemin);

// The data folder shared with the analysis program, with a trailing separator;
// set at start by initDataFolder.
extern Text RepertoireDonnees;

// Name of the data folder under the user's documents.
inline constexpr std::string_view kDataFolderName = "Curvalis";

// Sets RepertoireDonnees to the user's documents folder + "Curvalis" + the
// separator, creating the folder (and any missing parent) when it does not
// exist. Returns false when the folder does not exist afterwards.
bool initDataFolder(ShellServices& shell);

// ---- Diagnostics ------------------------------------------------------------

// Receives diagnostic messages (the vendor library loaders report their steps
// here). None by default: the messages are then dropped.
using TraceSink = std::function<void(const Text& message)>;
void setTraceSink(TraceSink sink);

// Hands `message` to the trace sink, if any; shows nothing to the user.
void Trace(const Text& message);

// ---- Times ------------------------------------------------------------------
// Times of day and time stamps are doubles counting days (0.5 is noon).

// The time of day `secondes` whole seconds after midnight, milliseconds 0.
// Throws EConvertError when `secondes` is negative or 86400 (24 h) or more.
double SecondesVersTemps(long long secondes);

// The time-of-day part of b − a in seconds, to the millisecond: whole days of
// the difference are not counted, and b before a counts as a before b. NaN
// when a or b is not finite.
double EcartSecondes(double a, double b);

}  // namespace acq
