// The bytes of one conversation on the link between this program, the analysis
// program and the desktop's launcher: the client's request (topic, item, macro)
// and the server's one-word answer, read incrementally within fixed bounds so
// that a server never holds more than one request's worth of bytes per client.
#pragma once

#include "platform/Text.h"

#include <cstddef>
#include <optional>
#include <string_view>

namespace acq {

// A conversation, on a local stream socket:
//   client: "EXECUTE <topic> <item> <length>\n" then exactly <length> bytes of
//           macro (Windows-1252, lines separated by CR LF)
//   server: "OK\n" (accepted) or "REFUSED\n", then closes
// <topic> and <item> are printable ASCII without spaces; an empty item is
// written "-"; <length> is decimal. The header line is at most 512 bytes with
// its "\n", the macro at most 65536 bytes; a request breaking any of these
// rules, or followed by more bytes, is malformed. A server answers "REFUSED" to
// a malformed request whose header line was readable and closes without a word
// otherwise; a client counts a close without an answer as a refusal.
inline constexpr std::size_t kLinkMaxHeaderBytes = 512;  // header line, "\n" included
inline constexpr std::size_t kLinkMaxMacroBytes = 65536;

// One request as the server reads it.
struct LinkRequest {
  Text topic;
  Text item;  // empty when the client wrote "-"
  ByteString macro;
};

// The request bytes, or nothing when `topic` is empty, `topic` or `item` holds a
// space, a control or a non-ASCII byte, or `macro` is longer than the bound.
std::optional<ByteString> encodeLinkRequest(const Text& topic, const Text& item, const ByteString& macro);

// Reads one request from the bytes of a connection as they arrive.
class LinkRequestParser {
 public:
  enum class State { NeedMore, Complete, Malformed };

  // Takes the next bytes; once Complete or Malformed, the state stays (further
  // bytes after a complete request make it Malformed).
  State feed(std::string_view bytes);
  State state() const { return state_; }
  // Whether a header line of the right form has been read, even one that
  // announces too long a macro: the server then answers "REFUSED" to a request
  // that goes wrong, instead of closing without a word.
  bool headerRead() const { return headerRead_; }
  // The request; meaningful once Complete.
  const LinkRequest& request() const { return request_; }

 private:
  State readHeader();

  State state_ = State::NeedMore;
  bool headerRead_ = false;
  std::size_t macroLength_ = 0;
  ByteString pending_;  // header bytes until its "\n"
  LinkRequest request_;
};

inline constexpr std::string_view kLinkAnswerAccepted = "OK\n";
inline constexpr std::string_view kLinkAnswerRefused = "REFUSED\n";

// The server's answer read from the bytes received so far.
enum class LinkAnswer { Incomplete, Accepted, Refused, Malformed };
LinkAnswer parseLinkAnswer(std::string_view bytes);

}  // namespace acq
