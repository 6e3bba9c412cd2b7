// Checked file writes and reads say the system's reason for a failure: a full
// disk, a folder that does not exist, a folder in place of the file. A file
// kept open for appending keeps whole records when a write is cut short.
#include "platform/AppendingFile.h"
#include "platform/FileIo.h"
#include "ScratchDir.h"

#include <gtest/gtest.h>

#include <sys/resource.h>

#include <csignal>
#include <filesystem>

namespace acq {
namespace {

struct WriteCase {
  const char* name;
  Text path;          // "@" stands for the test's own folder
  enum { Write, Append, KeptOpen } how;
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
  AppendingFile kept;
  const Outcome o = c.how == WriteCase::Write    ? writeFileBytes(path, "1\t2\r\n")
                    : c.how == WriteCase::Append ? appendFileBytes(path, "1\t2\r\n")
                                                 : kept.append(path, "1\t2\r\n");
  EXPECT_FALSE(o.ok);
  EXPECT_FALSE(kept.isOpen());
  EXPECT_EQ(o.message, "Erreur d'écriture de " + path + " (" + c.reason + ")");
}

INSTANTIATE_TEST_SUITE_P(
    Cases, FailedWrite,
    testing::Values(WriteCase{"full_disk", "/dev/full", WriteCase::Write, "disque plein"},
                    WriteCase{"full_disk_append", "/dev/full", WriteCase::Append, "disque plein"},
                    WriteCase{"full_disk_kept_open", "/dev/full", WriteCase::KeptOpen, "disque plein"},
                    WriteCase{"no_such_folder", "@/absent/data.txt", WriteCase::Write, "fichier ou dossier inexistant"},
                    WriteCase{"no_such_folder_append", "@/absent/data.txt", WriteCase::Append,
                              "fichier ou dossier inexistant"},
                    WriteCase{"no_such_folder_kept_open", "@/absent/data.txt", WriteCase::KeptOpen,
                              "fichier ou dossier inexistant"},
                    WriteCase{"a_folder_in_its_place", "@/dossier", WriteCase::Write, "c'est un dossier"},
                    WriteCase{"a_folder_in_its_place_append", "@/dossier", WriteCase::Append, "c'est un dossier"},
                    WriteCase{"a_folder_in_its_place_kept_open", "@/dossier", WriteCase::KeptOpen,
                              "c'est un dossier"}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(FileIo, AFailedReadSaysWhy) {
  ScratchDir dir;
  Text reason;
  EXPECT_FALSE(readFileBytes(dir.file("absent.ini"), &reason));
  EXPECT_EQ(reason, "fichier ou dossier inexistant");
  EXPECT_FALSE(readFileBytes(dir.str(), &reason));
  EXPECT_EQ(reason, "c'est un dossier");
}

// The size limit of the process cuts a record short, as a full disk does:
// the part that went in is taken back, and once there is room again the next
// record goes after the last whole one.
TEST(AppendingFile, ARecordCutShortIsTakenBackAndTheNextOneFollowsTheLastWholeOne) {
  ScratchDir dir;
  const Text path = dir.file("RS232.txt");
  AppendingFile file;
  ASSERT_TRUE(file.append(path, "x\ty\r\n"));
  ASSERT_TRUE(file.append(path, "0\t1\r\n"));
  EXPECT_TRUE(file.isOpen());
  EXPECT_EQ(readFileBytes(path), "x\ty\r\n0\t1\r\n") << "each record is in the file at once";

  rlimit before{};
  ASSERT_EQ(getrlimit(RLIMIT_FSIZE, &before), 0);
  const auto previousHandler = std::signal(SIGXFSZ, SIG_IGN);
  rlimit limit = before;
  limit.rlim_cur = 14;  // three bytes of the next record fit
  ASSERT_EQ(setrlimit(RLIMIT_FSIZE, &limit), 0);
  const Outcome cut = file.append(path, "1\t1.5\r\n");
  ASSERT_EQ(setrlimit(RLIMIT_FSIZE, &before), 0);
  std::signal(SIGXFSZ, previousHandler);

  EXPECT_FALSE(cut.ok);
  EXPECT_EQ(cut.message.rfind("Erreur d'écriture de " + path + " (", 0), 0u) << cut.message;
  EXPECT_FALSE(file.isOpen());
  EXPECT_EQ(readFileBytes(path), "x\ty\r\n0\t1\r\n") << "only whole records are kept";
  ASSERT_TRUE(file.append(path, "2\t3\r\n"));
  EXPECT_EQ(readFileBytes(path), "x\ty\r\n0\t1\r\n2\t3\r\n");
}

// Closed before its file is renamed away (a run kept under another name),
// the next append starts a new file at the path.
TEST(AppendingFile, AfterCloseTheNextAppendGoesToTheFileNowAtThePath) {
  ScratchDir dir;
  const Text path = dir.file("RS232.txt");
  AppendingFile file;
  ASSERT_TRUE(file.append(path, "a\r\n"));
  file.close();
  std::filesystem::rename(path, dir.file("kept.txt"));
  ASSERT_TRUE(file.append(path, "b\r\n"));
  EXPECT_EQ(readFileBytes(path), "b\r\n");
  EXPECT_EQ(readFileBytes(dir.file("kept.txt")), "a\r\n");
  ASSERT_TRUE(file.append(dir.file("other.txt"), "c\r\n")) << "another path closes the first file";
  EXPECT_EQ(readFileBytes(dir.file("other.txt")), "c\r\n");
  EXPECT_EQ(readFileBytes(path), "b\r\n");
}

}  // namespace
}  // namespace acq
