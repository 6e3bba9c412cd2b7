// The configuration file (.rs2) of an acquisition set-up: time base, mode,
// channel count, each channel's device with its port and full settings, and
// the keyboard mode's abscissa. Reading binds catalogue devices to the
// channels; the main window applies the result to its own state.
#pragma once

#include "acquisition/AcquisitionTypes.h"
#include "instruments/DeviceCatalogue.h"
#include "instruments/Tappareil.h"
#include "platform/Outcome.h"
#include "platform/Text.h"
#include "plot/SampleStore.h"

#include <array>
#include <cstdint>
#include <vector>

namespace acq {

// The abscissa of the keyboard mode as the file stores it ([Clavier]).
struct KeyboardAbscissa {
  double Mini = 0;  // range shown, in the abscissa's unit
  double Maxi = 1;
  Text Nom;    // symbol
  Text Unite;  // unit; empty for a dimensionless quantity
};

struct ConfigReadResult;

struct ConfigFile {
  std::int32_t DeltatMs = 1000;    // period of a time scan, ms: 1..60 s, or tenths below 1 s
  std::int32_t DureeMesure = 120;  // duration of a time scan, s, at least 1
  std::int32_t NbreVoies = 0;      // channels in use, 0..9 (a file holds 1..9)
  TModeAcq ModeAcq = maTemps;
  std::int32_t CodeBeep = 0;  // 0 none, 1..6 the sounds of CodesBip
  TabscisseMaitre AbscisseMaitre = amTemps;
  // Device of each channel; entries 0 .. NbreVoies-1 are used. Not owned: the
  // devices belong to the catalogue (or stay those the channels had).
  std::array<Tappareil*, SampleStore::maxVoies> AppareilAcq{};
  std::int32_t DeltatMinMs = 1000;  // shortest period the devices allow, ms (set by reading)
  KeyboardAbscissa Clavier;     // stored only in maClavier

  // The name with its extension replaced by ".rs2" (added when it has none);
  // a name already ending in ".rs2", in any letter case, is kept as it is.
  static Text nomConfig(const Text& nomFichier);

  // Reads the configuration file `nomConfig(nomFichier)`. `courant` gives the
  // values a read starts from: the channels' present devices, and the
  // keyboard abscissa whose fields are the defaults of [Clavier]. Each channel's
  // device is the last catalogue entry of the name the file gives; it reads
  // its settings from the file's section of that name when there is one, and
  // takes the channel's port. The devices are changed in place.
  // A missing, unreadable or out-of-range value takes the key's default:
  // Deltat 1 (1..60), Duree 128 (at least 1), Mode 0 (0..4), Beep 0 (0..6),
  // Abscisse 0 (0..2), COM 1 (1..50), Nvoies 1. Reading stops, unreadable,
  // at an Nvoies outside 1..9 (Beep, Abscisse and Mode then unread) and at a
  // channel whose name is not in the catalogue while it has no device yet.
  static ConfigReadResult read(const Text& nomFichier, const ConfigFile& courant,
                               const ListeTappareil& catalogue);

  // Writes the set-up into `nomConfig(nomFichier)`, keeping the sections and
  // keys the file already holds. The message of a failure is
  // "Erreur écriture " + the file's name; the file then keeps its former content.
  Outcome write(const Text& nomFichier) const;
};

enum class ConfigReadStatus {
  Missing,     // no such file: nothing was read, nothing is to change
  Read,        // the whole set-up was read
  Unreadable,  // reading stopped; `config` holds what was read before that
};

struct ConfigReadResult {
  ConfigReadStatus status = ConfigReadStatus::Missing;
  // The set-up read, starting from the current one. When unreadable, its
  // NbreVoies is the channels already bound (every used channel has a
  // device), or the current count when the channel count itself was wrong.
  ConfigFile config;
  // Why it is unreadable: the system's reason, or the key that stopped the
  // reading with its value ("Nvoies=12 : 1 à 9 voies"). Empty when read.
  Text cause;
  // The keys whose value was out of range or not a number and took the
  // key's default, as "key=value (default)", in the order read.
  std::vector<Text> replaced;
  // The warning for `replaced`, once for the file: "Valeurs hors limites
  // remplacées dans FILE : COM0=999 (1), Mode=9 (0)".
  Text replacedMessage(const Text& nomFichier) const;
};

}  // namespace acq
