// Fuzzes the readers of numbers, times and durations typed by the user or
// read from files, under a fuzzed decimal separator and long time format.
// Input: one byte choosing the separator, the time format, a NUL byte, then
// the text read. Every duration the duration field shows reads back, and a
// number written in the general format reads back.
#include "FuzzSupport.h"
#include "acquisition/TypedDuration.h"
#include "platform/FormatSettings.h"
#include "platform/NumberFormat.h"
#include "units/Kitutil.h"
#include "units/TimeOfDayText.h"

#include <cmath>
#include <cstring>

using namespace acq;

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  std::string_view input = fuzz::asView(data, size);
  const char separator = !input.empty() && (input[0] & 1) ? ',' : '.';
  if (!input.empty()) input.remove_prefix(1);
  const std::vector<ByteString> parts = fuzz::splitAtNul(input, 2);
  FormatSettings settings;
  settings.decimalSeparator = separator;
  if (!parts[0].empty()) settings.longTimeFormat = parts[0].substr(0, 64);
  const ScopedFormatSettings scoped(settings);
  const Text& text = parts[1];

  (void)parseNumber(text, separator);
  (void)parseInteger(text);
  (void)ChaineVersReel(text);
  (void)ChaineVersReelDef(text, 0);
  Text prefixed = text;
  PrefixeVersExposant(prefixed);
  (void)LitHeure(text);
  (void)readDuration(text);
  if (const std::optional<std::int32_t> typed = readTypedDuration(text))
    fuzz::check(*typed >= 0 && *typed <= 9999 * 3600 + 3599, "a typed duration is a duration of the field");
  (void)unreadableDurationMessage(text);

  // Round trips from numbers taken out of the text's bytes.
  if (text.size() >= sizeof(double)) {
    double value;
    std::memcpy(&value, text.data(), sizeof value);
    if (std::isfinite(value)) {
      const std::optional<double> back = parseNumber(formatGeneral(value, 17, 0, separator), separator);
      fuzz::check(back && *back == value, "a number in the general format reads back");
    }
    std::int32_t seconds;
    std::memcpy(&seconds, text.data(), sizeof seconds);
    seconds = static_cast<std::int32_t>(static_cast<std::uint32_t>(seconds) % (10000u * 3600u));
    if (parts[0].empty()) {
      const std::optional<std::int32_t> duration = readDuration(FormatDuree(seconds));
      fuzz::check(duration && *duration == seconds, "a duration shown reads back");
      const std::optional<std::int32_t> typed = readTypedDuration(FormatDuree(seconds));
      fuzz::check(typed && *typed == seconds, "a duration shown reads back as typed");
    }
  }
  return 0;
}
