// The framing of instrument replies: which received bytes are kept, when a
// reply is complete, and what stays of the bytes of an instrument that sends
// on its own. The reading of a complete reply is readReply (ReplyReader.h).
#pragma once

#include "instruments/Tappareil.h"
#include "platform/Text.h"

#include <cstddef>
#include <string_view>

namespace acq {

// Bytes kept of a reply that does not end (an instrument sending noise or one
// endless line); the oldest go beyond this. No instrument's reply comes near.
inline constexpr std::size_t kLongueurMaxReponse = 65536;

// Printable bytes and TAB, LF, CR, XON, XOFF reach the channel; other
// control bytes are dropped.
bool keptByte(char c);

// Appends `bytes` to a channel's buffer. A reply that never ends keeps only
// its last kLongueurMaxReponse bytes; an instrument that sends on its own
// keeps only its last record: the last NbreCarac bytes, or its last
// NbreLignes lines.
void appendReceived(ByteString& buffer, std::string_view bytes, const Tappareil& definition);

// A reply is complete with NbreCarac bytes (fixed format) or NbreLignes CR.
bool replyComplete(std::string_view buffer, const Tappareil& definition);

// The rest of a reply cut by a new request: `bytes` lose everything up to
// and including the first CR, and an LF right after it. True when that line
// end was among them (what follows belongs to the answer to the new
// request); false when all of `bytes` were the cut reply's and more may come.
bool dropCutReply(ByteString& bytes);

// After a message of the master device: a fixed-format buffer keeps what
// follows its first record, a variable one is emptied.
void keepAfterRecord(ByteString& buffer, const Tappareil& definition);

// The device test's trimming before a reading: an instrument that sends on
// its own may have been caught in the middle of a reply. Fixed format, more
// than NbreCarac bytes: keep the last NbreCarac. Variable format, more CR
// than NbreLignes: drop everything up to and including the first CR (once).
void trimReplyForTest(ByteString& buffer, const Tappareil& definition);

}  // namespace acq
