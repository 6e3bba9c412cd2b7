// The .rs2 file type on the desktop: a mime type and a desktop entry whose
// open command hands the file to the running program over its link (the
// launcher starts the program first when it does not run).
#pragma once

#include "platform/Text.h"

namespace acq {

// "application/x-" + the program's name in lower case + "-rs2".
Text mimeTypeRs2(const Text& programme);

// The shared-mime-info package declaring the type for *.rs2 files, with the
// comment "Fichier config. " + the program's name.
Text mimePackageRs2(const Text& programme);

// The desktop entry: `lanceur` (acquilab-open) with --service `programme`,
// --program `executable` and the file (%f), for the .rs2 type.
Text desktopEntryRs2(const Text& programme, const Text& lanceur, const Text& executable);

// One argument of a desktop entry's Exec key: in double quotes, with ", `, $
// and \ escaped by a backslash and % doubled, then every backslash doubled as
// the key's string escaping asks.
Text argumentExec(const Text& argument);

}  // namespace acq
