// The main window's settings: the trace letter advancing and wrapping, the
// recent devices read, trimmed and written back, and the Ctrl+letter table.
#include "MapSettingsStore.h"
#include "acquisition/GreekKeys.h"
#include "acquisition/WindowSettings.h"

#include <gtest/gtest.h>

#include <map>
#include <utility>

namespace acq {
namespace {

using MapStore = testing::MapSettingsStore;

// The read index is the stored one plus one: unreadable text counts as 0 and gives 1, while 16 and
// negative values give 0, as the pairs below check.
TEST(WindowSettings, TheTraceLetterAdvancesAtEachStartAndWraps) {
  MapStore store;
  EXPECT_EQ(WindowSettings::read(store).indexFichierTrace, 1) << "'b' on the very first start";
  // Each pair is the stored "Index" text and the index read back from it. Each pass overwrites the
  // same key, so the cases do not affect one another.
  for (auto [stored, expected] : std::vector<std::pair<Text, int>>{{"0", 1}, {"15", 16}, {"16", 0}, {"-5", 0}, {"x", 1}}) {
    store.values[{"FichierTrace", "Index"}] = stored;
    EXPECT_EQ(WindowSettings::read(store).indexFichierTrace, expected) << stored;
  }
}

TEST(WindowSettings, RecentDevicesAreReadSortedAndWrittenBack) {
  MapStore store;
  // "Nombre" says 5, but N1 is empty and N4 is missing. N3 differs from N0 only in case. "Liste" 0
  // is read as the list hidden.
  store.values = {{{"AppareilRecent", "Nombre"}, "5"}, {{"AppareilRecent", "Liste"}, "0"},
                  {{"AppareilRecent", "N0"}, "Jenway 3510"}, {{"AppareilRecent", "N1"}, ""},
                  {{"AppareilRecent", "N2"}, "balance Ohaus"}, {{"AppareilRecent", "N3"}, "JENWAY 3510"}};
  WindowSettings s = WindowSettings::read(store);
  EXPECT_FALSE(s.AfficheAppRecents);
  // The expected order puts "balance" before "Jenway", so the sort ignores case; in byte order "J"
  // comes first.
  EXPECT_EQ(s.OldAppareilAcq, (std::vector<Text>{"balance Ohaus", "Jenway 3510"}))
      << "empty and missing names skipped, duplicates in any case ignored";

  // "balance Ohaus" is already in the list, so only the Hanna name is added, leaving three names.
  // write() also stores the trace index read earlier, hence "1".
  s.retientAppareils(std::vector<Text>{"Hanna pH 30x", "balance Ohaus"});
  s.write(store);
  auto value = [&](const char* s, const char* n) { return store.readString(s, n, "?"); };
  EXPECT_EQ(value("AppareilRecent", "Nombre"), "3");
  EXPECT_EQ(value("AppareilRecent", "N0"), "balance Ohaus");
  EXPECT_EQ(value("AppareilRecent", "N1"), "Hanna pH 30x");
  EXPECT_EQ(value("AppareilRecent", "N2"), "Jenway 3510");
  EXPECT_EQ(value("AppareilRecent", "Liste"), "0");
  EXPECT_EQ(value("FichierTrace", "Index"), "1");
}

TEST(WindowSettings, MoreThanEightNamesDropTheFirstOnce) {
  WindowSettings s;
  // Seven names, then two more: nine is over the limit of eight, so "A" is dropped.
  for (const char* n : {"A", "B", "C", "D", "E", "F", "G"}) s.ajouteRecent(n);
  s.retientAppareils(std::vector<Text>{"H", "I"});
  EXPECT_EQ(s.OldAppareilAcq, (std::vector<Text>{"B", "C", "D", "E", "F", "G", "H", "I"}));
  // Re-adding "B" to a full list still drops the first name, which is "B" itself. It then comes
  // back, first in sorted order.
  s.retientAppareils(std::vector<Text>{"B"});
  EXPECT_EQ(s.OldAppareilAcq.front(), "B") << "8 + 1 > 8: the first name, B, goes and comes back with the channel";
}

TEST(GreekKeys, CtrlLettersTypeGreekExceptEditCommandsOnASelection) {
  struct Case { int code; bool maj, sel; bool edit; char32_t lettre; };
  // Codes are Ctrl+letter codes, 1 for A to 26 for Z. With a selection, 3, 22 and 24 are edit
  // commands; Shift or code 1 still types a letter. Codes 0 and 27 type nothing.
  for (const Case& c : {Case{3, false, false, false, U'χ'}, Case{3, false, true, true, 0},
                        Case{22, false, true, true, 0}, Case{24, false, true, true, 0},
                        Case{3, true, true, false, U'Χ'}, Case{15, true, false, false, U'O'},
                        Case{13, false, false, false, U'μ'}, Case{23, true, false, false, U'Ω'},
                        Case{21, false, false, false, U'u'}, Case{1, false, true, false, U'α'},
                        Case{0, false, false, false, 0}, Case{27, false, false, false, 0}}) {
    const GreekKey k = FiltreMessage(c.code, c.maj, c.sel);
    EXPECT_EQ(k.editCommand, c.edit) << c.code;
    EXPECT_EQ(k.lettre, c.lettre) << c.code;
  }
}

TEST(GreekKeys, NumberFieldsKeepEveryCtrlLetter) {
  // Ctrl+A, C, V, X, Z and Ctrl+S (which typed sigma into the duration field),
  // with and without a selection or Shift: the field's own commands.
  struct Case { int code; bool maj, sel; };
  for (const Case& c : {Case{1, false, false}, Case{3, false, false}, Case{22, false, false}, Case{24, false, true},
                        Case{26, false, false}, Case{26, true, false}, Case{19, false, false}}) {
    // In a number field every Ctrl+letter tested stays an edit command, whatever Shift or the
    // selection.
    const GreekKey k = FiltreMessage(c.code, c.maj, c.sel, GenreChamp::Nombre);
    EXPECT_TRUE(k.editCommand) << c.code;
    EXPECT_EQ(k.lettre, 0u) << c.code;
  }
  EXPECT_FALSE(FiltreMessage(0, false, false, GenreChamp::Nombre).editCommand) << "not a Ctrl+letter";
}

}  // namespace
}  // namespace acq
