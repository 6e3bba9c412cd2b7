// Writing and reading the link's request and answer bytes.
#include "link/LinkWire.h"

#include <algorithm>
#include <utility>
#include <vector>

namespace acq {

namespace {

constexpr std::string_view kVerb = "EXECUTE";
constexpr std::string_view kEmptyItem = "-";

// A topic or item word: printable ASCII without spaces.
bool isWord(std::string_view word) {
  for (const char c : word)
    if (c <= ' ' || c > '~') return false;
  return true;
}

// The decimal length of the header: digits only (at most 18, so it cannot
// overflow; the bound is checked by the caller).
std::optional<std::size_t> parseLength(std::string_view digits) {
  if (digits.empty() || digits.size() > 18) return std::nullopt;
  std::size_t value = 0;
  for (const char c : digits) {
    if (c < '0' || c > '9') return std::nullopt;
    value = value * 10 + static_cast<std::size_t>(c - '0');
  }
  return value;
}

std::vector<std::string_view> splitOnSpaces(std::string_view line) {
  std::vector<std::string_view> words;
  std::size_t start = 0;
  while (start <= line.size()) {
    const std::size_t space = line.find(' ', start);
    const std::size_t end = space == std::string_view::npos ? line.size() : space;
    words.push_back(line.substr(start, end - start));
    start = end + 1;
  }
  return words;
}

}  // namespace

std::optional<ByteString> encodeLinkRequest(const Text& topic, const Text& item, const ByteString& macro) {
  if (topic.empty() || !isWord(topic) || !isWord(item) || macro.size() > kLinkMaxMacroBytes) return std::nullopt;
  ByteString bytes;
  bytes.reserve(kVerb.size() + topic.size() + item.size() + 16 + macro.size());
  bytes.append(kVerb).append(" ").append(topic).append(" ");
  bytes.append(item.empty() ? Text(kEmptyItem) : item);
  bytes.append(" ").append(std::to_string(macro.size())).append("\n");
  if (bytes.size() > kLinkMaxHeaderBytes) return std::nullopt;
  bytes.append(macro);
  return bytes;
}

LinkRequestParser::State LinkRequestParser::feed(std::string_view bytes) {
  while (!bytes.empty() && state_ == State::NeedMore) {
    if (!headerRead_) {
      const std::size_t newline = bytes.find('\n');
      const std::size_t taken = newline == std::string_view::npos ? bytes.size() : newline + 1;
      if (pending_.size() + taken > kLinkMaxHeaderBytes) return state_ = State::Malformed;
      pending_.append(bytes.substr(0, taken));
      bytes.remove_prefix(taken);
      if (newline == std::string_view::npos) return state_;
      state_ = readHeader();
    } else {
      const std::size_t taken = std::min(bytes.size(), macroLength_ - request_.macro.size());
      request_.macro.append(bytes.substr(0, taken));
      bytes.remove_prefix(taken);
    }
    if (state_ == State::NeedMore && headerRead_ && request_.macro.size() == macroLength_)
      state_ = State::Complete;
  }
  if (!bytes.empty()) state_ = State::Malformed;  // bytes beyond the request
  return state_;
}

// The header line in `pending_`, its "\n" included: "EXECUTE topic item length".
LinkRequestParser::State LinkRequestParser::readHeader() {
  const std::string_view line = std::string_view(pending_).substr(0, pending_.size() - 1);
  const std::vector<std::string_view> words = splitOnSpaces(line);
  if (words.size() != 4 || words[0] != kVerb) return State::Malformed;
  if (words[1].empty() || words[2].empty() || !isWord(words[1]) || !isWord(words[2])) return State::Malformed;
  const std::optional<std::size_t> length = parseLength(words[3]);
  if (!length) return State::Malformed;
  headerRead_ = true;  // a readable request, answered even when it is too long
  if (*length > kLinkMaxMacroBytes) return State::Malformed;
  request_.topic = Text(words[1]);
  request_.item = words[2] == kEmptyItem ? Text() : Text(words[2]);
  macroLength_ = *length;
  request_.macro.reserve(macroLength_);
  pending_.clear();
  return State::NeedMore;
}

LinkAnswer parseLinkAnswer(std::string_view bytes) {
  for (const auto& [answer, verdict] :
       {std::pair{kLinkAnswerAccepted, LinkAnswer::Accepted}, std::pair{kLinkAnswerRefused, LinkAnswer::Refused}}) {
    if (bytes == answer) return verdict;
    if (bytes.size() < answer.size() && answer.substr(0, bytes.size()) == bytes) return LinkAnswer::Incomplete;
  }
  return LinkAnswer::Malformed;
}

}  // namespace acq
