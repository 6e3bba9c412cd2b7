// The system's reason for a failed file operation, in French, for the
// messages that say why a file could not be read or written ("disque plein",
// "permission refusée", "fichier ou dossier inexistant").
#pragma once

#include "platform/Text.h"

namespace acq {

// The reason of the error number `errnum` (an errno value). The common causes
// of a school computer have their own French text; any other gives the
// system's own description.
Text systemReason(int errnum);

}  // namespace acq
