// Where the program finds the files it ships (help pages, the catalogue
// RS232.INI) and where it writes the files kept beside it (the journal
// RS232.txt, a saved RS232.INI): its build folder, or an installed tree
// (programs in bin/, their files in share/acquilab/).
#pragma once

#include "platform/Text.h"

namespace acq {

struct ProgramFolders {
  Text programFolder;  // the running executable's folder: acquilab-open, vendor libraries
  Text dataFolder;     // the shipped files: help/, RS232.INI (its subfolders: help/<language>, translations/)
  Text userFolder;     // the user's data folder; empty: none
  bool installed = false;
  // Whether the journal and a saved catalogue go to dataFolder; when false
  // they go to userFolder (an installed tree, or a folder that cannot be written).
  bool dataFolderWritable = true;

  Text helpFolder() const { return dataFolder + "/help"; }
};

// The folders of a program whose executable is in `executableFolder`.
// `installedData` is the data folder of an installed tree relative to its
// programs' folder ("../share/acquilab"). A build folder holds help/ beside
// the program: its files are read and written there while it can be written.
// Otherwise, when the installed data folder exists, the program is installed:
// its files are read there and never written (they belong to the system's
// packages), so writes go to `userFolder`. With neither, the executable's
// folder is used as a build folder without help.
ProgramFolders locateProgramFolders(const Text& executableFolder, const Text& installedData, const Text& userFolder);

// Whether a new file can be made in `folder` (a probe file is created and
// removed at once); false for a missing folder.
bool folderWritable(const Text& folder);

}  // namespace acq
