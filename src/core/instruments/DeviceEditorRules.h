// The rules of the device editor "Configuration d'appareil RS232" that are not
// widgets: the speed table, the Délai spin steps, the captions and visibility
// of the "Format des données" tab, the manual orders and replies of the
// "Pilotage" tab, and the conversions between the editor's controls and a device.
#pragma once

#include "instruments/Tappareil.h"
#include "platform/Outcome.h"
#include "platform/Text.h"
#include "units/FieldRefusal.h"

#include <array>
#include <cstdint>
#include <optional>
#include <vector>

namespace acq {

// Item index of the speed group -> bits per second.
inline constexpr std::array<std::int32_t, 10> VitessesBauds = {300,  600,   1200,  2400,  4800,
                                                               9600, 19200, 38400, 57600, 115200};
// The item of `baud` in the speed table; the item of 19200 for a speed not in it.
int ItemVitesse(std::int32_t baud);
// The speed of an item; 19200 for an item outside the table.
std::int32_t VitesseItem(int item);

// Délai spin buttons, in ms: the value is first cut down to whole hundreds,
// then moves by 100 within 100..5000.
int DelaiMonte(int valeur);
int DelaiDescend(int valeur);
// The Délai text as a number of milliseconds (0..65535); none when it is not
// a whole number or does not fit.
std::optional<std::uint16_t> LitDelai(const Text& texte);
// The message shown for a Délai text that is not a whole number.
Text MessageDelaiInvalide(const Text& texte);

// Items of the quantity combo; the last one is "Autre".
inline constexpr std::array<const char*, 9> ItemsGrandeur = {
    "pH", "Tension", "Masse", "Absorbance", "Longueur d'onde", "Température", "Conductivité", "Volume", "Autre"};

// What the "Format des données" tab shows for the device's sending mode and
// format and the "Numéro premier carac." spin value.
struct FormatAffiche {
  Text demandeCaption;     // caption of the request / marker group
  Text demandeBisCaption;  // caption of the second marker group (empty: unchanged)
  bool nbreCaracVisible = false;
  bool posDebutVisible = false;
  bool nbreLignesVisible = false;
  bool numeroOrdreVisible = false;
  bool demandeBisVisible = false;
};
FormatAffiche AfficheFormat(bool envoiDirect, bool formatFixe, int posDebut, bool demandeVide);

// A value in general format with `chiffres` significant digits and the
// user's decimal separator; "???" for a value that is not a number.
Text TexteValeur(double valeur, int chiffres);
// The number of a value text (either decimal separator); `enregistree` when
// the text is not a number.
double ValeurTapee(const Text& texte, double enregistree);

// Everything the editor's controls hold, as the controls show it.
struct DeviceEditorForm {
  // "Grandeur"
  int grandeurItem = -1;  // selected item of the quantity combo; -1: none
  Text grandeurTexte;     // the combo's (editable) text
  Text symbole;
  Text unite;
  Text mini;
  Text maxi;
  Text nomAppareil;
  int precision = 5;      // 2..7
  Text derive;
  // "Voie série" (the port group is filled by the main window)
  int vitesseItem = 6;
  int pariteItem = 0;
  int dataBitsItem = 0;   // "8", "7", "6", "5"
  int stopBitsItem = 0;   // "1", "2"
  bool rtscts = false;
  bool xonxoff = false;
  // "Format des données"
  int envoiItem = 0;      // "sur demande", "en continu"
  int fixeItem = 0;       // "variable", "fixe"
  Text delai;
  int separateur = 0;     // character code 0..255
  int nbreCarac = 0;
  int nbreLignes = 1;
  int posDebut = 1;
  int numeroOrdre = 1;
  Text demande;           // escaped texts
  Text demandeBis;
  Text init;
  Text fin;
  Text verif;
  int numVerif = 0;
  bool lectureCoeff = false;
  bool lectureNomUnite = false;
  bool lectureStab = false;
  bool depassement = false;
  // "Aide pilotage": one line per help entry
  std::vector<Text> aide;
};

// The controls loaded from a device.
DeviceEditorForm ChargeFormulaire(const Tappareil& appareil);
// The values OK refuses, first one in the order of the tabs: an empty device
// name, a minimum or maximum that is not a number, a maximum not above the
// minimum, a drift that is neither empty nor a number, a Délai that is not a
// whole number of 0..65535 ms. Each refusal names the control and its tab.
FieldCheck VerifieFormulaire(const DeviceEditorForm& form);

// The controls saved into a device; `comNumber` is the chosen port (none:
// the device keeps its port). A Délai text that is not a whole number is
// refused before anything is written (the device is left unchanged).
Outcome SauveFormulaire(const DeviceEditorForm& form, std::optional<int> comNumber, Tappareil& appareil);

// Bytes sent by the "Pilotage" buttons: the text in Windows-1252 as typed
// (escape notation not interpreted), then nothing, CR or CR LF.
enum class FinOrdre { Rien, CR, CRLF };
ByteString OrdreManuel(const Text& texte, FinOrdre fin);
// The log line of a manual order ("Envoi de : " + the text in escape notation).
Text LigneEnvoi(const Text& texte);

// The receive rule of the "Pilotage" tab: printable bytes gather in the
// buffer; TAB, LF, CR, XON or XOFF end a line that is not empty; other
// control bytes are dropped.
class PilotageReception {
 public:
  // Takes one byte; returns the log line ("Réception de : " + the line) when
  // it ended one.
  std::optional<Text> recoit(char octet);
  const ByteString& tampon() const { return tampon_; }

 private:
  ByteString tampon_;
};

}  // namespace acq
