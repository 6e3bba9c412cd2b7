// Times of day and durations shown and typed with the user's time format.
#include "units/TimeOfDayText.h"
#include "platform/FormatSettings.h"

#include <gtest/gtest.h>

#include <ostream>
#include <string>

namespace acq {
namespace {

struct FormatCase {
  const char* name;
  const char* format;
  long long secondes;
  const char* texte;
};

void PrintTo(const FormatCase& c, std::ostream* os) { *os << c.name; }

class DurationText : public ::testing::TestWithParam<FormatCase> {};

TEST_P(DurationText, FollowsTheLongTimeFormat) {
  const FormatCase& c = GetParam();
  ScopedFormatSettings format(FormatSettings{',', c.format, "dd/MM/yyyy"});
  EXPECT_EQ(FormatDuree(c.secondes), c.texte);
  if (c.secondes >= 0 && c.secondes < 86400) {
    EXPECT_EQ(FormatHeure(static_cast<double>(c.secondes) / 86400.0), c.texte);
  }
}

INSTANTIATE_TEST_SUITE_P(
    Cases, DurationText,
    ::testing::Values(FormatCase{"Padded", "hh:nn:ss", 3725, "01:02:05"},
                      FormatCase{"Short", "h:n:s", 3725, "1:2:5"},
                      FormatCase{"MinutesAfterHours", "hh:mm:ss", 3725, "01:02:05"},
                      FormatCase{"Quoted", "hh'h'nn", 3725, "01h02"},
                      FormatCase{"Afternoon", "h:nn AM/PM", 13 * 3600 + 60, "1:01 PM"},
                      FormatCase{"Noon", "h:nn ampm", 12 * 3600, "12:00 PM"},
                      FormatCase{"PastOneDay", "hh:nn:ss", 122880, "34:08:00"},
                      FormatCase{"Negative", "hh:nn:ss", -90, "-00:01:30"}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(FormatHeure, TakesTheTimeOfDayOfADate) {
  ScopedFormatSettings format(FormatSettings{'.', "hh:nn:ss", "dd/MM/yyyy"});
  EXPECT_EQ(FormatHeure(45292.5 + 1.0 / 86400), "12:00:01");
  EXPECT_EQ(FormatHeure(0.0000000001), "00:00:00");
}

TEST(LitHeure, ReadsHoursMinutesAndSecondsWithTheFormatsSeparator) {
  ScopedFormatSettings colon(FormatSettings{'.', "hh:nn:ss", "dd/MM/yyyy"});
  EXPECT_DOUBLE_EQ(*LitHeure("0:02:00") * 86400, 120);
  EXPECT_DOUBLE_EQ(*LitHeure(" 1:30 ") * 86400, 5400);
  EXPECT_FALSE(LitHeure("0.02.00"));
  EXPECT_FALSE(LitHeure("120"));
  EXPECT_FALSE(LitHeure("-1:00"));
  ScopedFormatSettings dot(FormatSettings{',', "hh.nn.ss", "dd.MM.yyyy"});
  EXPECT_DOUBLE_EQ(*LitHeure("0.02.00") * 86400, 120);
  EXPECT_FALSE(LitHeure("0:02:00"));
}

}  // namespace
}  // namespace acq
