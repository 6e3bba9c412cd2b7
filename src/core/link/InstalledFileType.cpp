// Looking up a file type in the system's mime database and desktop entries.
#include "link/InstalledFileType.h"

#include "platform/FileIo.h"

#include <filesystem>
#include <sstream>
#include <system_error>

namespace acq {

namespace fs = std::filesystem;

namespace {

Text withoutCr(Text line) {
  if (!line.empty() && line.back() == '\r') line.pop_back();
  return line;
}

// The type of `glob` in one folder's mime/globs2 ("weight:type:glob[:flags]").
std::optional<Text> typeInDatabase(const Text& folder, const Text& glob) {
  const std::optional<ByteString> globs = readFileBytes(folder + "/mime/globs2");
  if (!globs) return std::nullopt;
  std::istringstream in(*globs);
  for (Text line; std::getline(in, line);) {
    line = withoutCr(line);
    if (line.empty() || line[0] == '#') continue;
    const auto first = line.find(':');
    const auto second = first == Text::npos ? Text::npos : line.find(':', first + 1);
    if (second == Text::npos) continue;
    const auto third = line.find(':', second + 1);
    const Text pattern = line.substr(second + 1, third == Text::npos ? Text::npos : third - second - 1);
    if (pattern == glob) return line.substr(first + 1, second - first - 1);
  }
  return std::nullopt;
}

// Whether a desktop entry's text opens `type`: its [Desktop Entry] group
// lists the type in MimeType and is neither Hidden nor of another kind than
// an application.
bool entryOpens(const ByteString& entry, const Text& type) {
  std::istringstream in(entry);
  bool inGroup = false, opens = false, hidden = false, application = false;
  for (Text line; std::getline(in, line);) {
    line = withoutCr(line);
    if (!line.empty() && line[0] == '[') {
      inGroup = line == "[Desktop Entry]";
      continue;
    }
    if (!inGroup) continue;
    if (line.rfind("MimeType=", 0) == 0) {
      std::istringstream types(line.substr(9));
      for (Text t; std::getline(types, t, ';');) opens = opens || t == type;
    } else if (line == "Hidden=true") {
      hidden = true;
    } else if (line == "Type=Application") {
      application = true;
    }
  }
  return opens && application && !hidden;
}

bool desktopEntryOpens(const Text& folder, const Text& type) {
  std::error_code ec;
  const fs::path applications = fs::path(folder) / "applications";
  if (!fs::is_directory(applications, ec)) return false;
  for (fs::recursive_directory_iterator it(applications, fs::directory_options::skip_permission_denied, ec), end;
       !ec && it != end; it.increment(ec)) {
    if (it->path().extension() != ".desktop" || !it->is_regular_file(ec)) continue;
    if (const auto entry = readFileBytes(it->path().string()); entry && entryOpens(*entry, type)) return true;
  }
  return false;
}

}  // namespace

std::optional<Text> installedFileType(const std::vector<Text>& systemDataFolders, const Text& glob) {
  for (const Text& folder : systemDataFolders) {
    const std::optional<Text> type = typeInDatabase(folder, glob);
    if (!type) continue;
    for (const Text& other : systemDataFolders)
      if (desktopEntryOpens(other, *type)) return type;
    return std::nullopt;  // the first folder that declares the glob decides its type
  }
  return std::nullopt;
}

}  // namespace acq
