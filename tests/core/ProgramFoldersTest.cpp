// Where the program finds its files and writes the files kept beside it: its
// build folder (help/ beside the executable), an installed tree (bin/ and
// share/acquilab/), and a folder that cannot be written.
#include "platform/FileIo.h"
#include "platform/ProgramFolders.h"

#include "ScratchDir.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <ostream>

namespace acq {
namespace {

namespace fs = std::filesystem;

struct LayoutCase {
  const char* name;
  bool helpBesideProgram;  // a build folder
  bool installedData;      // share/acquilab beside bin/
  bool userFolder;
  // Expected:
  const char* dataFolder;  // relative to the scratch folder
  bool installed;
  bool dataFolderWritable;
};
void PrintTo(const LayoutCase& c, std::ostream* os) { *os << c.name; }

class Layout : public ::testing::TestWithParam<LayoutCase> {};

TEST_P(Layout, FindsTheFilesAndTheFolderForWrites) {
  const LayoutCase& c = GetParam();
  ScratchDir root;
  const Text bin = root.file("usr/bin");
  fs::create_directories(bin);
  if (c.helpBesideProgram) fs::create_directories(bin + "/help");
  if (c.installedData) fs::create_directories(root.file("usr/share/acquilab/help"));
  const Text user = c.userFolder ? root.file("home/.local/share/Acquilab") : Text();
  if (c.userFolder) fs::create_directories(user);

  const ProgramFolders f = locateProgramFolders(bin, "../share/acquilab", user);
  EXPECT_EQ(f.programFolder, bin);
  EXPECT_EQ(f.dataFolder, root.file(c.dataFolder));
  EXPECT_EQ(f.helpFolder(), root.file(c.dataFolder) + "/help");
  EXPECT_EQ(f.installed, c.installed);
  EXPECT_EQ(f.dataFolderWritable, c.dataFolderWritable);
  EXPECT_EQ(f.userFolder, user);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, Layout,
    ::testing::Values(
        LayoutCase{"build_folder", true, false, true, "usr/bin", false, true},
        // An installed tree is never written, even by a user who could (root).
        LayoutCase{"installed", false, true, true, "usr/share/acquilab", true, false},
        // Help beside the program wins: a build folder inside a prefix stays one.
        LayoutCase{"build_folder_beside_an_installed_tree", true, true, true, "usr/bin", false, true},
        LayoutCase{"neither", false, false, true, "usr/bin", false, true},
        // Without a user folder the writes stay in the data folder (and fail there).
        LayoutCase{"installed_without_user_folder", false, true, false, "usr/share/acquilab", true, true}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(ProgramFolders, AFolderIsWritableOnlyWhenAFileCanBeMadeThere) {
  ScratchDir dir;
  EXPECT_TRUE(folderWritable(dir.str()));
  EXPECT_TRUE(fs::is_empty(dir.str()));  // the probe is gone
  EXPECT_FALSE(folderWritable(dir.file("absent")));
  EXPECT_FALSE(folderWritable(""));
  // A file system that takes no new file, whoever asks (root included).
  EXPECT_FALSE(folderWritable("/proc"));
}

}  // namespace
}  // namespace acq
