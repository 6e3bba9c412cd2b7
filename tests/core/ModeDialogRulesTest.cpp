// The acquisition-mode dialog's rules: the duration typed as a time, the
// change that needs a re-initialisation, the keyboard range and the master
// abscissa. (The period and duration rules are the time base's.)
#include "acquisition/ModeDialogRules.h"

#include "platform/FormatSettings.h"
#include "units/Durations.h"

#include <gtest/gtest.h>

#include <ostream>

namespace acq {
namespace {

// Each row gives the long time format in force, the typed text, and the seconds expected, or none
// when the text is refused.
struct DurationTextCase {
  const char* format;
  const char* texte;
  std::optional<std::int32_t> secondes;
  friend void PrintTo(const DurationTextCase& c, std::ostream* os) { *os << c.format << " '" << c.texte << "'"; }
};

class DurationTyped : public ::testing::TestWithParam<DurationTextCase> {};

TEST_P(DurationTyped, ReadsHoursMinutesSeconds) {
  const auto& c = GetParam();
  FormatSettings f;
  // Only longTimeFormat is set; its separator, ':' or '.', is the one readDuration takes between
  // fields.
  f.longTimeFormat = c.format;
  ScopedFormatSettings scope(f);
  EXPECT_EQ(readDuration(c.texte), c.secondes);
}

// Two fields are read as hours and minutes, so "2:00" is 7200 s, and blanks around the text are
// ignored. Hours are not capped at 23: "34:08:00" is 34×3600 + 8×60 = 122880. Minutes or seconds
// of 60 are refused, as are an hour field of 12345, four fields, an empty field, a non-digit, a
// sign and empty text.
INSTANTIATE_TEST_SUITE_P(
    Cases, DurationTyped,
    ::testing::Values(DurationTextCase{"hh:nn:ss", "00:02:00", 120}, DurationTextCase{"hh:nn:ss", "2:00", 7200},
                      DurationTextCase{"hh:nn:ss", " 01:00:05 ", 3605},
                      DurationTextCase{"hh:nn:ss", "23:59:59", 86399},
                      // a day or more reads back as the field shows it
                      DurationTextCase{"hh:nn:ss", "34:08:00", 122880},
                      DurationTextCase{"hh:nn:ss", "9999:00:00", 35996400},
                      DurationTextCase{"hh.nn.ss", "00.02.30", 150},
                      // the field with its separators removed, or out of range
                      DurationTextCase{"hh:nn:ss", "000200", std::nullopt},
                      DurationTextCase{"hh:nn:ss", "00:60:00", std::nullopt},
                      DurationTextCase{"hh:nn:ss", "00:00:60", std::nullopt},
                      DurationTextCase{"hh:nn:ss", "12345:00", std::nullopt},
                      DurationTextCase{"hh:nn:ss", "1:2:3:4", std::nullopt},
                      DurationTextCase{"hh:nn:ss", "00:0x:00", std::nullopt},
                      DurationTextCase{"hh:nn:ss", "00::00", std::nullopt},
                      DurationTextCase{"hh:nn:ss", "", std::nullopt},
                      DurationTextCase{"hh:nn:ss", "-1:00", std::nullopt}));

// The text is quoted as typed between single quotes.
TEST(UnreadableDuration, MessageQuotesTheText) {
  EXPECT_EQ(unreadableDurationMessage("00:0x"), "'00:0x' n'est pas une heure correcte");
}

// Each row gives the current mode, the dialog's choice of mode, period and duration, the period
// and duration before, and whether a re-initialisation is expected.
struct ReinitCase {
  TModeAcq actuel;
  ModeChoice choix;
  int oldDeltat;
  int oldDuree;
  bool reinit;
  friend void PrintTo(const ReinitCase& c, std::ostream* os) {
    *os << "mode " << int(c.actuel) << " -> " << int(c.choix.mode) << ", dt " << c.oldDeltat << " -> "
        << c.choix.deltat << ", duration " << c.oldDuree << " -> " << c.choix.duree;
  }
};

class ChoiceNeedsReinit : public ::testing::TestWithParam<ReinitCase> {};

TEST_P(ChoiceNeedsReinit, ComparesModeAndTimeBase) {
  const auto& c = GetParam();
  EXPECT_EQ(choiceNeedsReinit(c.actuel, c.choix, c.oldDeltat, c.oldDuree), c.reinit);
}

// A change of mode always needs it. The period (1 to 2) or the duration (120 to 140) counts only
// in maTemps; in maClavier or maAppareilMaitre both may change freely.
INSTANTIATE_TEST_SUITE_P(Cases, ChoiceNeedsReinit,
                         ::testing::Values(ReinitCase{maTemps, {maTemps, 1, 120}, 1, 120, false},
                                           ReinitCase{maTemps, {maIncrement, 1, 120}, 1, 120, true},
                                           ReinitCase{maClavier, {maTemps, 1, 120}, 1, 120, true},
                                           ReinitCase{maTemps, {maTemps, 2, 120}, 1, 120, true},
                                           ReinitCase{maTemps, {maTemps, 1, 140}, 1, 120, true},
                                           // the time base only counts in a time scan
                                           ReinitCase{maClavier, {maClavier, 2, 140}, 1, 120, false},
                                           ReinitCase{maAppareilMaitre, {maAppareilMaitre, 5, 10}, 1, 120, false}));

// The two bounds as typed, and the ordered range expected from them.
struct RangeCase {
  const char* texteMin;
  const char* texteMax;
  double mini;
  double maxi;
  friend void PrintTo(const RangeCase& c, std::ostream* os) { *os << "'" << c.texteMin << "' '" << c.texteMax << "'"; }
};

class KeyboardRange : public ::testing::TestWithParam<RangeCase> {};

TEST_P(KeyboardRange, ReadsAndOrdersTheBounds) {
  const auto& c = GetParam();
  // Each row runs under both separators, so "1,5" and "2.5" must read the same under either one.
  for (char sep : {'.', ','}) {
    ScopedFormatSettings scope(sep);
    const AbscissaRange r = keyboardRange(c.texteMin, c.texteMax);
    EXPECT_DOUBLE_EQ(r.mini, c.mini) << "separator " << sep;
    EXPECT_DOUBLE_EQ(r.maxi, c.maxi) << "separator " << sep;
  }
}

// Reversed bounds are swapped. An unreadable or empty minimum becomes 0 and an unreadable or empty
// maximum becomes 5, before ordering, so ("7", "") gives 5..7. Equal bounds widen by their
// magnitude away from zero: 2 gives 2..4 and -2 gives -4..-2. Equal zeros give 0..1. "1e999"
// overflows and counts as unreadable.
INSTANTIATE_TEST_SUITE_P(Cases, KeyboardRange,
                         ::testing::Values(RangeCase{"0", "10", 0, 10}, RangeCase{"3", "1", 1, 3},
                                           RangeCase{"2", "2", 2, 4}, RangeCase{"-2", "-2", -4, -2},
                                           RangeCase{"a", "1", 0, 1}, RangeCase{"1", "b", 1, 5},
                                           RangeCase{"", "", 0, 5}, RangeCase{"7", "", 5, 7},
                                           RangeCase{"1,5", "2.5", 1.5, 2.5},
                                           // an axis always has a width
                                           RangeCase{"0", "0", 0, 1}, RangeCase{"a", "0", 0, 1},
                                           // a bound too large for a number is not a number
                                           RangeCase{"1e999", "2", 0, 2}));

struct AbscissaCase {
  TModeAcq mode;
  int item;
  TabscisseMaitre abscisse;
  friend void PrintTo(const AbscissaCase& c, std::ostream* os) { *os << "mode " << int(c.mode) << " item " << c.item; }
};

class MasterAbscissa : public ::testing::TestWithParam<AbscissaCase> {};

TEST_P(MasterAbscissa, FollowsTheItemInMasterModeOnly) {
  const auto& c = GetParam();
  EXPECT_EQ(masterAbscissa(c.mode, c.item), c.abscisse);
}

// In maAppareilMaitre item 0 gives amTemps, 1 gives amIndex and 2 gives amVoie0, and -1 falls back
// to amTemps. Every other mode gives amTemps whatever the item.
INSTANTIATE_TEST_SUITE_P(Cases, MasterAbscissa,
                         ::testing::Values(AbscissaCase{maAppareilMaitre, 0, amTemps},
                                           AbscissaCase{maAppareilMaitre, 1, amIndex},
                                           AbscissaCase{maAppareilMaitre, 2, amVoie0},
                                           AbscissaCase{maAppareilMaitre, -1, amTemps},
                                           AbscissaCase{maTemps, 2, amTemps}, AbscissaCase{maClavier, 1, amTemps}));

}  // namespace
}  // namespace acq
