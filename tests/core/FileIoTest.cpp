// Checked file writes and reads say the system's reason for a failure: a full
// disk, a folder that does not exist, a folder in place of the file.
#include "platform/FileIo.h"
#include "ScratchDir.h"

#include <gtest/gtest.h>

#include <filesystem>

namespace acq {
namespace {

struct WriteCase {
  const char* name;
  Text path;          // "@" stands for the test's own folder
  bool append;
  const char* reason;
};

Text chemin(const Text& modele, const ScratchDir& dir) {
  return modele.rfind('@', 0) == 0 ? dir.str() + modele.substr(1) : modele;
}

class FailedWrite : public testing::TestWithParam<WriteCase> {};

TEST_P(FailedWrite, TheMessageKeepsItsTextAndAddsTheSystemsReason) {
  const WriteCase& c = GetParam();
  ScratchDir dir;
  std::filesystem::create_directories(dir.file("dossier"));
  const Text path = chemin(c.path, dir);
  const Outcome o = c.append ? appendFileBytes(path, "1\t2\r\n") : writeFileBytes(path, "1\t2\r\n");
  EXPECT_FALSE(o.ok);
  EXPECT_EQ(o.message, "Erreur d'écriture de " + path + " (" + c.reason + ")");
}

INSTANTIATE_TEST_SUITE_P(
    Cases, FailedWrite,
    testing::Values(WriteCase{"full_disk", "/dev/full", false, "disque plein"},
                    WriteCase{"full_disk_append", "/dev/full", true, "disque plein"},
                    WriteCase{"no_such_folder", "@/absent/data.txt", false, "fichier ou dossier inexistant"},
                    WriteCase{"no_such_folder_append", "@/absent/data.txt", true, "fichier ou dossier inexistant"},
                    WriteCase{"a_folder_in_its_place", "@/dossier", false, "c'est un dossier"},
                    WriteCase{"a_folder_in_its_place_append", "@/dossier", true, "c'est un dossier"}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(FileIo, AFailedReadSaysWhy) {
  ScratchDir dir;
  Text reason;
  EXPECT_FALSE(readFileBytes(dir.file("absent.ini"), &reason));
  EXPECT_EQ(reason, "fichier ou dossier inexistant");
  EXPECT_FALSE(readFileBytes(dir.str(), &reason));
  EXPECT_EQ(reason, "c'est un dossier");
}

}  // namespace
}  // namespace acq
