// The stored WTW 3310 printout and the replay position.
#include "acquisition/WtwReplay.h"

#include <algorithm>

namespace acq {

// Indexed by the replay's line number modulo 8.
const std::array<ByteString, 8> LignesWTW = {
    "02.01.2011  22:57:15\r\n",
    "pH 3310\r\n",
    "No.s\xE9r 08510607\r\n",
    "\r\n",
    "Num\xE9ro ID: 1\r\n",
    "pH 7.37 17.6\xB0" "C, AR, +++\r\n",
    "_______________________\r\n",
    "\r\n",
};

void WtwReplay::restart() {
  LigneWTW = 0;
  CaracWTW = 1;
}

std::size_t WtwReplay::chunkLength(bool& endsLine) const {
  const auto n = static_cast<std::int32_t>(LignesWTW[static_cast<std::size_t>(LigneWTW) % 8].size());
  // With a line of 22 bytes, position 1 gives a full chunk of 8, while position 17 (17 + 7 ≥ 22)
  // ends the line with 22 − 17 + 1 = 6 bytes.
  endsLine = CaracWTW + 7 >= n;
  return endsLine ? static_cast<std::size_t>(std::max(0, n - CaracWTW + 1)) : 8;
}

char WtwReplay::nextByte() {
  const ByteString& line = LignesWTW[static_cast<std::size_t>(LigneWTW) % 8];
  const auto at = static_cast<std::size_t>(CaracWTW);
  ++CaracWTW;
  // The position is 1-based, so byte at − 1 is read.
  return at >= 1 && at <= line.size() ? line[at - 1] : '\0';
}

bool WtwReplay::nextLine() {
  CaracWTW = 1;
  // The eighth line finished wraps to 0 and reports the printout done.
  if (++LigneWTW <= 7) return false;
  LigneWTW = 0;
  return true;
}

}  // namespace acq
