// Keyboard acquisition: the keys the entry field keeps, the abscissa typed
// with either separator, the questions when it leaves the axis range, a
// channel without a value, and the journal left alone.
#include "EngineBench.h"
#include "platform/FileIo.h"
#include "platform/FormatSettings.h"

#include <gtest/gtest.h>

#include <cmath>
#include <filesystem>
#include <limits>
#include <ostream>
#include <string>

namespace acq::testing {
namespace {

class Keyboard : public ::testing::Test {
 protected:
  void SetUp() override {
    Tappareil& pH = bench.pHMeter(1);
    bench.bind({&pH}, maClavier);
    bench.store->mondeX.mini = 0;
    bench.store->mondeX.maxi = 10;
    bench.sends(pH, "7.25\r");  // the pH meter has a value
    ASSERT_DOUBLE_EQ(bench.of(pH).ValeurCourante, 7.25);
    ASSERT_EQ(bench.engine->state(), eaClavier);
  }
  Tappareil& pH() { return *bench.devices.front(); }

  ScopedFormatSettings format{','};
  EngineBench bench;
};

TEST(KeyboardKeys, TheFieldKeepsNumbersOnly) {
  for (char32_t k : {char32_t{8}, char32_t{12}, U'%', U'\'', U'+', U',', U'-', U'.', U'0', U'9', U'E', U'e'})
    EXPECT_TRUE(AcquisitionEngine::keyboardEntryAccepts(k)) << static_cast<unsigned>(k);
  for (char32_t k : {U'a', U' ', U'/', U'x', U'é', char32_t{13}, char32_t{27}})
    EXPECT_FALSE(AcquisitionEngine::keyboardEntryAccepts(k)) << static_cast<unsigned>(k);
}

struct EntryCase {
  const char* name;
  const char* typed;
  bool answer;        // to the range question, when one is asked
  bool recorded;
  double abscissa;    // of the point, when recorded
  double mini, maxi;  // the axis afterwards
  const char* question;  // empty: none asked
};

void PrintTo(const EntryCase& c, std::ostream* os) { *os << c.name; }

class KeyboardEntry : public Keyboard, public ::testing::WithParamInterface<EntryCase> {};

TEST_P(KeyboardEntry, RecordsOrRefusesTheAbscissa) {
  const EntryCase& c = GetParam();
  bench.view.answers = {c.answer};
  const int focusBefore = bench.view.keyboardFocus;
  const bool tried = bench.engine->enterAbscissa(c.typed);

  EXPECT_EQ(tried, c.recorded);
  EXPECT_EQ(bench.store->NbrePoints, c.recorded ? 1 : 0);
  EXPECT_EQ(bench.store->mondeX.mini, c.mini);
  EXPECT_EQ(bench.store->mondeX.maxi, c.maxi);
  if (*c.question)
    EXPECT_EQ(bench.view.questions, (std::vector<Text>{c.question}));
  else
    EXPECT_TRUE(bench.view.questions.empty());
  if (c.recorded) {
    EXPECT_EQ(bench.store->mondeX.valeur[0], c.abscissa);
    EXPECT_EQ(bench.store->mondeY[0].valeur[0], 7.25);
    EXPECT_EQ(bench.view.cell(1, 2), "7,25");
    EXPECT_TRUE(bench.view.isEnabled(MainCommand::UndoBtn));
    EXPECT_FALSE(bench.engine->dataSaved());
  } else {
    EXPECT_EQ(bench.view.keyboardFocus, focusBefore + 1) << "the field keeps the focus and its text";
    EXPECT_EQ(bench.view.cell(0, 2), "");
  }
}

INSTANTIATE_TEST_SUITE_P(
    Cases, KeyboardEntry,
    ::testing::Values(
        EntryCase{"Comma", "1,5", true, true, 1.5, 0, 10, ""},
        EntryCase{"Point", "1.5", true, true, 1.5, 0, 10, ""},
        EntryCase{"AboveConfirmed", "12", true, true, 12, 0, 13, "12 > maxi=10\r\nVous confirmez ?"},
        EntryCase{"BelowConfirmed", "-2", true, true, -2, -3, 10, "-2 < mini=0\r\nVous confirmez ?"},
        EntryCase{"AboveRefused", "12", false, false, 0, 0, 10, "12 > maxi=10\r\nVous confirmez ?"},
        EntryCase{"BelowRefused", "-2", false, false, 0, 0, 10, "-2 < mini=0\r\nVous confirmez ?"},
        EntryCase{"Unreadable", "1,2,3", true, false, 0, 0, 10, ""}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(Keyboard, AnUnreadableNumberIsShownAndNothingIsRecorded) {
  EXPECT_FALSE(bench.engine->enterAbscissa("douze"));
  EXPECT_EQ(bench.view.messages, (std::vector<Text>{"Nombre mal écrit"}));
  EXPECT_EQ(bench.store->NbrePoints, 0);
  EXPECT_TRUE(bench.view.cursorMoves.empty());
}

TEST_F(Keyboard, APointWithoutAValueMovesTheCursorAndKeepsTheEntry) {
  // A reading out of range and filtered: the channel has no value.
  pH().FiltrageDepassement = true;
  bench.sends(pH(), "99\r");
  ASSERT_TRUE(std::isnan(bench.of(pH()).ValeurCourante));
  const int clears = bench.view.keyboardClears;
  const int focus = bench.view.keyboardFocus;
  EXPECT_TRUE(bench.engine->enterAbscissa("3"));
  EXPECT_EQ(bench.store->NbrePoints, 0);
  EXPECT_EQ(bench.view.cursorMoves, (std::vector<double>{3}));
  EXPECT_EQ(bench.view.keyboardClears, clears) << "the entry stays in the field, to be validated again";
  EXPECT_EQ(bench.view.keyboardFocus, focus + 1);
  EXPECT_TRUE(bench.view.drawn.empty());
  EXPECT_TRUE(bench.engine->dataSaved());
}

TEST_F(Keyboard, PointsGoToTheGridWithFiveDigitsAndNotToTheJournal) {
  for (const char* typed : {"3,14159265", "4", "5"}) ASSERT_TRUE(bench.engine->enterAbscissa(typed));
  EXPECT_EQ(bench.store->NbrePoints, 3);
  EXPECT_EQ(bench.view.cell(0, 2), "3,1416");
  EXPECT_EQ(bench.view.cell(0, 4), "5");
  EXPECT_EQ(bench.view.drawn, (std::vector<indiceVecteur>{0, 1, 2}));
  EXPECT_TRUE(bench.view.isEnabled(MainCommand::FileSaveItem));
  EXPECT_TRUE(bench.view.isEnabled(MainCommand::ResetBtn));
  EXPECT_EQ(bench.engine->pointsJournalled(), 0);
  EXPECT_FALSE(std::filesystem::exists(bench.journalPath));
}

TEST(KeyboardRange, InitAttenteKeepsTheTypedRangeOfTheAbscissa) {
  EngineBench bench;
  Tappareil& pH = bench.pHMeter(1);
  bench.store->mondeX.SetMinMax(-5, 20);
  bench.bind({&pH}, maClavier);
  EXPECT_EQ(bench.store->mondeX.mini, -5);
  EXPECT_EQ(bench.store->mondeX.maxi, 20);
  bench.engine->setMode({maIncrement, bench.engine->mode().CodeBeep});
  bench.engine->prepare();
  EXPECT_EQ(bench.store->mondeX.mini, 0) << "the other modes start at 0";
}

TEST_F(Keyboard, TheStoreFullEndsTheRun) {
  bench.store->NbrePoints = SampleStore::maxPoints - 1;
  EXPECT_TRUE(bench.engine->enterAbscissa("1"));
  EXPECT_EQ(bench.store->NbrePoints, SampleStore::maxPoints);
  EXPECT_EQ(bench.engine->state(), eaTerminee);
  EXPECT_TRUE(bench.engine->enterAbscissa("2"));
  EXPECT_EQ(bench.store->NbrePoints, SampleStore::maxPoints) << "nothing written past the store";
}

}  // namespace
}  // namespace acq::testing
