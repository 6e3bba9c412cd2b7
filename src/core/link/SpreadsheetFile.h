// The spreadsheet forms of the data (.txt and .csv): tab-separated columns,
// abscissa first, numbers with "." whatever the user's settings, a single space
// for a missing value. The two forms differ only in the line end.
#pragma once

#include "link/AcquiredData.h"
#include "link/PageInfo.h"
#include "platform/Text.h"

namespace acq {

// The line end: LF alone for a .csv file, CR LF for a .txt file.
Text FinLigne(bool formatCSV);

// The two header lines: symbols, then units (abscissa first).
Text EcritEnteteTableur(const AcquiredData& data, bool formatCSV);

// The points, then the markers (after an empty line and "REPERE") and the
// constants' values as typed. A page appended later repeats only this part.
Text EcritDonneesTableur(const AcquiredData& data, const PageInfo& page, bool formatCSV);

}  // namespace acq
