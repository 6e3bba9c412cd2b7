// The extension of a new data file from the type chosen in the save dialog.
#include "link/DataFileName.h"

#include "platform/TextCase.h"

#include <filesystem>

namespace acq {

// Cw3 breaks out of the switch to the "CW3" return, which also serves any value outside the enum.
Text extensionDonnees(DataFileFormat format) {
  switch (format) {
    case DataFileFormat::Txt:
      return "txt";
    case DataFileFormat::Csv:
      return "csv";
    case DataFileFormat::Cw3:
      break;
  }
  return "CW3";
}

Text nomFichierDonnees(const Text& nom, DataFileFormat choisi) {
  const auto barre = nom.find_last_of("/\\");
  const auto point = nom.rfind('.');
  // A dot counts only after the last slash or backslash, so "essai.v2/mesure" gets an extension
  // added.
  if (point != Text::npos && (barre == Text::npos || point > barre)) {
    const Text extension = lowerCase(nom.substr(point + 1));
    if (extension == "cw3" || extension == "txt" || extension == "csv") return nom;
    // Example: "essai." with Csv gives "essai.csv".
    if (point + 1 == nom.size()) return nom + extensionDonnees(choisi);
  }
  return nom + "." + extensionDonnees(choisi);
}

Text nomAvecFormat(const Text& nom, DataFileFormat format) {
  // Example: "essai.dat" with Txt gives "essai.txt"; a name without an extension gets one
  // appended.
  return std::filesystem::path(nom).replace_extension("." + extensionDonnees(format)).string();
}

}  // namespace acq
