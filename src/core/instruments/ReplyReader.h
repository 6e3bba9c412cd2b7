// Reading an instrument's value out of the bytes it sent: one pure function of
// the bytes, the device definition, the decimal separator and the channel's
// value before the reply. The engine, the device test window and the command
// line all read replies through it; what is kept of the received bytes
// between replies, and when a reply is complete, is in ReplyFraming.h.
//
// A reply gives a value, or no value: it holds no number that can be read,
// or one of the definition's error words ("Err 3"), or a number that
// overflows (not finite, or more digits than a double holds). Only an
// instrument that sends on its own can leave things as they were: when no
// complete record has arrived yet, the reading waits for more bytes.
#pragma once

#include "instruments/ReplyNumber.h"
#include "instruments/Tappareil.h"
#include "platform/Text.h"

#include <cstddef>
#include <optional>
#include <string_view>

namespace acq {

// What a reply says.
enum class ReplyStatus {
  Value,        // a number was read (the value is NaN when out of range and filtered)
  NoValue,      // no number can be read from the reply
  DeviceError,  // the reply holds one of the definition's error words
  Overflow,     // the number is not finite or holds more digits than a double ("1E400", "inf")
  Waiting,      // sends on its own, no complete record yet: nothing changes
};

// What one reading of the received bytes gives.
struct ReplyReading {
  ReplyStatus status = ReplyStatus::Waiting;
  // The channel's value after the reply: the number read (times the unit
  // prefix read after it), NaN when it is out of range and the definition
  // filters such values; NaN for no value, an error or an overflow;
  // `previous` while Waiting.
  double value = 0;
  // The number read, unit prefix applied, before the range rule: the value
  // that enters the stability window when `numberFound`.
  double reading = 0;
  // A number text was found (and verified) and read: status Value.
  bool numberFound = false;
  // The value is out of ValMini..ValMaxi and kept (no range filter), or the
  // number overflows.
  bool depassement = false;
  // False while Waiting: the overflow flag then stays as it was.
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
  // DeviceError: the reply's line that holds the error word, blanks made
  // single spaces, at most kLongueurTexteErreur bytes ("Err 3").
  ByteString errorText;
};

// Reads `received` as `definition` describes its replies (fixed place, n-th
// number of a line, marker before or after the number, verification text,
// unit prefix and name, digit groups, range, error words). `decimalSeparator`
// is the user's: the number is read with it or with the other of "," and
// ".". Pure: it neither keeps nor changes anything. Positions in the comments
// count from 1, as the definitions give them.
//
// Rules beyond the definition's:
// - Error words (MotsErreur) are looked for first: see ErrorWords::find.
// - In a reply read as free text (not FormatFixe), a number written inside a
//   word (a letter right before it and right after it: "xx5yy") is no number
//   (findNumberInText, ReplyScan.h).
// - A number that does not read, or none at all, is no value, except that a
//   reply naming a non-finite number ("inf", "nan", "infinity", any case) is
//   an overflow.
ReplyReading readReply(std::string_view received, const Tappareil& definition, char decimalSeparator,
                       double previous);

}  // namespace acq
