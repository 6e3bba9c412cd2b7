// The .rs2 type as an installed package gives it to the system: a mime type
// of the system's database for *.rs2, and a desktop entry that opens it.
#include "link/InstalledFileType.h"

#include "platform/FileIo.h"

#include "ScratchDir.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <optional>
#include <ostream>

namespace acq {
namespace {

namespace fs = std::filesystem;

const char* const kType = "application/x-acquilab64-rs2";
const char* const kEntry =
    "[Desktop Entry]\nType=Application\nName=Acquilab\nExec=acquilab-open %f\n"
    "MimeType=text/plain;application/x-acquilab64-rs2;\nNoDisplay=true\n";

struct FolderFiles {
  const char* globs2 = nullptr;  // mime/globs2
  const char* entryPath = nullptr;  // under applications/
  const char* entry = nullptr;
};

struct TypeCase {
  const char* name;
  FolderFiles first, second;  // two system data folders, in order
  std::optional<Text> type;
};
void PrintTo(const TypeCase& c, std::ostream* os) { *os << c.name; }

void lay(const Text& folder, const FolderFiles& files) {
  if (files.globs2) {
    fs::create_directories(folder + "/mime");
    ASSERT_TRUE(writeFileBytes(folder + "/mime/globs2", files.globs2));
  }
  if (files.entry) {
    const fs::path path = fs::path(folder) / "applications" / files.entryPath;
    fs::create_directories(path.parent_path());
    ASSERT_TRUE(writeFileBytes(path.string(), files.entry));
  }
}

class InstalledType : public ::testing::TestWithParam<TypeCase> {};

TEST_P(InstalledType, IsFoundOnlyWithItsDatabaseEntryAndADesktopEntry) {
  const TypeCase& c = GetParam();
  ScratchDir root;
  lay(root.file("a"), c.first);
  lay(root.file("b"), c.second);
  EXPECT_EQ(installedFileType({root.file("a"), root.file("b"), root.file("absent")}, "*.rs2"), c.type);
}

const char* const kGlobs = "# Glob-to-MIME-type mapping\n50:text/plain:*.txt\n50:application/x-acquilab64-rs2:*.rs2\n";

INSTANTIATE_TEST_SUITE_P(
    Cases, InstalledType,
    ::testing::Values(
        TypeCase{"installed", {kGlobs, "acquilab64-rs2.desktop", kEntry}, {}, kType},
        TypeCase{"entry_in_a_subfolder_and_flags", {"80:application/x-acquilab64-rs2:*.rs2:cs\r\n",
                                                     "kde/acquilab64-rs2.desktop", kEntry}, {}, kType},
        TypeCase{"type_and_entry_in_two_folders", {kGlobs}, {nullptr, "acquilab64-rs2.desktop", kEntry}, kType},
        TypeCase{"no_desktop_entry", {kGlobs}, {}, std::nullopt},
        TypeCase{"no_database", {nullptr, "acquilab64-rs2.desktop", kEntry}, {}, std::nullopt},
        TypeCase{"other_glob_only", {"50:application/x-acquilab64-rs2:*.rs3\n", "a.desktop", kEntry}, {},
                 std::nullopt},
        TypeCase{"entry_for_another_type",
                 {kGlobs, "a.desktop", "[Desktop Entry]\nType=Application\nMimeType=application/x-other-rs2;\n"},
                 {},
                 std::nullopt},
        TypeCase{"hidden_entry",
                 {kGlobs, "a.desktop",
                  "[Desktop Entry]\nType=Application\nMimeType=application/x-acquilab64-rs2;\nHidden=true\n"},
                 {},
                 std::nullopt},
        TypeCase{"mime_type_outside_the_entry_group",
                 {kGlobs, "a.desktop",
                  "[Desktop Entry]\nType=Application\n[Desktop Action x]\nMimeType=application/x-acquilab64-rs2;\n"},
                 {},
                 std::nullopt},
        TypeCase{"not_a_desktop_file", {kGlobs, "acquilab64-rs2.desktop.old", kEntry}, {}, std::nullopt}),
    [](const auto& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace acq
