// The simulated motor burette: its answer to each command the program sends,
// deliveries at 10 mL/min, the fill, the capacity, the lines read from a
// stream of bytes; the pH meter's values that follow the volume it delivered;
// and the command line that asks for it.
#include "SimBurette.h"
#include "SimOptions.h"
#include "ValueSource.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <ostream>
#include <vector>

namespace acq {
namespace {

// ---- One command, one reply -------------------------------------------------------

struct CommandCase {
  const char* name;
  ByteString line;   // as received, line end included
  ByteString reply;  // line end included
};

void PrintTo(const CommandCase& c, std::ostream* os) { *os << c.name; }

class SimBuretteCommandTest : public testing::TestWithParam<CommandCase> {};

// A fresh burette for every case, so each reply is the one a new burette gives at time 0, with
// nothing delivered and no fill running.
TEST_P(SimBuretteCommandTest, AnswersANewBurette) {
  SimBurette burette;
  EXPECT_EQ(burette.receive(GetParam().line, 0), GetParam().reply);
}

// The accepted lines come first, then the refusals. The address must be 01, except AA01, which
// needs 99. GDM is taken only as 10,0. A DA volume needs an integer part, a dot and exactly two
// decimals, with nothing around it. Lower case is refused. Every refused line still gets an ERROR
// reply, never silence.
INSTANTIATE_TEST_SUITE_P(
    Commands, SimBuretteCommandTest,
    testing::Values(CommandCase{"identification", "01RH\r\n", "TITRONIC basic V1.00\r\n"},
                    CommandCase{"capacity", "01RA\r\n", "RA:20\r\n"},
                    CommandCase{"broadcast_address", "99AA01\r\n", "99Y\r\n"},
                    CommandCase{"speed", "01GDM10,0\r\n", "01Y\r\n"}, CommandCase{"mode", "01MO2\r\n", "01Y\r\n"},
                    CommandCase{"fill", "01BF\r\n", "01Y\r\n"}, CommandCase{"after_fill", "01BN\r\n", "01Y\r\n"},
                    CommandCase{"ready", "01RS\r\n", "READY\r\n"}, CommandCase{"volume", "01VO\r\n", "V=0.000\r\n"},
                    CommandCase{"deliver", "01DA0.50\r\n", "01Y\r\n"},
                    CommandCase{"deliver_two_digits", "01DA12.00\r\n", "01Y\r\n"},
                    CommandCase{"unknown", "01XX\r\n", "ERROR\r\n"}, CommandCase{"empty", "\r\n", "ERROR\r\n"},
                    CommandCase{"lower_case", "01rh\r\n", "ERROR\r\n"},
                    CommandCase{"no_address", "RH\r\n", "ERROR\r\n"},
                    CommandCase{"other_address", "02RH\r\n", "ERROR\r\n"},
                    CommandCase{"broadcast_needs_99", "01AA01\r\n", "ERROR\r\n"},
                    CommandCase{"99_only_for_AA01", "99RH\r\n", "ERROR\r\n"},
                    CommandCase{"speed_other", "01GDM20,0\r\n", "ERROR\r\n"},
                    CommandCase{"deliver_no_volume", "01DA\r\n", "ERROR\r\n"},
                    CommandCase{"deliver_one_decimal", "01DA0.5\r\n", "ERROR\r\n"},
                    CommandCase{"deliver_three_decimals", "01DA0.500\r\n", "ERROR\r\n"},
                    CommandCase{"deliver_comma", "01DA0,50\r\n", "ERROR\r\n"},
                    CommandCase{"deliver_no_integer_part", "01DA.50\r\n", "ERROR\r\n"},
                    CommandCase{"deliver_negative", "01DA-0.50\r\n", "ERROR\r\n"},
                    CommandCase{"deliver_trailing_text", "01DA0.50x\r\n", "ERROR\r\n"},
                    CommandCase{"deliver_blank", "01DA 0.50\r\n", "ERROR\r\n"}),
    [](const testing::TestParamInfo<CommandCase>& info) { return std::string(info.param.name); });

TEST(SimBuretteTest, UniversalModelAndCapacityAreReported) {
  // Designated initialisers: fields not named keep their defaults. The universal flag changes only
  // the model name in the RH reply here.
  SimBurette universal({.capacityMl = 50, .fillMs = 2000, .universal = true});
  EXPECT_EQ(universal.receive("01RH\r\n", 0), "TITRONIC universal V1.00\r\n");
  EXPECT_EQ(universal.receive("01RA\r\n", 0), "RA:50\r\n");
  // The capacity is always two characters.
  SimBurette small({.capacityMl = 5});
  EXPECT_EQ(small.receive("01RA\r\n", 0), "RA:05\r\n");
}

// ---- Sequences in running time -------------------------------------------------------

struct Step {
  // The running time handed to receive, not a wait. Within a script it never goes back, and steps
  // with the same time are sent in their listed order.
  std::int64_t ms;
  ByteString command;  // without address and line end
  ByteString reply;    // without line end
};

struct ScriptCase {
  const char* name;
  std::vector<Step> steps;
};

void PrintTo(const ScriptCase& c, std::ostream* os) { *os << c.name; }

class SimBuretteScriptTest : public testing::TestWithParam<ScriptCase> {};

// One burette for the whole script, so deliveries and fills carry over from step to step. The
// trace names the failing step.
TEST_P(SimBuretteScriptTest, RepliesFollowTheRunningTime) {
  SimBurette burette;
  for (const Step& step : GetParam().steps) {
    SCOPED_TRACE(testing::Message() << step.command << " at " << step.ms << " ms");
    EXPECT_EQ(burette.receive("01" + step.command + "\r\n", step.ms), step.reply + "\r\n");
  }
}

// At 10 mL/min a burette delivers 1/6 mL a second. DA0.50 at 1000 ms shows 0.250 at 2500 ms and
// 0.500 at 4000 ms. Raising the target to 2.00 at 3000 ms ends the delivery at 12000 ms, 2 mL
// after the start. Asking for 25 mL stops at 20 mL, and a later DA is acknowledged but changes
// nothing. During a fill, DA answers ERROR until 8000 ms.
INSTANTIATE_TEST_SUITE_P(
    Scripts, SimBuretteScriptTest,
    testing::Values(
        // 10 mL/min: 0.5 mL take 3 s, then the volume stays.
        ScriptCase{"delivery_at_10_mL_per_minute",
                   {{1000, "DA0.50", "01Y"},
                    {1000, "VO", "V=0.000"},
                    {2500, "VO", "V=0.250"},
                    {2500, "RS", "BUSY"},
                    {4000, "VO", "V=0.500"},
                    {4000, "RS", "READY"},
                    {60000, "VO", "V=0.500"}}},
        // A second delivery while the first runs adds to its target.
        ScriptCase{"delivery_added_while_running",
                   {{0, "DA1.00", "01Y"},
                    {3000, "VO", "V=0.500"},
                    {3000, "DA1.00", "01Y"},
                    {9000, "VO", "V=1.500"},
                    {12000, "VO", "V=2.000"},
                    {20000, "VO", "V=2.000"}}},
        // A fill brings the burette back to 0 mL and keeps it busy 2 s;
        // it cannot deliver meanwhile.
        ScriptCase{"fill",
                   {{0, "DA1.00", "01Y"},
                    {6000, "VO", "V=1.000"},
                    {6000, "BF", "01Y"},
                    {6000, "VO", "V=0.000"},
                    {7000, "DA0.10", "ERROR"},
                    {7999, "RS", "BUSY"},
                    {8000, "RS", "READY"},
                    {8000, "BN", "01Y"},
                    {8000, "DA0.10", "01Y"},
                    {8600, "VO", "V=0.100"}}},
        // A fill stops a delivery on its way.
        ScriptCase{"fill_during_delivery",
                   {{0, "DA1.00", "01Y"}, {3000, "BF", "01Y"}, {6000, "VO", "V=0.000"}, {6000, "RS", "READY"}}},
        // Never more than the capacity (20 mL, reached after 2 min).
        ScriptCase{"capacity",
                   {{0, "DA15.00", "01Y"},
                    {0, "DA10.00", "01Y"},
                    {60000, "VO", "V=10.000"},
                    {120000, "VO", "V=20.000"},
                    {300000, "VO", "V=20.000"},
                    {300000, "RS", "READY"},
                    {300000, "DA1.00", "01Y"},
                    {400000, "VO", "V=20.000"}}}),
    [](const testing::TestParamInfo<ScriptCase>& info) { return std::string(info.param.name); });

// ---- Lines from a stream ----------------------------------------------------------------

TEST(SimBuretteTest, AnswersEachCompleteLineAndKeepsTheRest) {
  SimBurette burette;
  // A line without its end is kept and answered by nothing yet.
  EXPECT_EQ(burette.receive("01R", 0), "");
  EXPECT_EQ(burette.receive("H\r", 0), "");
  // The "\n" completes the kept "01RH\r". One call can answer several lines, with the replies
  // joined in order, while the trailing "01R" waits for the next call.
  EXPECT_EQ(burette.receive("\n01VO\r\n01R", 0), "TITRONIC basic V1.00\r\nV=0.000\r\n");
  EXPECT_EQ(burette.receive("A\r\n", 0), "RA:20\r\n");
  // A line end that is only CR or only LF is part of the line.
  EXPECT_EQ(burette.receive("01RS\n01VO\r\n", 0), "ERROR\r\n");
}

TEST(SimBuretteTest, OverlongLineIsDroppedWithAnError) {
  SimBurette burette;
  // More bytes than the limit with no line end give an ERROR and are thrown away. Without that,
  // the next line would be read with the junk in front of it.
  EXPECT_EQ(burette.receive(ByteString(SimBurette::kMaxLineBytes + 1, 'x'), 0), "ERROR\r\n");
  EXPECT_EQ(burette.receive("01RS\r\n", 0), "READY\r\n");
}

TEST(SimBuretteTest, PartialLineIsForgottenWhenThePortCloses) {
  SimBurette burette;
  // The incomplete "01DA5" is held, and no delivery starts yet.
  EXPECT_EQ(burette.receive("01DA5", 0), "");
  // The held bytes are dropped. Otherwise "01VO" would be appended to "01DA5" and read as a single
  // line.
  burette.dropPartialLine();
  EXPECT_EQ(burette.receive("01VO\r\n", 0), "V=0.000\r\n");
}

// ---- The pH meter that follows the burette -----------------------------------------------

// 10 mL of hydrochloric acid at 0.1 mol/L titrated by sodium hydroxide at
// 0.1 mol/L: equivalence at 10 mL.
struct PhCase {
  const char* name;
  // Volume of the titrant added so far, in mL.
  double volumeMl;
  double ph;
};

void PrintTo(const PhCase& c, std::ostream* os) { *os << c.name; }

class BuretteTitrationTest : public testing::TestWithParam<PhCase> {};

// The lambda reads volume through a reference, so the source takes its volume from the callable at
// each next call.
TEST_P(BuretteTitrationTest, PhFromTheChargeBalance) {
  double volume = GetParam().volumeMl;
  ValueSource source;
  ASSERT_TRUE(ValueSource::parse("burette:0.1:10:0.1", source, [&volume] { return volume; }));
  EXPECT_NEAR(source.next(0), GetParam().ph, 0.001);
}

// Half way, 5 mL of base leaves 0.0005 mol of acid in 15 mL, that is 0.0333 mol/L and pH 1.477. At
// 20 mL the same excess is base in 30 mL, so pOH is 1.477 and pH 12.523.
INSTANTIATE_TEST_SUITE_P(Volumes, BuretteTitrationTest,
                         testing::Values(PhCase{"start", 0, 1.0}, PhCase{"half_way", 5, 1.477},
                                         PhCase{"just_before", 9.99, 4.301}, PhCase{"equivalence", 10, 7.0},
                                         PhCase{"just_after", 10.01, 9.699}, PhCase{"twice", 20, 12.523}),
                         [](const testing::TestParamInfo<PhCase>& info) { return std::string(info.param.name); });

// 2000 steps of 0.01 mL up to 20 mL, crossing the steep jump at 10 mL. The pH must rise at every
// step and stay below 14 there.
TEST(BuretteTitrationTest, PhRisesWithEveryDropAndStaysFinite) {
  double volume = 0;
  ValueSource source;
  ASSERT_TRUE(ValueSource::parse("burette:0.1:10:0.1", source, [&volume] { return volume; }));
  double previous = source.next(0);
  for (int step = 1; step <= 2000; ++step) {
    volume = step * 0.01;
    const double ph = source.next(0);
    ASSERT_GT(ph, previous) << "at " << volume << " mL";
    ASSERT_LT(ph, 14.0) << "at " << volume << " mL";
    previous = ph;
  }
}

TEST(BuretteTitrationTest, FollowsTheVolumeTheBuretteDelivered) {
  SimBurette burette;
  std::int64_t now = 0;
  ValueSource source;
  // The volume comes from the burette at the time now, so the pH follows the delivery as it runs.
  // It starts at 1.0 with nothing delivered.
  ASSERT_TRUE(ValueSource::parse("burette:0.1:10:0.1", source, [&] { return burette.volumeAt(now); }));
  EXPECT_NEAR(source.next(0), 1.0, 0.001);
  ASSERT_EQ(burette.receive("01DA15.00\r\n", now), "01Y\r\n");
  now = 60000;  // 10 mL delivered
  EXPECT_NEAR(source.next(0), 7.0, 0.001);
  now = 90000;  // 15 mL
  // At 15 mL the excess base is 0.0005 mol in 25 mL, 0.02 mol/L, so pOH is 1.699 and pH 12.301.
  EXPECT_GT(source.next(0), 12.0);
}

TEST(BuretteTitrationTest, DescriptionsAreChecked) {
  const auto volume = [] { return 0.0; };
  // The cases cover a missing field, an extra field, a zero first or second field, a negative
  // third and a field that is not a number.
  for (const char* description : {"burette:0.1:10", "burette:0.1:10:0.1:1", "burette:0:10:0.1", "burette:0.1:0:0.1",
                                  "burette:0.1:10:-0.1", "burette:0.1:10:x"}) {
    ValueSource source = ValueSource::constant(-99);
    EXPECT_FALSE(ValueSource::parse(description, source, volume)) << description;
    // A refused description leaves the source as it was, still giving -99.
    EXPECT_EQ(source.next(0), -99) << description;
  }
  ValueSource source;
  // With no volume callable, a burette description fails, and its message names the --burette
  // option.
  const Outcome without = ValueSource::parse("burette:0.1:10:0.1", source);
  EXPECT_FALSE(without);
  EXPECT_NE(without.message.find("--burette"), Text::npos) << without.message;
}

// ---- Command line ------------------------------------------------------------------------

TEST(SimBuretteOptionsTest, LinkAndComAfterBuretteApplyToIt) {
  SimOptions options;
  // --link, --capacity, --fill-time and --universal after --burette set the burette. --com and
  // --value after the second --device apply to device B, and A gets no link of its own.
  ASSERT_TRUE(parseSimOptions({"--device", "A", "--burette", "--link", "/tmp/b", "--capacity", "50", "--fill-time",
                               "0", "--universal", "--device", "B", "--com", "1", "--value", "burette:0.1:10:0.1"},
                              options));
  ASSERT_TRUE(options.burette.enabled);
  EXPECT_EQ(options.burette.linkPath, "/tmp/b");
  EXPECT_EQ(options.burette.settings.capacityMl, 50);
  EXPECT_EQ(options.burette.settings.fillMs, 0);
  EXPECT_TRUE(options.burette.settings.universal);
  // The burette was given after one device, so its position is 1.
  EXPECT_EQ(options.burette.position, 1U);
  ASSERT_EQ(options.devices.size(), 2U);
  EXPECT_TRUE(options.devices[0].linkPath.empty());
  EXPECT_EQ(options.devices[1].values, "burette:0.1:10:0.1");
  // COM1 was asked for; the others take the lowest free numbers in the order given.
  EXPECT_EQ(options.devices[1].label, 1);
  EXPECT_EQ(options.devices[0].label, 2);
  EXPECT_EQ(options.burette.label, 3);
}

TEST(SimBuretteOptionsTest, BuretteAloneWithItsDefaults) {
  SimOptions options;
  // The burette needs no device. Unset, its capacity is 20 mL, its fill takes 2000 ms and it
  // reports itself as basic.
  ASSERT_TRUE(parseSimOptions({"--burette", "--com", "4"}, options));
  EXPECT_TRUE(options.devices.empty());
  EXPECT_EQ(options.burette.label, 4);
  EXPECT_EQ(options.burette.settings.capacityMl, 20);
  EXPECT_EQ(options.burette.settings.fillMs, 2000);
  EXPECT_FALSE(options.burette.settings.universal);
}

TEST(SimBuretteOptionsTest, MalformedBuretteOptionsAreRefused) {
  // The refusals are: --burette given twice, a capacity of 0, 100 or 20.5, a negative fill time,
  // COM 51, and --value or --period on the burette. Burette settings or a burette value on a plain
  // device are refused, and so is a --value before any --device.
  for (const std::vector<Text>& args : std::vector<std::vector<Text>>{
           {"--burette", "--burette"},
           {"--burette", "--capacity", "0"},
           {"--burette", "--capacity", "100"},
           {"--burette", "--capacity", "20.5"},
           {"--burette", "--fill-time", "-1"},
           {"--burette", "--com", "51"},
           {"--burette", "--value", "constant:1"},
           {"--burette", "--period", "100"},
           {"--device", "A", "--capacity", "20"},
           {"--device", "A", "--universal"},
           {"--device", "A", "--value", "burette:0.1:10:0.1"},
           {"--value", "burette:0.1:10:0.1", "--device", "A"}}) {
    SimOptions options;
    // A fresh options object per case, so no refusal depends on an earlier case.
    EXPECT_FALSE(parseSimOptions(args, options)) << testing::PrintToString(args);
  }
}

}  // namespace
}  // namespace acq
