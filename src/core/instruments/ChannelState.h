// The live state of one channel of the acquisition: the bytes received and
// not yet read, the current value and the one before it, the overflow flag,
// the stability window and the stability reply, the unit read from the
// replies, and the channel's serial line. Owned by whoever reads the channel:
// the engine (one per channel), the device test window, the command line.
#pragma once

#include "instruments/ReplyReader.h"
#include "instruments/StabilityWindow.h"
#include "instruments/Tappareil.h"
#include "platform/PortPool.h"
#include "platform/Text.h"
#include "units/Tunite.h"

#include <cstdint>
#include <limits>
#include <string_view>

namespace acq {

class ChannelState {
 public:
  // ---- The reading ----
  ByteString ChaineLue;          // received bytes not yet read
  double ValeurCourante = 0;     // last value read; NaN when none
  double oldValeurCourante = std::numeric_limits<double>::quiet_NaN();  // value before the last reading
  bool depassement = false;      // last value out of range and kept, or overflowing
  std::uint64_t replyCompletedAt = 0;  // tick count (ms) when the reply of the last value completed; 0: none

  // Reads ChaineLue as `definition` describes its replies (readReply) and
  // keeps the result: ValeurCourante (NaN for a reply that gives no value:
  // no number, an error word, an overflow), depassement, the error text, the
  // stability window, the stability reply (bytes 1..4 of the reply), and what
  // remains of ChaineLue. An instrument that sends on its own and has not
  // sent a whole record keeps its value. A unit name read after the number
  // becomes the definition's UniteGrandeur when it is a correct unit; each
  // new name is parsed once. Never throws: an unexpected fault gives NaN.
  ReplyReading readReceived(Tappareil& definition, char decimalSeparator);

  // The line of the last reply that held one of the definition's error
  // words ("Err 3"), Windows-1252 bytes; empty when the last reading gave a
  // value or no value without an error word.
  const ByteString& texteErreur() const { return texteErreur_; }
  // Whether the last reply read gave a value (a number, even one filtered
  // out of range); false before any reply and after a reply with no value,
  // an error word or an overflow. The wait for more bytes changes nothing.
  bool replyGaveValue() const { return replyGaveValue_; }
  // The channel's value label: symbol + "=" + the error text when the
  // instrument reported an error, else the definition's
  // NomValeurUniteCourante of ValeurCourante ("pH=?" for no value).
  Text libelleValeur(const Tappareil& definition) const;

  // True when the reading is stable: the instrument says so (lectureSTAB:
  // its reply began with "SRAB"), or 6 x the slope of the last six values
  // (per reading) is below the definition's Derive.
  bool isStable(const Tappareil& definition) const;
  // Empties the stability window: six new readings are needed.
  void ResetStabilite() { window_.clear(); }
  const StabilityWindow& stabilityWindow() const { return window_; }
  // Bytes 1..4 of the last reply read.
  std::string_view reponseStab() const { return {reponseStab_.data(), reponseStabLength_}; }

  // No bytes, no value (NaN) and no error: a channel (re)bound or a
  // measurement started.
  void forgetReading();
  // The reading of `other` (value, overflow, stability, unit read), not its
  // line: a device bound again to a channel goes on from where it was.
  void takeReading(ChannelState&& other);

  // ---- The channel's line ----
  PortLease VoieSerie;              // the channel's hold on its port; empty when none
  // A request went out while the answer to the one before was still arriving:
  // the bytes up to the next line end are the rest of that cut reply, not
  // the start of the new answer (variable format only).
  bool cutReplyPending = false;
  bool VoieSerieOK = false;         // the channel can be read (port bound and open, meter connected)
  std::uint16_t Attente = 0;        // ms before the request: the replies of earlier channels on its port

 private:
  void applyUnitName(Tappareil& definition, const ByteString& name);

  StabilityWindow window_;
  std::array<char, 4> reponseStab_{};
  std::size_t reponseStabLength_ = 0;
  ByteString texteErreur_;   // the error line of the last reply read
  bool replyGaveValue_ = false;
  ByteString unitNameRead_;  // the unit name last parsed into unite_
  Tunite unite_;             // the unit read from the replies
};

}  // namespace acq
