// The Windows-1252 codec and the letter-case rules used to compare names.
#include "platform/Cp1252.h"
#include "platform/TextCase.h"

#include <gtest/gtest.h>

namespace acq {
namespace {

TEST(Cp1252, EveryByteRoundTrips) {
  ByteString all;
  for (int b = 0; b < 256; ++b) all += static_cast<char>(b);
  const Text utf8 = cp1252::decode(all);
  EXPECT_EQ(cp1252::encode(utf8), all);
}

TEST(Cp1252, MapsTheTableBothWays) {
  EXPECT_EQ(cp1252::decode("\x80\x88\x99\xB5\xE9\x81"), "€ˆ™µé\xC2\x81");
  EXPECT_EQ(cp1252::encode("°C µS/cm Ω"), "\xB0" "C \xB5S/cm ?");
  // C1 controls give the byte of the same value (Greek letter codes sent out).
  EXPECT_EQ(cp1252::encode("\xC2\x88\xC2\x9F"), "\x88\x9F");
  // Malformed UTF-8 never reads past the end.
  EXPECT_EQ(cp1252::encode("a\xC3"), "a?");
  EXPECT_EQ(cp1252::encode("\xE2\x82"), "??");
}

TEST(TextCase, FoldsAccentedAndGreekLetters) {
  EXPECT_EQ(lowerCase("Température CONDUCTIVITÉ ΣΩ"), "température conductivité σω");
  EXPECT_EQ(upperCase("pH-mètre œ"), "PH-MÈTRE Œ");
  EXPECT_TRUE(equalsIgnoreCase("Unité", "UNITÉ"));
  EXPECT_FALSE(equalsIgnoreCase("Unite", "Unité"));
  EXPECT_FALSE(equalsIgnoreCase("ab", "abc"));
}

}  // namespace
}  // namespace acq
