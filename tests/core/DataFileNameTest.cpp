// The name of a new data file: the type chosen in the save dialog gives the
// extension of a name typed without one.
#include "link/DataFileName.h"

#include <gtest/gtest.h>

namespace acq {
namespace {

struct NameCase {
  const char* typed;
  DataFileFormat chosen;
  const char* written;
};

TEST(DataFileName, TheChosenTypeGivesTheMissingExtension) {
  using F = DataFileFormat;
  for (const NameCase& c : {NameCase{"/tmp/essai", F::Txt, "/tmp/essai.txt"}, NameCase{"/tmp/essai", F::Csv, "/tmp/essai.csv"},
                            NameCase{"/tmp/essai", F::Cw3, "/tmp/essai.CW3"},
                            // an extension of the three types typed stays, whatever the type chosen
                            NameCase{"/tmp/essai.txt", F::Cw3, "/tmp/essai.txt"},
                            NameCase{"/tmp/essai.CSV", F::Txt, "/tmp/essai.CSV"},
                            NameCase{"/tmp/essai.cw3", F::Csv, "/tmp/essai.cw3"},
                            // any other dot is part of the name
                            NameCase{"/tmp/TP.2024", F::Txt, "/tmp/TP.2024.txt"},
                            NameCase{"/tmp/v1.0/essai", F::Csv, "/tmp/v1.0/essai.csv"},
                            NameCase{"/tmp/essai.", F::Txt, "/tmp/essai.txt"}}) {
    EXPECT_EQ(nomFichierDonnees(c.typed, c.chosen), c.written) << c.typed;
  }
  EXPECT_EQ(dataFileFormat(nomFichierDonnees("/tmp/essai", F::Csv)), F::Csv) << "the file is written as chosen";
}

// A long run kept in another form than the one typed: the extension changes.
TEST(DataFileName, AnotherFormReplacesTheExtension) {
  using F = DataFileFormat;
  for (const NameCase& c : {NameCase{"/tmp/essai.cw3", F::Txt, "/tmp/essai.txt"},
                            NameCase{"/tmp/essai.CW3", F::Csv, "/tmp/essai.csv"},
                            NameCase{"/tmp/v1.0/essai.cw3", F::Txt, "/tmp/v1.0/essai.txt"},
                            NameCase{"/tmp/essai", F::Txt, "/tmp/essai.txt"}}) {
    EXPECT_EQ(nomAvecFormat(c.typed, c.chosen), c.written) << c.typed;
    EXPECT_EQ(dataFileFormat(nomAvecFormat(c.typed, c.chosen)), c.chosen) << c.typed;
  }
}

}  // namespace
}  // namespace acq
