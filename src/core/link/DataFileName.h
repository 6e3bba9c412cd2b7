// The name of a new data file as the save dialog gives it: the type chosen in
// the dialog ("Curvalis (*.cw3)", "Tableur ASCII (*.txt)", "Tableur CSV
// (*.csv)") decides the extension whenever the name typed has none of these.
#pragma once

#include "link/DataFiles.h"
#include "platform/Text.h"

namespace acq {

// The extension written for `format`, without its dot: "CW3", "txt", "csv".
Text extensionDonnees(DataFileFormat format);

// `nom` as typed when its extension is .cw3, .txt or .csv in any letter case;
// otherwise `nom` with the extension of the type chosen (a final dot typed
// alone is not doubled).
Text nomFichierDonnees(const Text& nom, DataFileFormat choisi);

// `nom` with its extension, if any, replaced by that of `format`.
Text nomAvecFormat(const Text& nom, DataFileFormat format);

}  // namespace acq
