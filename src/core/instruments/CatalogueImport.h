// Copying instruments from another device file into the catalogue: the
// import dialog reads the file into the import lists, shows the devices of
// one kind of quantity, and appends copies of the chosen ones.
#pragma once

#include "instruments/DeviceCatalogue.h"
#include "platform/Text.h"

#include <vector>

namespace acq {

// The names of the import devices whose nomGrandeur equals `grandeur`
// exactly, in import-list order.
std::vector<Text> NomsImportDeGrandeur(const DeviceCatalogue& catalogue, const Text& grandeur);

// The kind the dialog shows after a file was read: that of the first import
// device; empty when the import list is empty.
Text GrandeurImportDeReference(const DeviceCatalogue& catalogue);

// Appends to ListeAppareils a copy (Assign) of the first import device named
// exactly `nom`; returns the copy, owned by the catalogue, or null when the
// import list holds no such device.
Tappareil* ImporteAppareil(DeviceCatalogue& catalogue, const Text& nom);

}  // namespace acq
