// One measuring instrument's definition: how to talk to it over its serial
// line, how to find the number in its reply, how to show the value, its
// expected range and stability tolerance. Definitions are read from and written
// to the device sections of the INI files. The live reading of a channel is a
// ChannelState, the reading of a reply the pure readReply (ReplyReader.h).
#pragma once

#include "instruments/ErrorWords.h"
#include "platform/MemIniFile.h"
#include "platform/PortPool.h"
#include "platform/Text.h"

#include <array>
#include <cstdint>
#include <limits>
#include <string_view>

namespace acq {

class TAppareilOrigalys;  // an Origalys USB meter

// Parity of a serial line, stored in device files as 0 to 4.
enum TParity : int { pNone = 0, pOdd = 1, pEven = 2, pMark = 3, pSpace = 4 };

// Input range of a Sysam SP5 analog input, stored as 0 to 3.
enum Tcalibre : int { c10V = 0, c5V = 1, c1V = 2, c200mV = 3 };

// Index of a Sysam SP5 analog input, 0 to 7.
using TindiceVoie = int;

// One entry of the automatic prefix of a value label: the value is multiplied
// by `factor` and `prefix` is put before the unit.
struct DisplayPrefix {
  std::string_view prefix;  // UTF-8
  double factor;
};

// Display prefixes for k = -3..3 (n, µ, m, none, k, M, G); entry k is at index k + 3.
extern const std::array<DisplayPrefix, 7> CoeffPrefixes;
inline constexpr int kCoeffPrefixesMin = -3;
inline constexpr int kCoeffPrefixesMax = 3;

// Number of help lines of an instrument (keys "1" to "16").
inline constexpr int kLignesAide = 16;

class Tappareil {
 public:
  // Sets the defaults of a new instrument.
  Tappareil();
  virtual ~Tappareil();
  Tappareil(const Tappareil&) = delete;
  Tappareil& operator=(const Tappareil&) = delete;

  // Copies the definition of another instrument, its error words included
  // (not its verification text, drift, range filter, stability mode, Sysam
  // flag and chosen range, nor its Origalys fields). Sets InitialisationAfaire and
  // DeblocageAfaire when the copied ChaineInit / ChaineFin are not empty.
  void Assign(const Tappareil& Unappareil);

  // Reads the definition from section `Anom` of `Ini`; NomAppareil := Anom.
  // Absent, empty or unreadable keys take their defaults; never fails.
  virtual void LitIni(const Text& Anom, const MemIniFile& Ini);
  // Writes the definition into section NomAppareil of `Ini` (in memory only;
  // the caller saves the file). Keys the section holds beyond these are kept.
  virtual void EcritIni(MemIniFile& Ini) const;

  // Value texts, general format with Precision significant digits and the
  // user's decimal separator.
  Text FormatApp(double X) const;                 // "???" for NaN
  Text ValeurUnite(double Avaleur) const;         // value + " " + unit
  Text NomValeurUnite(double Avaleur) const;      // symbol + "=" + ValeurUnite
  // The channel's value label for `valeur`, its current value: with a unit
  // prefix chosen for the value when LireCoeffUnite; symbol + "=?" for NaN.
  Text NomValeurUniteCourante(double valeur) const;
  // The part of NomAppareil before its first space; empty without a space.
  Text nomCourt() const;
  // With LireCoeffUnite, removes a leading prefix letter (G M k m n µ) from a
  // unit of more than one character, so that UniteGrandeur is the base unit.
  void SetCoeffUnite();
  // The serial line as the definition sets it.
  LineSettings ligne() const;

  // ---- Definition (stored in device files) ----
  Text SymboleGrandeur = "V";                      // quantity symbol before "=" ("pH", "E")
  Text NomAppareil;                                // instrument name = INI section name
  Text UniteGrandeur = "V";                        // unit shown after the value
  std::array<Text, kLignesAide + 1> AidePilotage;  // help lines, indices 1..16 (0 unused)
  double ValMini = 0;                              // expected range, in UniteGrandeur
  double ValMaxi = 1;
  std::int32_t Precision = 5;                      // significant digits shown
  Text nomGrandeur = "Tension";                    // kind of quantity ("pH", "Tension")
  bool LireCoeffUnite = false;                     // a unit prefix follows the number
  bool LireNomUnite = false;                       // the unit name follows the number

  // ---- Serial line ----
  std::uint16_t ComNumber = 1;                     // n of COMn
  std::int32_t Baud = 9600;                        // bits per second
  TParity Parite = pNone;
  std::uint16_t DataBits = 8;                      // 7 or 8
  std::uint16_t StopBits = 1;                      // 1 or 2
  bool RTSCTS = false;                             // hardware handshake
  bool XonXoff = false;                            // software handshake
  bool EnvoiDirect = false;                        // sends on its own (key "Continu")
  ByteString Demande;                              // request bytes, or the marker searched
  ByteString DemandeBis;                           // second marker (sends on its own)
  ByteString ChaineInit;                           // sent once before use ("Initialisation")
  ByteString ChaineFin;                            // sent at release ("Deblocage")
  bool FormatFixe = false;                         // number at a fixed place of a fixed-length reply
  // What remains to send, set when the definition is chosen for a channel
  // (and by Assign): kept here, with the choice, so that channels sharing one
  // definition send it once and a configuration read from a file sends none.
  bool InitialisationAfaire = false;               // ChaineInit still to send
  bool DeblocageAfaire = false;                    // ChaineFin still to send
  std::int32_t DebutNombre = 1;                    // 1-based start of the number search; <= 0 counts back
  std::int32_t NbreCarac = 4;                      // length of a fixed-format reply, characters
  std::uint16_t Delai = 100;                       // milliseconds allowed for the reply
  std::uint8_t NumeroOrdre = 1;                    // which number of the line, from 1
  std::uint8_t NbreLignes = 1;                     // lines per reply (variable format)
  char SeparateurChiffre = 0;                      // digit-group separator byte; 0 for none

  // ---- Reading rules ----
  double Derive = -1;                              // stability drift tolerance; negative: none
  bool FiltrageDepassement = false;                // out-of-range value becomes NaN
  std::int32_t NumeroVerif = 0;                    // 1-based position of TexteVerif after the number; 0: no check
  ByteString TexteVerif;                           // text expected after the number
  bool lectureSTAB = false;                        // the instrument reports its stability ("SRAB")
  // Words by which the instrument says it has no measurement (key "Erreurs",
  // absent from older files): a reply holding one gives no value.
  ErrorWords MotsErreur;

  // ---- Origalys USB meter ----
  bool isOrigalys = false;
  std::int32_t identOrigalys = 0;                  // product number
  Text pathOrigalys;                               // device path
  TAppareilOrigalys* appareilOrigalys = nullptr;   // not owned

  // ---- Sysam SP5 analog input ----
  bool isSysam = false;
  Tcalibre calibreSysam = c10V;
  TindiceVoie indiceVoieSysam = 0;                 // input 0..7
  double aSysam = 0;                               // value = aSysam + bSysam × volts
  double bSysam = 1;
  bool differentielSysam = false;
  std::int32_t NbreCalibreApp = 1;                 // ranges of the instrument behind the input
  std::int32_t NumeroCalibreApp = 1;               // chosen range, from 1; not stored
  std::array<double, 5> coeffCalibreApp{};         // factor per range, indices 1..4 (0 unused)
};

}  // namespace acq
