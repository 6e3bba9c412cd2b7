// Reading an instrument's value out of the bytes it sent: one pure function of
// the bytes, the device definition, the decimal separator and the channel's
// value before the reply. The engine, the device test window and the command
// line all read replies through it; what is kept of the received bytes
// between replies, and when a reply is complete, is in ReplyFraming.h.
#pragma once

#include "instruments/Tappareil.h"
#include "platform/Text.h"

#include <cstddef>
#include <optional>
#include <string_view>

namespace acq {

// What one reading of the received bytes gives.
struct ReplyReading {
  // The channel's value after the reply: the number read (times the unit
  // prefix read after it), NaN when it is out of range and the definition
  // filters such values, or `previous` when no number could be read.
  double value = 0;
  // The number read, unit prefix applied, before the range rule: the value
  // that enters the stability window when `numberFound`.
  double reading = 0;
  // A number text was found (and verified) and converted; an unreadable text
  // reads as `previous` and still counts, as it always did.
  bool numberFound = false;
  // The value is out of ValMini..ValMaxi and kept (no range filter).
  bool depassement = false;
  // False when an instrument that sends on its own gave no number text at
  // all: the overflow flag then stays as it was.
  bool depassementSet = true;
  // Bytes used up from the front of the received bytes: the whole reply for
  // a request/reply instrument; for one that sends on its own, what precedes
  // the record still being awaited.
  std::size_t consumed = 0;
  // A fixed-length record whose beginning arrived after its end is read with
  // its bytes put back in order; when it then fails to read, these bytes (no
  // more than were received) stay in place of the received ones.
  std::optional<ByteString> realigned;
  // The unit name read after the number (LireNomUnite), Windows-1252 bytes;
  // empty when none.
  ByteString unitName;
};

// Reads `received` as `definition` describes its replies (fixed place, n-th
// number of a line, marker before or after the number, verification text,
// unit prefix and name, digit groups, range). `decimalSeparator` is the
// user's: the number is read with it or with the other of "," and ".". Pure:
// it neither keeps nor changes anything. Positions in the comments count
// from 1, as the definitions give them.
ReplyReading readReply(std::string_view received, const Tappareil& definition, char decimalSeparator,
                       double previous);

// The number text of a reply as a value: `separateur` (byte 0: none) and
// byte 127 removed, a pH without decimal mark given one after its whole
// part, a final "." completed, then read with "," or "."; `previous` when it
// does not read. Nothing when a pH's first two bytes are not an integer.
std::optional<double> convertNumberText(std::string_view number, char separateur, bool isPH,
                                        char decimalSeparator, double previous);

}  // namespace acq
