// The .rs2 file type registered for the user: its mime package and the
// desktop entry that opens a file through the launcher, in the user's data
// folder, with the desktop's caches refreshed when their tools exist.
#pragma once

#include "platform/Text.h"

namespace acq {

// `programme`: the program's name (the executable's name up to its first
// "."); `lanceur` and `executable`: full paths. Every error is ignored.
void EnregistreAssociation(const Text& programme, const Text& lanceur, const Text& executable);

}  // namespace acq
