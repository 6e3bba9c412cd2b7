// Whether the system already knows the .rs2 file type: an installed package
// declared it in a system data folder (XDG_DATA_DIRS), with a desktop entry
// that opens it. The per-user registration at close is then not needed.
#pragma once

#include "platform/Text.h"

#include <optional>
#include <vector>

namespace acq {

// The mime type that the system's database gives files matching `glob`
// ("*.rs2"), when a desktop entry of the same folders opens it; nothing
// otherwise. `systemDataFolders`: the system's data folders in order of
// precedence, the user's own data folder left out. The database is each
// folder's mime/globs2 (as update-mime-database writes it: "weight:type:glob"
// lines); the desktop entries are the *.desktop files under each folder's
// applications/, hidden ones skipped.
std::optional<Text> installedFileType(const std::vector<Text>& systemDataFolders, const Text& glob);

}  // namespace acq
