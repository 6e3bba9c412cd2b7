// The device catalogue built into the program: the same INI text as the
// shipped RS232.INI (Windows-1252, CR LF), used when no RS232.INI is found.
#pragma once

#include "platform/Text.h"

namespace acq {

ByteString builtinCatalogue();

}  // namespace acq
