// Choosing the form of a data file and writing it through the checked file
// functions, after conversion to Windows-1252.
#include "link/DataFiles.h"

#include "link/Cw3File.h"
#include "link/SpreadsheetFile.h"
#include "platform/Cp1252.h"
#include "platform/FileIo.h"
#include "platform/TextCase.h"

#include <filesystem>
#include <string>

namespace acq {

DataFileFormat dataFileFormat(const Text& nomFichier) {
  // extension() keeps the dot, so "mesure.Cw3" gives ".CW3"; a name with no extension gives an
  // empty text and falls to Txt.
  const Text ext = upperCase(std::filesystem::path(nomFichier).extension().string());
  if (ext == ".CW3") return DataFileFormat::Cw3;
  if (ext == ".CSV") return DataFileFormat::Csv;
  return DataFileFormat::Txt;
}

Outcome writeNewDataFile(const Text& nomFichier, const AcquiredData& data, const PageInfo& page,
                         const Text& cheminProgramme, double maintenant) {
  const DataFileFormat format = dataFileFormat(nomFichier);
  Text texte;
  if (format == DataFileFormat::Cw3) {
    // Header and first page are built into one text and written with a single call.
    texte = EcritEnteteCW3(data, page, cheminProgramme) + EcritDonneesCW3(data, page, maintenant);
  } else {
    const bool formatCSV = format == DataFileFormat::Csv;
    texte = EcritEnteteTableur(data, formatCSV) + EcritDonneesTableur(data, page, formatCSV);
  }
  // The whole text is encoded to Windows-1252 before writing, and the write's outcome is returned
  // as is.
  return writeFileBytes(nomFichier, cp1252::encode(texte));
}

Outcome appendDataPage(const Text& nomFichier, DataFileFormat format, const AcquiredData& data,
                       const PageInfo& page, double maintenant) {
  // An appended page never repeats the header.
  const Text texte = format == DataFileFormat::Cw3
                         ? EcritDonneesCW3(data, page, maintenant)
                         : EcritDonneesTableur(data, page, format == DataFileFormat::Csv);
  return appendFileBytes(nomFichier, cp1252::encode(texte));
}

std::optional<Text> formatLimitWarning(DataFileFormat format, std::size_t points) {
  // Only .cw3 is checked. Example: 2048 points give nothing, and 2049 give the message.
  if (format != DataFileFormat::Cw3 || points <= kPointsPageCW3) return std::nullopt;
  return "Ces données comptent " + std::to_string(points) +
         " points. Un fichier Curvalis (.cw3) n'en a jamais contenu plus de " + std::to_string(kPointsPageCW3) +
         " par page : Curvalis pourrait ne pas tous les lire.\r\n"
         "Les tableurs ASCII (.txt) et CSV (.csv) gardent tous les points.";
}

}  // namespace acq
