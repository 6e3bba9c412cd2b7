// Durations typed as people write them, in both time formats the program
// meets, and the keys the duration fields let through.
#include "acquisition/TypedDuration.h"
#include "platform/FormatSettings.h"

#include <gtest/gtest.h>

#include <optional>
#include <ostream>

namespace acq {
namespace {

struct TypedCase {
  const char* format;  // the long time format in force
  const char* texte;
  std::optional<std::int32_t> secondes;
  friend void PrintTo(const TypedCase& c, std::ostream* os) { *os << c.format << " '" << c.texte << "'"; }
};

class TypedDuration : public ::testing::TestWithParam<TypedCase> {};

TEST_P(TypedDuration, ReadsTheDurationMeant) {
  const TypedCase& c = GetParam();
  FormatSettings f;
  f.longTimeFormat = c.format;
  ScopedFormatSettings scope(f);
  EXPECT_EQ(readTypedDuration(c.texte), c.secondes);
}

INSTANTIATE_TEST_SUITE_P(
    Clock, TypedDuration,
    ::testing::Values(TypedCase{"hh:nn:ss", "0:00:30", 30}, TypedCase{"hh:nn:ss", "00:02:00", 120},
                      // two fields are hours and minutes, as the field shows its time
                      TypedCase{"hh:nn:ss", "2:00", 7200}, TypedCase{"hh:nn:ss", " 1:30 ", 5400},
                      TypedCase{"hh:nn:ss", "34:08:00", 122880},
                      // ':' is read whatever the separator of the format
                      TypedCase{"hh.nn.ss", "0:05:00", 300}, TypedCase{"hh.nn.ss", "00.02.30", 150},
                      TypedCase{"hh:nn:ss", "00:60:00", std::nullopt}, TypedCase{"hh:nn:ss", "1:2:3:4", std::nullopt},
                      TypedCase{"hh:nn:ss", "", std::nullopt}, TypedCase{"hh:nn:ss", "-1:00", std::nullopt}));

INSTANTIATE_TEST_SUITE_P(
    Units, TypedDuration,
    ::testing::Values(TypedCase{"hh:nn:ss", "30 s", 30}, TypedCase{"hh:nn:ss", "5 mn", 300},
                      TypedCase{"hh:nn:ss", "2 min", 120}, TypedCase{"hh:nn:ss", "1 h 30", 5400},
                      TypedCase{"hh:nn:ss", "1h30min", 5400}, TypedCase{"hh:nn:ss", "2 min 30", 150},
                      TypedCase{"hh:nn:ss", "2 MIN 30 S", 150}, TypedCase{"hh:nn:ss", "1 heure 5 minutes", 3900},
                      TypedCase{"hh:nn:ss", "45 secondes", 45}, TypedCase{"hh:nn:ss", "3 m", 180},
                      // decimals with either separator, even where '.' separates the time
                      TypedCase{"hh:nn:ss", "1,5 h", 5400}, TypedCase{"hh.nn.ss", "2.5 min", 150},
                      TypedCase{"hh:nn:ss", "0,5 s", 0}, TypedCase{"hh:nn:ss", "1,5 s", 2},
                      // a bare number could be seconds or minutes; units in the wrong order or twice
                      TypedCase{"hh:nn:ss", "30", std::nullopt}, TypedCase{"hh:nn:ss", "30 s 2 min", std::nullopt},
                      TypedCase{"hh:nn:ss", "2 min 3 min", std::nullopt},
                      TypedCase{"hh:nn:ss", "30 s 5", std::nullopt}, TypedCase{"hh:nn:ss", "1 h 30 5", std::nullopt},
                      TypedCase{"hh:nn:ss", "5 jours", std::nullopt}, TypedCase{"hh:nn:ss", "min", std::nullopt},
                      TypedCase{"hh:nn:ss", "-5 min", std::nullopt}, TypedCase{"hh:nn:ss", "10000 h", std::nullopt}));

TEST(DurationKeys, LetTheClockAndTheUnitsThrough) {
  ScopedFormatSettings scope(FormatSettings{});
  for (char32_t key : {U'0', U'9', U':', U' ', U',', U'.', U'h', U'm', U'i', U'n', U's', U'e', U'c', U'M', U'H',
                       U'\'', U'%', U'µ', char32_t{8}, char32_t{12}})
    EXPECT_TRUE(durationKeyAccepted(key)) << static_cast<int>(key);
  for (char32_t key : {U'a', U'x', U'-', U'/', U'é', U'σ', char32_t{13}})
    EXPECT_FALSE(durationKeyAccepted(key)) << static_cast<int>(key);
}

}  // namespace
}  // namespace acq
