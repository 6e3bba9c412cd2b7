// The error words of a definition: the key's value read and written, and the
// search of a reply for them.
#include "instruments/ErrorWords.h"

#include "instruments/EscapeNotation.h"
#include "platform/Cp1252.h"

#include <algorithm>
#include <optional>

namespace acq {

namespace {

constexpr char32_t kBar = U'|';

bool isBlank(char c) { return static_cast<unsigned char>(c) <= 32; }

// The byte of a control name between two bars, as DecodeControles reads it
// (any letter case, "DC1" and "DC3" for XON and XOFF); nothing when the text
// names no control byte.
std::optional<char> controlByte(std::u32string_view name) {
  std::string ascii;
  for (const char32_t c : name) {
    if (c > 0x7F) return std::nullopt;
    ascii += (c >= 'a' && c <= 'z') ? static_cast<char>(c - 'a' + 'A') : static_cast<char>(c);
  }
  if (ascii == "DC1") ascii = "XON";
  if (ascii == "DC3") ascii = "XOFF";
  for (std::size_t i = 0; i < NomsControle.size(); ++i)
    if (NomsControle[i] == ascii) return static_cast<char>(i);
  return std::nullopt;
}

ByteString trimmedSpaces(const ByteString& word) {
  const std::size_t first = word.find_first_not_of(' ');
  if (first == ByteString::npos) return {};
  return word.substr(first, word.find_last_not_of(' ') - first + 1);
}

// Whether a bar written just before `encoded` (the escaped text of a word)
// would open an escape rather than separate: `encoded` starts with a bar, or
// with a control name closed by a bar (its own, or the separator after it
// when `followed` by another word).
bool readsAsEscape(const Text& encoded, bool followed) {
  std::size_t bar = encoded.find('|');
  if (bar == Text::npos) {
    if (!followed) return false;
    bar = encoded.size();
  }
  return bar == 0 || controlByte(cp1252::toU32(encoded.substr(0, bar))).has_value();
}

}  // namespace

ErrorWords::ErrorWords(std::vector<ByteString> words) : words_(std::move(words)) {
  words_.erase(std::remove(words_.begin(), words_.end(), ByteString()), words_.end());
  index();
}

void ErrorWords::index() {
  anywhere_.clear();
  whole_.clear();
  firstBytes_ = {};
  shortestAnywhere_ = 0;
  longestWhole_ = 0;
  for (const ByteString& w : words_) {
    if (w.size() >= kLongueurSousChaine) {
      anywhere_.push_back(w);
      firstBytes_[static_cast<unsigned char>(w.front())] = true;
      if (shortestAnywhere_ == 0 || w.size() < shortestAnywhere_) shortestAnywhere_ = w.size();
    } else {
      whole_.push_back(w);
      longestWhole_ = std::max(longestWhole_, w.size());
    }
  }
}

ErrorWords ErrorWords::fromText(const Text& text) {
  const std::u32string chars = cp1252::toU32(text);
  const std::size_t length = chars.size();
  std::vector<ByteString> words;
  ByteString word;
  auto endWord = [&] {
    word = trimmedSpaces(word);
    if (!word.empty()) words.push_back(word);
    word.clear();
  };
  std::size_t p = 0;
  while (p < length) {
    const char32_t c = chars[p];
    if (c != kBar) {
      // A character of the code page; one it lacks reads as "?", a control
      // character written as such is no part of a word.
      const int byte = cp1252::fromCodePoint(c);
      if (byte < 0)
        word += '?';
      else if (byte >= 32)
        word += static_cast<char>(byte);
      ++p;
      continue;
    }
    std::size_t n = 0;  // characters between this bar and the next one (or the end)
    while (p + 1 + n < length && chars[p + 1 + n] != kBar) ++n;
    const bool closed = p + 1 + n < length;
    if (closed && n == 0) {
      word += '|';
      p += 2;
      continue;
    }
    if (closed) {
      if (const std::optional<char> b = controlByte(std::u32string_view(chars).substr(p + 1, n))) {
        word += *b;
        p += n + 2;
        continue;
      }
    }
    endWord();
    ++p;
  }
  endWord();
  return ErrorWords(std::move(words));
}

Text ErrorWords::toText() const {
  Text out;
  for (std::size_t i = 0; i < words_.size(); ++i) {
    const Text encoded = CodeControles(words_[i]);
    if (i > 0) {
      out += '|';
      if (readsAsEscape(encoded, i + 1 < words_.size())) out += ' ';
    }
    out += encoded;
  }
  return out;
}

std::string_view ErrorWords::find(std::string_view reply) const {
  if (!whole_.empty()) {
    std::string_view t = reply;
    while (!t.empty() && isBlank(t.front())) t.remove_prefix(1);
    while (!t.empty() && isBlank(t.back())) t.remove_suffix(1);
    if (t.size() <= longestWhole_)
      for (const ByteString& w : whole_)
        if (t == w) return t;
  }
  if (anywhere_.empty() || reply.size() < shortestAnywhere_) return {};
  if (anywhere_.size() == 1) {
    const std::size_t at = reply.find(anywhere_.front());
    return at == std::string_view::npos ? std::string_view() : reply.substr(at, anywhere_.front().size());
  }
  // No word starts in the last shortestAnywhere_ - 1 bytes.
  const std::size_t last = reply.size() - shortestAnywhere_;
  for (std::size_t i = 0; i <= last; ++i) {
    if (!firstBytes_[static_cast<unsigned char>(reply[i])]) continue;
    for (const ByteString& w : anywhere_)
      if (reply.substr(i, w.size()) == w) return reply.substr(i, w.size());
  }
  return {};
}

ByteString errorLine(std::string_view reply, std::string_view matched) {
  auto isLineEnd = [](char c) { return c == '\r' || c == '\n'; };
  const auto at = static_cast<std::size_t>(matched.data() - reply.data());
  std::size_t begin = at;
  while (begin > 0 && !isLineEnd(reply[begin - 1])) --begin;
  std::size_t end = at + matched.size();
  while (end < reply.size() && !isLineEnd(reply[end])) ++end;
  ByteString line;
  bool gap = false;
  for (std::size_t i = begin; i < end && line.size() < kLongueurTexteErreur; ++i) {
    if (isBlank(reply[i])) {
      gap = !line.empty();
      continue;
    }
    if (gap) line += ' ';
    gap = false;
    if (line.size() < kLongueurTexteErreur) line += reply[i];
  }
  // A word of control bytes and blanks only: its bytes named as in the
  // escape notation ("|NAK|").
  if (line.empty()) {
    for (const char c : matched) {
      const auto b = static_cast<unsigned char>(c);
      const ByteString name = b < 32 ? "|" + ByteString(NomsControle[b]) + "|" : ByteString(1, ' ');
      if (line.size() + name.size() > kLongueurTexteErreur) break;
      line += name;
    }
  }
  return line;
}

}  // namespace acq
