// The replay of a WTW 3310 printout: a channel whose device is named
// "WTW 3310" is not read from a port; the eight stored lines of the printout
// are handed to the reception by chunks of at most eight bytes, as the
// instrument's serial line would deliver them.
#pragma once

#include "platform/Text.h"

#include <array>
#include <cstddef>
#include <cstdint>

namespace acq {

// The printout, Latin-1 bytes, each line ending with CR LF.
extern const std::array<ByteString, 8> LignesWTW;

// The replay position: the line being replayed and its next byte.
class WtwReplay {
 public:
  // Back to the start of the printout.
  void restart();
  // Back to the first line, the position in the line kept (a time scan
  // starting while a printout is replayed).
  void backToFirstLine() { LigneWTW = 0; }
  std::int32_t line() const { return LigneWTW; }
  // How many bytes the next chunk holds (at most 8), and whether it ends the line.
  std::size_t chunkLength(bool& endsLine) const;
  // The byte at the position, then the position moves on; 0 past the line's end.
  char nextByte();
  // After a chunk that ended its line: the next line from its first byte.
  // True when the printout is finished (the position is then back at line 0).
  bool nextLine();

 private:
  std::int32_t LigneWTW = 0;  // line being replayed, 0..7
  std::int32_t CaracWTW = 1;  // 1-based position of its next byte
};

}  // namespace acq
