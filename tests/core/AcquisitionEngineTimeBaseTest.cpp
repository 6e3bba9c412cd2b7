// The time base of a time scan: the period spin edit, the adjustment of
// duration and period, the duration field and the doubling of the duration
// during a run, which halves the store and the grid.
#include "EngineBench.h"
#include "platform/FormatSettings.h"

#include <gtest/gtest.h>

#include <utility>

#include <ostream>
#include <string>

namespace acq::testing {
namespace {

// Every test here starts with one pH meter bound on COM1 that answers "7.5\r" 50 ms after each
// request, so the engine has a live channel before any time base is set.
class TimeBase : public ::testing::Test {
 protected:
  TimeBase() {
    Tappareil& pH = bench.pHMeter(1);
    bench.ports.port(1).answerAfter(50, [](const ByteString&) { return ByteString("7.5\r"); });
    bench.bind({&pH});
  }
  // Declared before `bench`, so the format settings are in force while the bench is built and are
  // restored only after it is destroyed; the time format is what the duration field text is
  // checked against.
  ScopedFormatSettings format{FormatSettings{'.', "hh:nn:ss", "dd/MM/yyyy"}};
  EngineBench bench;
};

// Times are in seconds: `duree` is the duration, `valeur` the period typed in the spin edit,
// `deltatMin` the smallest allowed period; `deltat` and `nombre` are the expected period and
// point-count text.
struct PeriodCase {
  const char* name;
  int duree;
  int valeur;
  int deltatMin;
  int deltat;
  const char* nombre;
};

void PrintTo(const PeriodCase& c, std::ostream* os) { *os << c.name; }

class PeriodSpinEdit : public TimeBase, public ::testing::WithParamInterface<PeriodCase> {};

// `setTimeBase` replaces the whole triple (period ms, duration s, minimum period ms), so each call
// reads the current values back to change one field.
TEST_P(PeriodSpinEdit, KeepsTheNumberOfPointsWithin8AndTheStore) {
  const PeriodCase& c = GetParam();
  bench.engine->setTimeBase({bench.engine->timeBase().DeltatMs, c.duree, bench.engine->timeBase().DeltatMinMs});
  bench.engine->setTimeBase({bench.engine->timeBase().DeltatMs, bench.engine->timeBase().DureeMesure, c.deltatMin * 1000});
  bench.engine->setPeriodMs(1000 * c.valeur);
  EXPECT_EQ(bench.engine->timeBase().DeltatMs, c.deltat * 1000);
  EXPECT_EQ(bench.engine->timeBase().DureeMesure, c.duree);
  EXPECT_EQ(bench.view.pointCount, c.nombre);
  EXPECT_EQ(bench.view.periodMs, c.deltat * 1000);
}

// "FewPointsShortenThePeriod": 120 s at 60 s gives 2 points, so 15 s is kept (120 / 15 = 8);
// "PastTheStoreALongerPeriod": 5000000 s needs 5 s to fit 1000000 points;
// "BelowTheMinimumIsRaised": 1 s becomes 3 s, 120 / 3 = 40.
INSTANTIATE_TEST_SUITE_P(Cases, PeriodSpinEdit,
                         ::testing::Values(PeriodCase{"ThousandsOfPointsKeepThePeriod", 5000, 1, 1, 1, "N=5000"},
                                           PeriodCase{"PastTheStoreALongerPeriod", 5000000, 1, 1, 5, "N=1000000"},
                                           PeriodCase{"ShortTypedDurationKeepsOneSecond", 4, 1, 1, 1, "N=4"},
                                           PeriodCase{"FewPointsShortenThePeriod", 120, 60, 1, 15, "N=8"},
                                           PeriodCase{"Plain", 120, 2, 1, 2, "N=60"},
                                           PeriodCase{"BelowTheMinimumIsRaised", 120, 1, 3, 3, "N=40"}),
                         [](const auto& info) { return std::string(info.param.name); });

// All in seconds; `texte` is the duration field's expected text after adjustment.
struct AdjustCase {
  const char* name;
  int duree, deltat, deltatMin;
  int newDuree, newDeltat;
  const char* texte;
};

void PrintTo(const AdjustCase& c, std::ostream* os) { *os << c.name; }

class Adjustment : public TimeBase, public ::testing::WithParamInterface<AdjustCase> {};

// The last check shows the x axis maximum follows the adjusted duration.
TEST_P(Adjustment, RoundsTheDurationAndBringsThePointsWithin8AndTheStore) {
  const AdjustCase& c = GetParam();
  bench.engine->setTimeBase({bench.engine->timeBase().DeltatMs, c.duree, bench.engine->timeBase().DeltatMinMs});
  bench.engine->setTimeBase({c.deltat * 1000, bench.engine->timeBase().DureeMesure, bench.engine->timeBase().DeltatMinMs});
  bench.engine->setTimeBase({bench.engine->timeBase().DeltatMs, bench.engine->timeBase().DureeMesure, c.deltatMin * 1000});
  bench.engine->adjustTimeBase();
  EXPECT_EQ(bench.engine->timeBase().DureeMesure, c.newDuree);
  EXPECT_EQ(bench.engine->timeBase().DeltatMs, c.newDeltat * 1000);
  EXPECT_EQ(bench.view.duration, c.texte);
  EXPECT_EQ(bench.store->mondeX.maxi, c.newDuree);
}

// "TooFewPointsShortenThePeriod": 30 s at 10 s gives 3 points, so 3 s gives 10; at a 5 s minimum
// 20 s is lengthened to 40 s for 8 points; the longest case is 1048576 periods of 60 s, shown as
// 17476 h 16 min.
INSTANTIATE_TEST_SUITE_P(
    Cases, Adjustment,
    ::testing::Values(AdjustCase{"ThousandsOfPointsKeepThePeriod", 5000, 1, 1, 5400, 1, "01:30:00"},
                      AdjustCase{"MorePointsThanTheStoreLengthenThePeriod", 1101600, 1, 1, 1101600, 2, "306:00:00"},
                      AdjustCase{"TooFewPointsShortenThePeriod", 30, 10, 1, 30, 3, "00:00:30"},
                      AdjustCase{"TooFewPointsAtTheMinimumLengthenTheDuration", 20, 5, 5, 40, 5, "00:00:40"},
                      AdjustCase{"LongestScanIsShownPast24Hours", 70000000, 60, 1, 62914560, 60, "17476:16:00"}),
    [](const auto& info) { return std::string(info.param.name); });

// Spaces around the text are ignored, and two fields read as hours and minutes: "1:30" is 5400 s.
TEST_F(TimeBase, DurationTypedAsATimeIsTakenAsItIs) {
  EXPECT_TRUE(bench.engine->enterDuration(" 00:05:00 "));
  EXPECT_EQ(bench.engine->timeBase().DureeMesure, 300);
  EXPECT_EQ(bench.view.duration, "00:05:00");
  EXPECT_EQ(bench.view.pointCount, "N=300");
  EXPECT_TRUE(bench.engine->enterDuration("0:00:04"));
  EXPECT_EQ(bench.engine->timeBase().DureeMesure, 4) << "a typed duration is not adjusted";
  EXPECT_TRUE(bench.engine->enterDuration("1:30"));
  EXPECT_EQ(bench.engine->timeBase().DureeMesure, 5400);
}

// The message count is kept to check that neither entry adds a message to the view.
TEST_F(TimeBase, DurationTypedWithUnitsIsTakenAsItIs) {
  const std::size_t messages = bench.view.messages.size();
  EXPECT_TRUE(bench.engine->enterDuration("5 mn"));
  EXPECT_EQ(bench.engine->timeBase().DureeMesure, 300);
  EXPECT_EQ(bench.view.duration, "00:05:00");
  EXPECT_EQ(bench.view.pointCount, "N=300");
  EXPECT_TRUE(bench.engine->enterDuration("1 h 30"));
  EXPECT_EQ(bench.engine->timeBase().DureeMesure, 5400);
  EXPECT_EQ(bench.view.messages.size(), messages) << "nothing refused";
}

// Each refused text returns a false outcome carrying the message, adds one message to the view
// (four texts, four messages) and leaves the duration at 120 s.
TEST_F(TimeBase, UnreadableDurationIsRefusedAndTheDurationKept) {
  bench.engine->setTimeBase({bench.engine->timeBase().DeltatMs, 120, bench.engine->timeBase().DeltatMinMs});
  for (const char* texte : {"5 jours", "", "12:61:00", "1:2:3:4"}) {
    const Outcome r = bench.engine->enterDuration(texte);
    EXPECT_FALSE(r) << texte;
    EXPECT_EQ(r.message, "'" + Text(texte) + "' n'est pas une heure correcte");
    EXPECT_EQ(bench.engine->timeBase().DureeMesure, 120) << texte;
  }
  EXPECT_EQ(bench.view.messages.size(), 4u);
}

// Hours are not wrapped at a day: 34 h 8 min is 34 × 3600 + 8 × 60 = 122880 s.
TEST_F(TimeBase, DurationsOfADayOrMoreReadBackAsTheFieldShowsThem) {
  for (auto [texte, secondes] : {std::pair{"24:00:00", 86400}, std::pair{"34:08:00", 122880}}) {
    EXPECT_TRUE(bench.engine->enterDuration(texte)) << texte;
    EXPECT_EQ(bench.engine->timeBase().DureeMesure, secondes) << texte;
  }
}

// The first list holds keys the field must accept, the second keys it must refuse; each failure
// prints the key's code.
TEST_F(TimeBase, DurationFieldAcceptsOnlyItsKeys) {
  for (char32_t key : {U'0', U'9', U' ', U'%', U'\'', U'.', U'i', U'm', U'n', U's', U'µ', char32_t{8}, char32_t{12},
                       U':', U'h', U','})
    EXPECT_TRUE(AcquisitionEngine::durationKeyAccepts(key)) << static_cast<int>(key);
  for (char32_t key : {U'a', U'-', U'é', char32_t{13}})
    EXPECT_FALSE(AcquisitionEngine::durationKeyAccepts(key)) << static_cast<int>(key);
}

// Outside a run the polling timer keeps its 1 s waiting interval; once started it follows the
// period, and a later change applies at once.
TEST_F(TimeBase, PollingIntervalFollowsThePeriodOnlyDuringARun) {
  bench.engine->setPeriodMs(5000);
  EXPECT_EQ(bench.engine->pollingTimer().interval(), 1000);
  bench.engine->start();
  EXPECT_EQ(bench.engine->pollingTimer().interval(), 5000);
  bench.engine->setPeriodMs(10000);
  EXPECT_EQ(bench.engine->pollingTimer().interval(), 10000);
}

// A 2048-point store fills after 2048 s at 1 s; waiting for 1025 points puts the last abscissa at
// 1024 before the doubling.
TEST_F(TimeBase, DoublingTheDurationDuringARunHalvesTheStoreAndTheGrid) {
  *bench.store = SampleStore(2048);  // full after 2048 points rather than a million
  bench.bind({bench.devices.front().get()});
  bench.engine->setTimeBase({1000, 2048, bench.engine->timeBase().DeltatMinMs});
  bench.engine->showTimeBase();
  bench.loop.runFor(1100);
  bench.engine->start();
  ASSERT_TRUE(bench.loop.runUntil([&] { return bench.store->NbrePoints == 1025; }, 2'000'000));
  ASSERT_EQ(bench.store->mondeX.valeur[1024], 1024);

  // Doubling gives 4096 s at 2 s, still 2048 points; the store keeps the points at even abscissas,
  // so point j now sits at 2j.
  bench.engine->lengthenDuration();
  EXPECT_EQ(bench.engine->timeBase().DureeMesure, 4096);
  EXPECT_EQ(bench.engine->timeBase().DeltatMs, 2000);
  EXPECT_EQ(bench.view.pointCount, "N=2048");
  EXPECT_EQ(bench.engine->pollingTimer().interval(), 2000);
  const SampleStore& store = *bench.store;
  ASSERT_EQ(store.NbrePoints, 512);
  // Grid rows are point index + 2, the first two rows holding the headers.
  for (int j : {0, 1, 300, 511}) {
    EXPECT_EQ(store.mondeX.valeur[j], 2.0 * j) << j;
    EXPECT_EQ(bench.view.cell(0, j + 2), std::to_string(2 * j)) << j;
    EXPECT_EQ(bench.view.cell(1, j + 2), "7.5") << j;
  }
  // Row 514 is point 512 and row 1026 point 1024, both past the 512 kept points.
  EXPECT_EQ(bench.view.cell(0, 514), "") << "rows past the kept points are emptied";
  EXPECT_EQ(bench.view.cell(1, 1026), "");

  // After 2100 ms one more point comes, at 2 × 513 = 1026 s.
  bench.loop.runFor(2100);  // the timer restarted with the new period
  EXPECT_EQ(store.NbrePoints, 513);
  EXPECT_EQ(store.mondeX.valeur[512], 1026) << "the run goes on at the new period";
}

}  // namespace
}  // namespace acq::testing
