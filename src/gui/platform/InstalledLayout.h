// The program's folders on this machine: the running executable's folder,
// the data folder of its build folder or installed tree, and the user's data
// folder (~/.local/share/Acquilab), made when missing.
#pragma once

#include "platform/ProgramFolders.h"

namespace acq {

// Needs the application object (the executable's folder comes from it).
ProgramFolders programFoldersHere();

// The user's data folder, the same for every program of the package.
Text userDataFolder();

}  // namespace acq
