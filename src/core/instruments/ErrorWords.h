// The words by which an instrument says that its reply holds no measurement
// ("Err", "ES", "?"...): a definition's key "Erreurs", written as the words
// separated by "|", control bytes in the escape notation. A reply holding
// one of them gives no value, and its text is shown instead.
#pragma once

#include "platform/Text.h"

#include <array>
#include <cstdint>
#include <string_view>
#include <vector>

namespace acq {

class ErrorWords {
 public:
  // Words of this many bytes or more are looked for anywhere in a reply;
  // shorter ones ("ES", "?", "H") only as the whole reply.
  static constexpr std::size_t kLongueurSousChaine = 3;

  ErrorWords() = default;
  explicit ErrorWords(std::vector<ByteString> words);

  // The words of a key's value, in order. A bar separates two words, except
  // where it opens the name of a control byte closed by another bar
  // ("|CR|", names as in the escape notation, any letter case, "DC1" and
  // "DC3" for XON and XOFF) or where two bars stand for one "|" byte.
  // Spaces around a word are not part of it; control characters written as
  // such (not escaped) are dropped; empty words are left out.
  static ErrorWords fromText(const Text& text);
  // The key's value: the words joined by bars, control bytes escaped, a "|"
  // byte written as two bars; a space is put before a word that would
  // otherwise read as an escape. fromText(toText()) gives the words back.
  Text toText() const;

  const std::vector<ByteString>& words() const { return words_; }
  bool empty() const { return words_.empty(); }
  bool operator==(const ErrorWords& other) const { return words_ == other.words_; }

  // Where a word stands in `reply`, compared byte for byte (letter case
  // counts): a word of kLongueurSousChaine bytes or more anywhere, a shorter
  // one only when it is the whole reply once the bytes up to 32 (blanks,
  // line ends) at both of its ends are set aside. Empty when none matches;
  // otherwise the matched bytes inside `reply`.
  std::string_view find(std::string_view reply) const;

 private:
  void index();

  std::vector<ByteString> words_;
  std::vector<ByteString> anywhere_;           // the words searched as substrings
  std::vector<ByteString> whole_;              // the words compared with the whole reply
  std::array<bool, 256> firstBytes_{};  // the first bytes of the `anywhere_` words
  std::size_t shortestAnywhere_ = 0;    // bytes of the shortest `anywhere_` word
  std::size_t longestWhole_ = 0;        // bytes of the longest `whole_` word
};

// The text to show for an error reply: the line of `reply` that holds
// `matched` (a view into `reply`), its runs of blanks and control bytes made
// one space and those at its ends removed, at most kLongueurTexteErreur bytes;
// for a word of control bytes and blanks only, the word with its control
// bytes named as in the escape notation ("|NAK|").
inline constexpr std::size_t kLongueurTexteErreur = 32;
ByteString errorLine(std::string_view reply, std::string_view matched);

}  // namespace acq
