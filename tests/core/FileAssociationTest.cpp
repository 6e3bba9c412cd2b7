// The .rs2 file type's desktop files: the mime package and the desktop entry
// whose command hands a file to the launcher, with its arguments quoted.
#include "link/FileAssociation.h"

#include <gtest/gtest.h>

#include <ostream>
#include <string>

namespace acq {
namespace {

struct QuoteCase {
  const char* name;
  Text argument;
  Text exec;
};
void PrintTo(const QuoteCase& c, std::ostream* os) { *os << c.name; }

class ExecArgument : public ::testing::TestWithParam<QuoteCase> {};

TEST_P(ExecArgument, IsQuotedAndEscapedForTheDesktop) { EXPECT_EQ(argumentExec(GetParam().argument), GetParam().exec); }

INSTANTIATE_TEST_SUITE_P(Cases, ExecArgument,
                         ::testing::Values(QuoteCase{"plain", "/opt/acq/acquilab-open", "\"/opt/acq/acquilab-open\""},
                                           QuoteCase{"space", "/home/u/Mes programmes/a", "\"/home/u/Mes programmes/a\""},
                                           QuoteCase{"quote", "a\"b", "\"a\\\\\"b\""},
                                           QuoteCase{"dollar_backtick", "$HOME`x`", "\"\\\\$HOME\\\\`x\\\\`\""},
                                           QuoteCase{"backslash", "a\\b", "\"a\\\\\\\\b\""},
                                           QuoteCase{"percent", "100%", "\"100%%\""}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(FileAssociation, DesktopEntryOpensTheFileThroughTheLauncher) {
  const Text entry = desktopEntryRs2("acquilab64", "/opt/acq/acquilab-open", "/opt/acq/acquilab64");
  EXPECT_NE(entry.find("\nExec=\"/opt/acq/acquilab-open\" --service \"acquilab64\" --program \"/opt/acq/acquilab64\" %f\n"),
            Text::npos)
      << entry;
  EXPECT_NE(entry.find("\nMimeType=application/x-acquilab64-rs2;\n"), Text::npos);
  EXPECT_EQ(entry.rfind("[Desktop Entry]\n", 0), 0u);
  const Text mime = mimePackageRs2("Acquilab64");
  EXPECT_NE(mime.find("type=\"application/x-acquilab64-rs2\""), Text::npos);
  EXPECT_NE(mime.find("<glob pattern=\"*.rs2\"/>"), Text::npos);
  EXPECT_NE(mime.find("<comment>Fichier config. Acquilab64</comment>"), Text::npos);
}

}  // namespace
}  // namespace acq
