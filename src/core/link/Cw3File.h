// The blocks of the analysis program's data file (.cw3): the header written
// once when the file is created, and the page block written then and for every
// page appended later. Lines end with CR LF; the file functions of DataFiles.h
// turn the text into Windows-1252 bytes.
#pragma once

#include "link/AcquiredData.h"
#include "link/PageInfo.h"
#include "platform/Text.h"

namespace acq {

// The header: title, variable symbols and units (abscissa first), the
// constants' symbols and units through CodeGrec, the comment, and the
// program's path `cheminProgramme` (full path of the executable).
Text EcritEnteteCW3(const AcquiredData& data, const PageInfo& page, const Text& cheminProgramme);

// One page: the date line ("Cinétique" + date and time of `maintenant`, days
// since 30 December 1899), the points (abscissa in G(7) and each channel in
// its device's format, with the user's decimal separator), the constants'
// values as typed and the markers.
Text EcritDonneesCW3(const AcquiredData& data, const PageInfo& page, double maintenant);

}  // namespace acq
