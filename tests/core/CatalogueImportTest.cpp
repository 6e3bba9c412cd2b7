// The import of instruments from another device file: the kind shown first,
// the devices of a kind, and copies appended to the catalogue.
#include "instruments/CatalogueImport.h"

#include <gtest/gtest.h>

namespace acq {
namespace {

// Builds a path under the test data directory that the build passes in as ACQUILAB_TEST_DATA.
Text fixture(const char* name) { return Text(ACQUILAB_TEST_DATA) + "/catalogue/" + name; }

TEST(CatalogueImport, FirstDeviceGivesTheKindAndItsDevicesInImportOrder) {
  DeviceCatalogue c;
  c.ChargeCatalogueImport(fixture("choix_import.ini"));
  EXPECT_EQ(c.ListeGrandeursImport, (std::vector<Text>{"conductivité", "pH", "température"}));
  // The reference kind is the kind of the first device imported, not the first name in the list of
  // kinds.
  EXPECT_EQ(GrandeurImportDeReference(c), "conductivité");
  EXPECT_EQ(NomsImportDeGrandeur(c, "conductivité"),
            (std::vector<Text>{"Labo CD1 (mS)", "Labo CD5 (mS)", "Labo CD9 (mS)"}));
  EXPECT_EQ(NomsImportDeGrandeur(c, "pH"), (std::vector<Text>{"Labo PH2 (pH)"}));
  EXPECT_TRUE(NomsImportDeGrandeur(c, "Conductivité").empty());  // exact comparison here
}

// Importing the same name twice must give two distinct devices, each appended to ListeAppareils.
TEST(CatalogueImport, EachAddAppendsACopyOwnedByTheCatalogue) {
  DeviceCatalogue c;
  c.ChargeCatalogueImport(fixture("choix_import.ini"));
  Tappareil* first = ImporteAppareil(c, "Labo CD9 (mS)");
  Tappareil* second = ImporteAppareil(c, "Labo CD9 (mS)");
  ASSERT_NE(first, nullptr);
  ASSERT_NE(second, nullptr);
  EXPECT_NE(first, second);
  ASSERT_EQ(c.ListeAppareils.size(), 2u);
  EXPECT_EQ(c.ListeAppareils[0].get(), first);
  // Index 3 of the import list is the "Labo CD9 (mS)" entry; the device returned must be a
  // separate object copied from it.
  EXPECT_NE(first, c.ListeAppareilsImport[3].get());  // a copy, not the import entry
  EXPECT_EQ(first->NomAppareil, "Labo CD9 (mS)");
  EXPECT_EQ(first->ComNumber, 7);
  EXPECT_EQ(first->Baud, 2400);
  EXPECT_EQ(first->SymboleGrandeur, "σ");
  EXPECT_EQ(first->AidePilotage[1], "Brancher le câble sur la prise RS232");
  EXPECT_TRUE(first->InitialisationAfaire);

  // An unknown name returns nullptr and appends nothing.
  EXPECT_EQ(ImporteAppareil(c, "Labo XX"), nullptr);
  EXPECT_EQ(c.ListeAppareils.size(), 2u);
}

TEST(CatalogueImport, FileWithoutIndexOffersNothing) {
  DeviceCatalogue c;
  c.ChargeCatalogueImport(fixture("choix_import.ini"));
  // Loading a missing file replaces the earlier import, so neither the kind nor the devices from
  // the first load remain.
  c.ChargeCatalogueImport(fixture("absent.ini"));
  EXPECT_EQ(GrandeurImportDeReference(c), "");
  EXPECT_EQ(ImporteAppareil(c, "Labo CD1 (mS)"), nullptr);
  EXPECT_TRUE(c.ListeAppareils.empty());
}

}  // namespace
}  // namespace acq
