// Saving the recorded data to disk: a new file in the form its extension
// chooses (.cw3 for the analysis program, .csv, anything else .txt), and a new
// page appended to the last file. Files are Windows-1252; a failed write is
// reported and never leaves a half-written file behind as if saved.
#pragma once

#include "link/AcquiredData.h"
#include "link/PageInfo.h"
#include "platform/Outcome.h"
#include "platform/Text.h"

#include <cstddef>
#include <optional>

namespace acq {

enum class DataFileFormat { Cw3, Txt, Csv };

// The most points of a page the analysis program has been handed in a .cw3
// file: the store held no more until runs could be longer. Past it, nothing
// says the analysis program reads the page whole.
inline constexpr std::size_t kPointsPageCW3 = 2048;

// Why `format` may not carry `points` points whole, naming the forms that do;
// nothing when it carries them. The file is written whole all the same if the
// user keeps that form: the data are never cut.
std::optional<Text> formatLimitWarning(DataFileFormat format, std::size_t points);

// The form of a file by its name's extension, letter case ignored: ".cw3"
// (FormatCW3), ".csv" (formatCSV), anything else, no extension included, .txt.
DataFileFormat dataFileFormat(const Text& nomFichier);

// Creates (or replaces) `nomFichier` with the header and the first page in the
// form of its extension. `cheminProgramme` is the executable's full path (the
// .cw3 header names it), `maintenant` the date and time of the save in days
// since 30 December 1899. On failure the message is "Erreur d'écriture de " +
// nomFichier and a file that existed keeps its former content.
Outcome writeNewDataFile(const Text& nomFichier, const AcquiredData& data, const PageInfo& page,
                         const Text& cheminProgramme, double maintenant);

// Appends a page of the current data to `nomFichier`, written earlier in
// `format`: the page block of a .cw3 file, or the points, markers and
// constants of a spreadsheet file (no header). On failure the file is left
// as it was before the call and the message is as above.
Outcome appendDataPage(const Text& nomFichier, DataFileFormat format, const AcquiredData& data,
                       const PageInfo& page, double maintenant);

}  // namespace acq
