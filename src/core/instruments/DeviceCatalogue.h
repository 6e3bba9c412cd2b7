// The catalogue of instruments the user chooses from: loaded at start from
// RS232.INI next to the program (or the built-in copy), sorted, saved back by
// the device file manager; the import lists of another device file; the
// program-wide burette and the fit shared by the stability tests.
#pragma once

#include "instruments/Tappareil.h"
#include "instruments/TburetteRS232.h"
#include "platform/Outcome.h"
#include "platform/SerialPort.h"
#include "platform/ShellServices.h"
#include "units/TStatistiqueDeuxVar.h"

#include <memory>
#include <vector>

namespace acq {

using ListeTappareil = std::vector<std::unique_ptr<Tappareil>>;

// Where the catalogue's files are. The program's folder holds RS232.INI, its
// help and the journal; when a user folder is given, a catalogue found there
// is read first and saves go there when the program's folder cannot be written.
// An installed program, or one whose folder cannot be written, keeps its
// journal and its saved catalogue in the user folder from the start
// (`programFolderWritable` false).
struct CatalogueFolders {
  Text programFolder;
  Text userFolder;
  bool programFolderWritable = true;
};

class DeviceCatalogue {
 public:
  // Loads the catalogue (RS232.INI, else `builtin`), adds the USB meters'
  // presets, sorts it and reads the burette. When the "Index" section is
  // empty, shows "Impossible : " + NomFichierIni + " non trouvé (aucun
  // appareil dans la section [Index])" and returns
  // false: the program must end.
  bool ChargeCatalogue(const CatalogueFolders& folders, const ByteString& builtin,
                       ShellServices& shell);
  // The catalogue steps after the file was read: entries of the index,
  // presets, sorting, burette. False (with the message) when the index is empty.
  bool loadFrom(const MemIniFile& ini, ShellServices& shell);

  // Makes equal names distinct (all but the last get " (" + symbol + ")")
  // and sorts by name, upper case before lower case, accents after ASCII.
  void TrieCatalogue();

  // Writes the catalogue into NomFichierIni: a new "Index", every entry's
  // section; sections of removed entries are erased; unknown keys and
  // sections are kept. Reports a failed write.
  Outcome SauveCatalogue();

  // The first entry named exactly `nom` (case-sensitive), or null.
  Tappareil* TrouveAppareil(const Text& nom) const;

  // Fills the import lists from another device file (discarding the previous
  // import); a file without "Index" gives empty lists.
  void ChargeCatalogueImport(const Text& fichier);
  // Sorts the import list by name, leaving its first two entries in place.
  void TrieCatalogueImport();

  ListeTappareil ListeAppareils;
  std::vector<Text> ListeGrandeurs;  // quantity names of the file's entries, first-seen order
  ListeTappareil ListeAppareilsImport;
  std::vector<Text> ListeGrandeursImport;
  std::unique_ptr<TburetteRS232> Burette;
  TStatistiqueDeuxVar Statistique;
  Text NomFichierIni;    // RS232.INI
  Text NomFichierAide;   // RS232.chm, the help
  Text NomFichierTexte;  // RS232.txt, the journal of measurements
  bool fromBuiltin = false;  // no RS232.INI was found at start
  // The user's data folder given at load (with its trailing separator);
  // empty: none. Interrupted runs are kept there.
  const Text& userFolder() const { return userFolder_; }

 private:
  Text userFolder_;
  bool userFolderForSaves_ = false;  // saves go straight to the user folder
  ByteString builtin_;  // the built-in text, when the catalogue came from it
};

// Reads the entries named in `ini`'s "Index" into `liste` and their quantity
// names into `grandeurs`, with the name rules of the catalogue.
void LitIndex(const MemIniFile& ini, ListeTappareil& liste, std::vector<Text>& grandeurs);

// Three-way comparison of two names by their UTF-16 code units.
int CompareNomsUtf16(const Text& a, const Text& b);

// The platform's name of serial port n.
Text NomPortCom(const PortSystem& ports, int n);
// Whether serial port n exists (held by another program counts); never raises.
bool VoieSerieExiste(const PortSystem& ports, int n);

}  // namespace acq
