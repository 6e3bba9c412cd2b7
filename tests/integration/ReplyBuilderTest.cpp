// Simulated replies read back by the program's reply reader: every serial
// instrument of the built-in catalogue at several values, with both decimal
// separators, alone and as a stream; then instrument-sim's value sources,
// captured replies and command line.
#include "ReplayFile.h"
#include "ReplyBuilder.h"
#include "instruments/ChannelState.h"
#include "instruments/ReplyFraming.h"
#include "SimCatalogue.h"
#include "SimOptions.h"
#include "ValueSource.h"

#include "instruments/ReplyScan.h"
#include "platform/FormatSettings.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cctype>
#include <cmath>
#include <ostream>

namespace acq {
namespace {

// Looks an instrument up by name. If it is missing, the test is marked failed with the error text
// and null is returned, so callers still have to check before using it.
std::unique_ptr<Tappareil> catalogueDevice(const Text& name) {
  Text error;
  auto device = findDevice({}, name, error);
  EXPECT_NE(device, nullptr) << error;
  return device;
}

// What the acquisition does with the bytes of an instrument before it reads
// them (an instrument that sends on its own keeps its last record only).
void receive(const Tappareil& device, ChannelState& etat, const ByteString& bytes) {
  appendReceived(etat.ChaineLue, bytes, device);
}

// The tolerance is relative: 1e-9 × |sent|, and never less than 1e-9. For example, sent 45000
// allows 4.5e-5, and sent 0.00123 allows 1e-9.
void expectSameValue(double read, double sent, const std::string& reply) {
  EXPECT_NEAR(read, sent, 1e-9 * std::max(1.0, std::fabs(sent))) << "reply: " << testing::PrintToString(reply);
}

// ---- Every serial instrument of the catalogue ----------------------------------

// An instrument of the catalogue, read and parsed with each decimal separator.
struct DeviceCase {
  // Only the name is kept, so each run and each separator looks the instrument up afresh.
  Text name;
};

void PrintTo(const DeviceCase& c, std::ostream* os) { *os << c.name; }

// With `onlySendingOnTheirOwn`, only instruments with `EnvoiDirect` set are kept; without it,
// every serial instrument of the catalogue is kept.
std::vector<DeviceCase> devices(bool onlySendingOnTheirOwn) {
  std::vector<DeviceCase> cases;
  for (const auto& device : serialDevices({}))
    if (device->EnvoiDirect || !onlySendingOnTheirOwn) cases.push_back({device->NomAppareil});
  return cases;
}

constexpr char kSeparators[] = {'.', ','};

// Test names may hold only letters, digits and '_'. Other characters become '_', and the index
// prefix keeps names apart: "A 1 (pH)" at index 4 becomes "4_A_1__pH_".
std::string caseName(const testing::TestParamInfo<DeviceCase>& info) {
  std::string name = std::to_string(info.index) + "_";
  for (const char c : info.param.name) name += std::isalnum(static_cast<unsigned char>(c)) ? c : '_';
  return name;
}

class CatalogueReplyTest : public testing::TestWithParam<DeviceCase> {};

TEST_P(CatalogueReplyTest, ReplyReadsBackAsTheValueSent) {
  for (const char separator : kSeparators) {
    SCOPED_TRACE(testing::Message() << "decimal separator " << separator);
    // The separator holds for this pass of the loop. The instrument is looked up inside the loop
    // so that it is built under that setting.
    ScopedFormatSettings format(separator);
    auto device = catalogueDevice(GetParam().name);
    ASSERT_NE(device, nullptr);
    const ReplyBuilder builder(*device);
    for (const double fraction : {0.1, 0.5, 0.93}) {
      // Values at 10 %, 50 % and 93 % of the instrument's range from `ValMini` to `ValMaxi`.
      const double value = device->ValMini + (device->ValMaxi - device->ValMini) * fraction;
      const BuiltReply reply = builder.build(value);
      ASSERT_TRUE(reply.outcome) << reply.outcome.message;
      // The built value can be rounded to the instrument's digits, within 1 %. The read-back is
      // compared with `reply.value`, not with the value asked for.
      EXPECT_NEAR(reply.value, value, 0.01 * std::fabs(value) + 1e-12);
      ChannelState etat;
      receive(*device, etat, reply.bytes);
      // Parses what was received with the same separator; the result is left in `ValeurCourante`.
      etat.readReceived(*device, separator);
      expectSameValue(etat.ValeurCourante, reply.value, reply.bytes);
    }
  }
}

INSTANTIATE_TEST_SUITE_P(Catalogue, CatalogueReplyTest, testing::ValuesIn(devices(false)), caseName);

// Instruments that send on their own: each message is added to what is left
// of the previous ones.
class CatalogueStreamTest : public testing::TestWithParam<DeviceCase> {};

TEST_P(CatalogueStreamTest, MessagesInARowReadBackOneAfterTheOther) {
  for (const char separator : kSeparators) {
    SCOPED_TRACE(testing::Message() << "decimal separator " << separator);
    ScopedFormatSettings format(separator);
    auto device = catalogueDevice(GetParam().name);
    ASSERT_NE(device, nullptr);
    const ReplyBuilder builder(*device);
    // One state for all three messages, so what is left of each one stays there when the next
    // arrives and must not spoil its reading.
    ChannelState etat;
    for (const double fraction : {0.2, 0.3, 0.8}) {
      const BuiltReply reply = builder.build(device->ValMini + (device->ValMaxi - device->ValMini) * fraction);
      ASSERT_TRUE(reply.outcome) << reply.outcome.message;
      receive(*device, etat, reply.bytes);
      etat.readReceived(*device, separator);
      expectSameValue(etat.ValeurCourante, reply.value, reply.bytes);
    }
  }
}

INSTANTIATE_TEST_SUITE_P(Catalogue, CatalogueStreamTest, testing::ValuesIn(devices(true)), caseName);

// ---- Layouts worth seeing ---------------------------------------------------------

struct LayoutCase {
  const char* name;
  Text device;
  double value;
  ByteString reply;
};

void PrintTo(const LayoutCase& c, std::ostream* os) { *os << c.name; }

class ReplyLayoutTest : public testing::TestWithParam<LayoutCase> {};

TEST_P(ReplyLayoutTest, LaysTheValueOutAsTheDefinitionReadsIt) {
  auto device = catalogueDevice(GetParam().device);
  ASSERT_NE(device, nullptr);
  const BuiltReply reply = ReplyBuilder(*device).build(GetParam().value);
  ASSERT_TRUE(reply.outcome) << reply.outcome.message;
  // The bytes must match exactly, padding and line ends included.
  EXPECT_EQ(reply.bytes, GetParam().reply);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, ReplyLayoutTest,
    testing::Values(
        // Fixed format: the number at DebutNombre 3 of a 9-byte record.
        LayoutCase{"fixed_record", "CECIL 1000 (A)", 0.523, ByteString("  0.5230\r")},
        // Seven bytes before the marker "S/cm": the number and the prefix m.
        LayoutCase{"before_marker_with_prefix", "CONSORT C3010 auto (mS)", 0.00123, "1.230 mS/cm\r\n"},
        // The number after the marker "pH=", DebutNombre 4.
        LayoutCase{"after_marker", "CRISON 2002 (pH)", 7.02, "pH= 7.02\r\n"},
        // Verification text "pH" at position 2 after the number.
        LayoutCase{"verification_text", "Heito/Chauvin Arnoux P310 (pH)", 4.5, "4.50 pH\r\n"},
        // The third number of a 15-line reply.
        LayoutCase{"third_of_fifteen_lines", "Orion Star (pH)", 6.5,
                   "0\r\n0\r\n6.50\r\n__________\r\n__________\r\n__________\r\n__________\r\n"
                   "__________\r\n__________\r\n__________\r\n__________\r\n__________\r\n"
                   "__________\r\n__________\r\n__________\r\n"}),
    [](const testing::TestParamInfo<LayoutCase>& info) { return std::string(info.param.name); });

TEST(ReplyBuilderTest, ValueTooLongForTheRecordFails) {
  auto device = catalogueDevice("CECIL 1000 (A)");
  ASSERT_NE(device, nullptr);
  // 12345678 has too many characters for the 9-byte record with its number starting at position 3.
  EXPECT_FALSE(ReplyBuilder(*device).build(12345678.0).outcome);
  // NaN cannot be laid out as a number at all.
  EXPECT_FALSE(ReplyBuilder(*device).build(std::nan("")).outcome);
}

// A meter that shows a fixed resolution: the decimals asked for win over the
// definition's significant digits (3 for this pH meter), never the reverse.
TEST(ReplyBuilderTest, DecimalsOfAFixedResolution) {
  auto device = catalogueDevice("Hanna pH 30x (pH)");
  ASSERT_NE(device, nullptr);
  const ReplyBuilder builder(*device);
  EXPECT_DOUBLE_EQ(builder.build(12.523).value, 12.5);
  const BuiltReply twoDecimals = builder.build(12.523, 2);
  ASSERT_TRUE(twoDecimals.outcome) << twoDecimals.outcome.message;
  EXPECT_DOUBLE_EQ(twoDecimals.value, 12.52);
  EXPECT_NE(twoDecimals.bytes.find("12.52"), ByteString::npos) << twoDecimals.bytes;
  // One decimal would give 4.6, but the three significant digits give 4.57, which is kept. The
  // more precise of the two wins, as 12.523 gave 12.5 by default and 12.52 with two decimals.
  EXPECT_DOUBLE_EQ(builder.build(4.567, 1).value, 4.57);
  ChannelState etat;
  etat.ChaineLue = twoDecimals.bytes;
  etat.readReceived(*device, '.');
  EXPECT_DOUBLE_EQ(etat.ValeurCourante, 12.52);
}

// ---- Value sources ----------------------------------------------------------------

struct ValueCase {
  const char* name;
  Text description;
  bool valid;
};

void PrintTo(const ValueCase& c, std::ostream* os) { *os << c.name; }

class ValueSourceParseTest : public testing::TestWithParam<ValueCase> {};

TEST_P(ValueSourceParseTest, AcceptsOnlyWellFormedDescriptions) {
  // The source starts as a constant -99, so a failed parse can be seen to leave it unchanged.
  ValueSource source = ValueSource::constant(-99);
  EXPECT_EQ(bool(ValueSource::parse(GetParam().description, source)), GetParam().valid);
  if (!GetParam().valid) {
    // -99 is the value the constant source had before the failed parse.
    EXPECT_EQ(source.next(0), -99) << "a failed parse leaves the source as it was";
  }
}

// A description is a kind followed by numbers separated by colons. A comma decimal is refused
// whatever the format settings, and titration refuses an equivalence volume of 0.
INSTANTIATE_TEST_SUITE_P(
    Cases, ValueSourceParseTest,
    testing::Values(ValueCase{"constant", "constant:7.02", true}, ValueCase{"ramp", "ramp:1:-0.5", true},
                    ValueCase{"noise", "noise:7:0.05", true}, ValueCase{"titration", "titration:3:11:10:0.1", true},
                    ValueCase{"exponent", "constant:1.5e-3", true}, ValueCase{"unknown_kind", "sine:1:2", false},
                    ValueCase{"too_few_numbers", "ramp:1", false}, ValueCase{"too_many", "constant:1:2", false},
                    ValueCase{"comma_decimal", "constant:7,02", false}, ValueCase{"empty", "", false},
                    ValueCase{"no_equivalence_volume", "titration:3:11:0:1", false}),
    [](const testing::TestParamInfo<ValueCase>& info) { return std::string(info.param.name); });

TEST(ValueSourceTest, RampStepsOncePerReply) {
  ValueSource source;
  ASSERT_TRUE(ValueSource::parse("ramp:2:0.25", source));
  // A ramp gives its start on the first reply, whatever the argument, then adds its step on each
  // later reply.
  EXPECT_DOUBLE_EQ(source.next(100), 2.0);
  EXPECT_DOUBLE_EQ(source.next(0), 2.25);
  EXPECT_DOUBLE_EQ(source.next(0), 2.5);
}

TEST(ValueSourceTest, NoiseStaysWithinItsAmplitudeAndFollowsItsSeed) {
  ValueSource first;
  ASSERT_TRUE(ValueSource::parse("noise:7:0.05", first));
  // A copy made before seeding, given the same seed, must produce the same sequence.
  ValueSource second = first;
  first.seed(42);
  second.seed(42);
  bool moved = false;
  const double start = first.next(0);
  EXPECT_EQ(second.next(0), start);
  for (int i = 0; i < 200; ++i) {
    const double v = first.next(0);
    EXPECT_EQ(second.next(0), v);
    // Every value stays within 7 ± 0.05.
    EXPECT_GE(v, 6.95);
    EXPECT_LE(v, 7.05);
    moved = moved || v != start;
  }
  EXPECT_TRUE(moved);
}

TEST(ValueSourceTest, TitrationRisesThroughTheEquivalenceVolume) {
  ValueSource source;
  ASSERT_TRUE(ValueSource::parse("titration:3:11:10:0.5", source));  // equivalence after 20 s
  EXPECT_NEAR(source.next(0), 3.0, 1e-6);
  // At the equivalence time the value is halfway between 3 and 11: (3 + 11) / 2 = 7.
  EXPECT_NEAR(source.next(20), 7.0, 1e-9);
  EXPECT_LT(source.next(19), 7.0);
  EXPECT_GT(source.next(21), 7.0);
  EXPECT_NEAR(source.next(1000), 11.0, 1e-6);
}

// ---- Captured replies ---------------------------------------------------------------

TEST(ReplayFileTest, EscapeNotationGivesOneReplyPerLine) {
  // Escapes such as |CR|, |LF|, |STX| and |ETX| are read in either case. Each line is one reply,
  // and the blank line between them gives none.
  const auto replies = parseReplayContent("pH 7.02|CR||LF|\r\n\r\npH 7.05|cr||LF|\n|STX|12|ETX|");
  ASSERT_EQ(replies.size(), 3U);
  EXPECT_EQ(replies[0], "pH 7.02\r\n");
  EXPECT_EQ(replies[1], "pH 7.05\r\n");
  EXPECT_EQ(replies[2], "\x02" "12\x03");
}

TEST(ReplayFileTest, OtherContentIsOneRawReply) {
  // Without escapes, the whole content is one reply and keeps its line breaks.
  EXPECT_EQ(parseReplayContent("7.02\r\n7.03\r\n"), std::vector<ByteString>{"7.02\r\n7.03\r\n"});
  // A raw control byte means raw bytes, even with something that looks escaped.
  const ByteString raw = "\x02|CR|7.02\x03";
  EXPECT_EQ(parseReplayContent(raw), std::vector<ByteString>{raw});
  // Empty content gives no reply at all.
  EXPECT_TRUE(parseReplayContent("").empty());
}

TEST(ReplayFileTest, MissingFileIsReported) {
  std::vector<ByteString> replies;
  EXPECT_FALSE(readReplayFile("/nonexistent/replies.txt", replies));
}

// ---- Command line -------------------------------------------------------------------

TEST(SimOptionsTest, OptionsBeforeTheFirstDeviceApplyToAll) {
  SimOptions options;
  // Options given before the first --device apply to every device. Those after it apply to that
  // device only, so the byte gap of 300 goes to B alone.
  ASSERT_TRUE(parseSimOptions({"--period", "250", "--value", "constant:1", "--device", "A", "--com", "2",
                               "--device", "B", "--value", "ramp:0:1", "--link", "/tmp/b", "--byte-gap", "300",
                               "--device", "C"},
                              options));
  ASSERT_EQ(options.devices.size(), 3U);
  EXPECT_EQ(options.devices[0].periodMs, 250);
  EXPECT_EQ(options.devices[0].byteGapMs, 0);
  EXPECT_EQ(options.devices[1].byteGapMs, 300);
  EXPECT_EQ(options.devices[2].byteGapMs, 0);
  EXPECT_EQ(options.devices[0].values, "constant:1");
  EXPECT_EQ(options.devices[1].values, "ramp:0:1");
  EXPECT_EQ(options.devices[1].linkPath, "/tmp/b");
  EXPECT_EQ(options.devices[2].values, "constant:1");
  EXPECT_TRUE(options.devices[2].linkPath.empty());
  // COM2 was asked for; the others take the lowest free numbers.
  EXPECT_EQ(options.devices[0].label, 2);
  // COM1 is the lowest number not taken by A's COM2, so it goes to B; C gets COM3.
  EXPECT_EQ(options.devices[1].label, 1);
  EXPECT_EQ(options.devices[2].label, 3);
}

TEST(SimOptionsTest, MalformedCommandLinesAreRefused) {
  // Refused in order: no device at all, a device option before any --device, a period of 0, a
  // negative byte gap, COM51, an unknown option, and --device with no name.
  for (const std::vector<Text>& args : std::vector<std::vector<Text>>{
           {},
           {"--link", "/tmp/a", "--device", "A"},
           {"--device", "A", "--period", "0"},
           {"--device", "A", "--byte-gap", "-1"},
           {"--device", "A", "--com", "51"},
           {"--device", "A", "--bogus", "1"},
           {"--device"}}) {
    SimOptions options;
    EXPECT_FALSE(parseSimOptions(args, options)) << testing::PrintToString(args);
  }
}

TEST(SimCatalogueTest, UnknownDeviceIsReportedAndSysamInputsAreNotListed) {
  Text error;
  // An unknown name returns null and puts a message in `error`.
  EXPECT_EQ(findDevice({}, "No such meter", error), nullptr);
  EXPECT_FALSE(error.empty());
  // Only serial instruments are listed, so the second name must not be among them.
  const auto names = serialDeviceNames({});
  EXPECT_NE(std::find(names.begin(), names.end(), "WTW 3310"), names.end());
  EXPECT_EQ(std::find(names.begin(), names.end(), "PSD21 pHmètre Chauvin-Arnoux"), names.end());
}

}  // namespace
}  // namespace acq
