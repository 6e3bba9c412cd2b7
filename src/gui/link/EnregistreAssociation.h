// The .rs2 file type registered for the user: its mime package and the
// desktop entry that opens a file through the launcher, in the user's data
// folder, with the desktop's caches refreshed when their tools exist. Not
// when an installed package already gives the system the type.
#pragma once

#include "platform/Text.h"

namespace acq {

// `programme`: the program's name (the executable's name up to its first
// "."); `lanceur` and `executable`: full paths. When the system's data
// folders already declare *.rs2 with a desktop entry for it, nothing is
// written and a registration left by an earlier run (this program's two
// files) is taken away, so that the installed one applies. Every error is
// ignored.
void EnregistreAssociation(const Text& programme, const Text& lanceur, const Text& executable);

}  // namespace acq
