// What a simulated instrument sends to say a value, laid out from its device
// definition so that the program's reading rules give the value back: the
// number at its fixed place, as the n-th number of the reply, or next to the
// marker, with the unit prefix and verification text where they are looked for.
#pragma once

#include "instruments/Tappareil.h"
#include "platform/Outcome.h"
#include "platform/Text.h"

#include <limits>
#include <vector>

namespace acq {

struct BuiltReply {
  Outcome outcome;    // failure: why the definition's layout cannot hold the value
  ByteString bytes;   // what the instrument sends, line ends included
  // The value the reply says, as the device reads it back (the value asked
  // for, rounded to the digits sent).
  double value = std::numeric_limits<double>::quiet_NaN();
};

class ReplyBuilder {
 public:
  // Takes a copy of the definition fields it needs.
  explicit ReplyBuilder(const Tappareil& device);

  // The reply saying `value`. The digits follow the device's Precision, or
  // `decimals` decimals when that gives more (an instrument that shows a
  // fixed resolution), and are reduced when a fixed-length layout has no room
  // for them.
  BuiltReply build(double value, int decimals = 0) const;

  // The definition's request bytes (for an instrument that sends on its own,
  // the marker it prints).
  const ByteString& request() const { return demande_; }
  bool sendsOnItsOwn() const { return envoiDirect_; }

 private:
  BuiltReply layOut(double mantissa, int decimals, char prefix, double factor) const;
  Outcome suffix(char prefix, bool withUnit, ByteString& out) const;
  Outcome valueLines(const ByteString& valueToken, ByteString& out) const;
  Outcome lineWithMarkerBefore(const ByteString& valueToken, ByteString& out) const;
  Outcome lineWithMarkerAfter(const ByteString& valueToken, ByteString& out) const;
  Outcome fixedRecord(const ByteString& head, std::int64_t position, const ByteString& valueToken,
                      bool needsTrailer, ByteString& out) const;
  ByteString tokensOnOneLine(const ByteString& valueToken) const;
  ByteString lines(std::vector<ByteString> content) const;
  bool continuesNumber(char c) const;
  int ordinal() const;
  char gap() const;

  bool envoiDirect_;
  bool formatFixe_;
  bool readsPrefix_;
  bool isPH_;
  ByteString demande_;
  ByteString unit_;
  ByteString texteVerif_;
  std::int32_t numeroVerif_;
  std::int32_t debutNombre_;
  std::int32_t nbreCarac_;
  int numeroOrdre_;
  int nbreLignes_;
  int precision_;
  char separateur_;
};

}  // namespace acq
