// The reply reader: fixed format, n-th number of a line, or a marker for
// instruments that send on their own; then the verification text, the unit
// prefix and name, and the range. Works on views of the received bytes; only
// a fixed record caught across its marker is put back in order in a copy.
#include "instruments/ReplyReader.h"

#include "instruments/OneBasedText.h"
#include "instruments/ReplyScan.h"
#include "platform/NumberFormat.h"

#include <algorithm>
#include <array>
#include <charconv>
#include <cmath>
#include <limits>

namespace acq {

namespace {

using View = std::string_view;
using Pos = std::int64_t;

constexpr double kNaN = std::numeric_limits<double>::quiet_NaN();
constexpr char kCR = '\r';
constexpr char kLF = '\n';

bool isLineEnd(char c) { return c == kCR || c == kLF; }

// The factor of a unit prefix read after a number; 1 when `c` is none.
double prefixFactor(char c) {
  switch (static_cast<unsigned char>(c)) {
    case 'G': return 1e9;
    case 'M': return 0.001;  // instruments send M for milli
    case 'm': return 0.001;
    case 'k': return 1000;
    case 'n': return 1e-9;
    case 'p': return 1e-12;
    case 'u': case 127: case 129: case 181: case 230: return 1e-6;  // micro signs
    default: return 1;
  }
}

bool isUnitNameByte(char c) {
  const auto b = static_cast<unsigned char>(c);
  return (b >= 'A' && b <= 'Z') || (b >= 'a' && b <= 'z') || (b >= '1' && b <= '3') || b == '-' ||
         b == '.' || b == '/' || b == 169 || b == 176;
}

// A few bytes built on the stack; longer texts go to the heap.
class NumberText {
 public:
  void push(char c) {
    if (heap_.empty() && size_ < small_.size()) {
      small_[size_++] = c;
      return;
    }
    if (heap_.empty()) heap_.assign(small_.data(), size_);
    heap_ += c;
  }
  void insert(std::size_t at, char c) {
    if (heap_.empty()) heap_.assign(small_.data(), size_);
    heap_.insert(at, 1, c);
  }
  View view() const { return heap_.empty() ? View(small_.data(), size_) : View(heap_); }
  char& operator[](std::size_t i) { return heap_.empty() ? small_[i] : heap_[i]; }

 private:
  std::array<char, 48> small_{};
  std::size_t size_ = 0;
  ByteString heap_;
};

// The two working texts of a reading: the text that should hold the number
// and what follows it.
struct Pieces {
  View number;
  View rest;
};

class Reader {
 public:
  Reader(View received, const Tappareil& d, char sep, double previous)
      : d_(d), sep_(sep), received_(received), buf_(received) {
    out_.value = previous;
    out_.reading = previous;
  }

  ReplyReading run() {
    if (!d_.EnvoiDirect) {
      if (d_.FormatFixe)
        analyseFormatFixe();
      else
        analyseLigne();
      out_.consumed = received_.size();
      return std::move(out_);
    }
    readSentOnItsOwn();
    if (realigned_) {
      out_.realigned = ByteString(buf_);
      out_.consumed = received_.size();
    } else {
      out_.consumed = received_.size() - buf_.size();
    }
    return std::move(out_);
  }

 private:
  // ---- The working buffer: the received bytes as the reading trims them ----
  void dropFront(std::size_t n) { buf_.remove_prefix(std::min(n, buf_.size())); }
  void realign(View head, View tail) {
    ByteString next;
    next.reserve(head.size() + tail.size());
    next.append(head).append(tail);
    owned_ = std::move(next);
    buf_ = owned_;
    realigned_ = true;
  }
  void consumeAll() {
    buf_ = buf_.substr(buf_.size());
    realigned_ = false;
  }

  // Keeps the last `lines` lines (the text after the CR that ends all but
  // `lines` of them), then removes one leading LF.
  void keepLastLines(Pos lines) {
    Pos excess = static_cast<Pos>(std::count(buf_.begin(), buf_.end(), kCR)) - lines;
    if (excess > 0) {
      std::size_t at = 0;
      for (; excess > 0; --excess) at = buf_.find(kCR, at) + 1;
      dropFront(at);
    }
    if (!buf_.empty() && buf_.front() == kLF) dropFront(1);
  }

  // Removes everything up to and including the last CR, then one leading LF.
  void dropCompleteLines() {
    const std::size_t lastCr = buf_.rfind(kCR);
    if (lastCr != View::npos) dropFront(lastCr + 1);
    if (!buf_.empty() && buf_.front() == kLF) dropFront(1);
  }

  // ---- Request/reply instruments: the reply is read whole ----

  // The NumeroOrdre-th number of the reply, after a date or time at its start.
  void analyseLigne() {
    const View s = buf_;
    Pos d = 1;
    Pos f = 0;
    SauteDateHeure(s, f);
    for (int k = 0; k < d_.NumeroOrdre; ++k) {
      d = f + 1;
      ChercheNombre(s, d_.SeparateurChiffre, d, f);
    }
    // The rest starts at the first byte after the number (position f).
    Pieces r{lengthOf(s) < d ? View() : viewAt(s, d, f - d), viewAt(s, f, lengthOf(s) - f + 1)};
    convert(r);
  }

  // The number from DebutNombre, or counted back from the end when it is
  // negative (-1 is the last byte).
  void analyseFormatFixe() {
    const View s = buf_;
    const Pos length = lengthOf(s);
    Pos d = d_.DebutNombre < 0 ? length + d_.DebutNombre + 1 : d_.DebutNombre;
    Pos f = 0;
    ChercheNombre(s, d_.SeparateurChiffre, d, f);
    // Positions d .. f - 1 hold the number; the rest starts at f.
    Pieces r{viewAt(s, d, f - d), viewAt(s, f, length - f + 1)};
    convert(r);
  }

  // ---- Instruments that send on their own ----

  void readSentOnItsOwn() {
    Pieces r;
    analyseEnvoiContinu(r);
    bool restStale = false;
    const bool verifie = !d_.TexteVerif.empty() && d_.NumeroVerif > 0;
    // The verification text is not where it should be: the number came from
    // a line other than the measurement line. Skip past the line holding
    // that number and search once more.
    if (verifie && posOf(d_.TexteVerif, r.rest) != d_.NumeroVerif && lengthOf(buf_) > 2) {
      skipLineOf(r.number);
      // A search that finds nothing leaves the rest that already failed.
      restStale = !analyseEnvoiContinu(r);
    }
    if (r.number.empty()) {
      out_.depassementSet = false;
      return;
    }
    if (restStale) {
      out_.depassement = false;
      return;
    }
    if (!convert(r)) return;
    if (d_.FormatFixe)
      consumeAll();
    else
      dropCompleteLines();
  }

  // From the first position of `number` to the line end after it, then past
  // one CR and one LF: the buffer starts with the next line.
  void skipLineOf(View number) {
    const Pos length = lengthOf(buf_);
    Pos i = posOf(number, buf_);
    if (i < length) {
      do ++i;
      while (!isLineEnd(charAt(buf_, i)) && i != length);
    }
    if (i < length) {
      ++i;
      if (isLineEnd(charAt(buf_, i))) ++i;
    }
    dropFront(static_cast<std::size_t>(std::max<Pos>(i, 1) - 1));
  }

  // Narrows `r` to the number and its rest; false when the text is too short
  // to hold a number where it should be (`r.number` is then the whole text
  // searched, or empty, and `r.rest` is left as it was).
  bool analyseEnvoiContinu(Pieces& r) {
    View number;
    Pos d = 1;
    if (d_.Demande.empty()) {
      number = buf_;
      d = d_.FormatFixe ? d_.DebutNombre : 1;
    } else if (d_.DebutNombre <= 0) {
      number = nombreAvantRepere(d_.Demande);
    } else {
      number = nombreApresRepere(d_.Demande);
      if (number.empty() && !d_.DemandeBis.empty()) number = nombreApresRepere(d_.DemandeBis);
      d = d_.DebutNombre;  // counted from the marker's first byte
    }
    r.number = number;
    if (lengthOf(number) < d) return false;
    Pos f = 0;
    if (d_.FormatFixe || d_.NumeroOrdre == 1) {
      ChercheNombre(number, d_.SeparateurChiffre, d, f);
    } else {
      SauteDateHeure(number, f);
      for (int k = 0; k < d_.NumeroOrdre; ++k) {
        d = f + 1;
        ChercheNombre(number, d_.SeparateurChiffre, d, f);
      }
    }
    // Positions d .. f - 1 hold the number; the rest starts at f.
    r.rest = viewAt(number, f, lengthOf(number) - f + 1);
    r.number = viewAt(number, d, f - d);
    return true;
  }

  // The |DebutNombre| bytes just before the last occurrence of the marker.
  View nombreAvantRepere(View repere) {
    Pos p = posOf(repere, buf_);
    if (p == 0) return {};
    // Only the last occurrence counts: drop the text up to the end of each
    // earlier one (occurrences searched one after the other, not overlapping).
    std::size_t lastEnd = 0;
    for (std::size_t at = buf_.find(repere); at != View::npos;) {
      const std::size_t next = buf_.find(repere, at + repere.size());
      if (next != View::npos) lastEnd = at + repere.size();
      at = next;
    }
    if (lastEnd > 0) {
      dropFront(lastEnd);
      p = posOf(repere, buf_);
    }
    const Pos back = d_.DebutNombre;
    return viewAt(buf_, p + back, back < 0 ? -back : back);
  }

  // The text from the marker to the end, without the last byte.
  View nombreApresRepere(View repere) {
    // Only the last NbreLignes lines of a variable-format text are searched
    // (every CR counted, so a long burst of lines is trimmed too).
    if (!d_.FormatFixe) keepLastLines(d_.NbreLignes);
    Pos p = posOf(repere, buf_);
    if (p == 0) return {};
    const Pos markerLength = lengthOf(repere);
    // Fixed format with two markers and a complete record after the second:
    // drop the text up to the end of the first marker.
    if (d_.FormatFixe) {
      const Pos e = FinOccurrence(repere, buf_, 2);
      if (e > 0 && lengthOf(buf_) - e - markerLength - Pos{d_.DebutNombre} + 1 > 4) {
        dropFront(static_cast<std::size_t>(p + markerLength - 1));
        p = posOf(repere, buf_);
      }
    }
    // The text now starts at the marker; a fixed-length record whose beginning
    // arrived after its end gets the missing bytes back from before the marker.
    if (p > 1) {
      const View before = viewAt(buf_, 1, p - 1);
      dropFront(static_cast<std::size_t>(p - 1));
      const Pos missing = Pos{d_.NbreCarac} - lengthOf(buf_);
      if (d_.FormatFixe && missing > 0) {
        const View tail = viewAt(before, lengthOf(before) - missing + 1, missing);
        if (!tail.empty()) realign(buf_, tail);
      }
      p = 1;
    }
    return viewAt(buf_, p, lengthOf(buf_) - p);
  }

  // ---- Conversion ----

  // The verification, the number, the unit and the range. False when no
  // value was read (no text, verification failed, a pH that does not read).
  bool convert(const Pieces& r) {
    out_.depassement = false;
    if (r.number.empty()) return false;
    if (!d_.TexteVerif.empty() && d_.NumeroVerif > 0 && posOf(d_.TexteVerif, r.rest) != d_.NumeroVerif)
      return false;
    const std::optional<double> v =
        convertNumberText(r.number, d_.SeparateurChiffre, d_.SymboleGrandeur == "pH", sep_, out_.value);
    if (v) {
      double value = *v;
      if (d_.LireCoeffUnite || d_.LireNomUnite) value *= coeffUniteLu(r.rest);
      out_.value = value;
      out_.reading = value;
      out_.numberFound = true;
    }
    // Range: comparisons with NaN are false, so a NaN passes.
    if (d_.ValMini > out_.value || out_.value > d_.ValMaxi) {
      if (d_.FiltrageDepassement)
        out_.value = kNaN;
      else
        out_.depassement = true;
    }
    return out_.numberFound;
  }

  // The unit prefix after the blanks that follow the number, then the unit
  // name (LireNomUnite) as long a run of unit-name bytes as there is.
  double coeffUniteLu(View reste) {
    const Pos length = lengthOf(reste);
    Pos i = 1;
    while (i <= length && (charAt(reste, i) == ' ' || charAt(reste, i) == '\t')) ++i;
    if (i > length) return 1;
    const double factor = prefixFactor(charAt(reste, i));
    if (factor != 1) ++i;
    if (d_.LireNomUnite && i <= length) {
      Pos j = i;
      while (j <= length && isUnitNameByte(charAt(reste, j))) ++j;
      if (j > i) out_.unitName.assign(viewAt(reste, i, j - i));
    }
    return factor;
  }

  const Tappareil& d_;
  const char sep_;
  const View received_;
  View buf_;
  ByteString owned_;
  bool realigned_ = false;
  ReplyReading out_;
};

// The text with the other of "," and "." (its first occurrence) made the
// user's separator, read as parseNumber reads it, without building a string.
std::optional<double> readDecimal(View t, char sep) {
  const char foreign = sep == '.' ? ',' : '.';
  while (!t.empty() && (t.front() == ' ' || t.front() == '\t')) t.remove_prefix(1);
  while (!t.empty() && (t.back() == ' ' || t.back() == '\t')) t.remove_suffix(1);
  const std::size_t swapped = t.find(foreign);
  auto at = [&](std::size_t i) { return i == swapped ? sep : t[i]; };
  std::array<char, 64> normal{};
  std::size_t n = 0;
  const std::size_t room = normal.size() - 1;
  std::size_t i = 0;
  if (i < t.size() && (at(i) == '+' || at(i) == '-')) {
    if (at(i) == '-') normal[n++] = '-';
    ++i;
  }
  int digits = 0;
  bool seenSep = false;
  for (; i < t.size() && n < room; ++i) {
    const char c = at(i);
    if (c >= '0' && c <= '9') {
      normal[n++] = c;
      ++digits;
    } else if (c == sep && !seenSep) {
      normal[n++] = '.';
      seenSep = true;
    } else {
      break;
    }
  }
  if (n >= room) {
    // A number longer than any instrument sends: the general reader.
    ByteString copy(t);
    if (swapped != View::npos) copy[swapped] = sep;
    return parseNumber(copy, sep);
  }
  if (digits == 0) return std::nullopt;
  if (i < t.size() && (at(i) == 'e' || at(i) == 'E')) {
    const std::size_t mark = i;
    ++i;
    if (i < t.size() && (at(i) == '+' || at(i) == '-')) ++i;
    std::size_t expDigits = 0;
    while (i < t.size() && at(i) >= '0' && at(i) <= '9') ++i, ++expDigits;
    if (expDigits == 0 || i != t.size()) return std::nullopt;
    if (n + (i - mark) >= room) return parseNumber(ByteString(t), sep);
    normal[n++] = 'e';
    for (std::size_t k = mark + 1; k < i; ++k) normal[n++] = at(k);
  }
  if (i != t.size()) return std::nullopt;
  double v = 0;
  const auto [end, ec] = std::from_chars(normal.data(), normal.data() + n, v);
  if (ec == std::errc::result_out_of_range) {
    // from_chars refuses under- and overflow; keep what strtod gives.
    v = std::strtod(ByteString(normal.data(), n).c_str(), nullptr);
    if (std::isinf(v)) return std::nullopt;
    return v;
  }
  if (ec != std::errc() || end != normal.data() + n) return std::nullopt;
  return v;
}

}  // namespace

std::optional<double> convertNumberText(View number, char separateur, bool isPH, char decimalSeparator,
                                        double previous) {
  NumberText text;
  bool hasMark = false;
  for (char c : number) {
    if ((separateur != '\0' && c == separateur) || c == '\x7F') continue;
    hasMark = hasMark || c == '.' || c == ',';
    text.push(c);
  }
  // A pH meter that sends no decimal mark: 735 is 7.35, 1234 is 12.34.
  if (isPH && text.view().size() > 2 && !hasMark) {
    const auto whole = parseInteger(text.view().substr(0, 2));
    if (!whole) return std::nullopt;
    text.insert((*whole < 10 || *whole > 13) ? 1 : 2, decimalSeparator);
  }
  if (!text.view().empty() && text.view().back() == '.') text.push('0');
  return readDecimal(text.view(), decimalSeparator).value_or(previous);
}

ReplyReading readReply(View received, const Tappareil& definition, char decimalSeparator, double previous) {
  return Reader(received, definition, decimalSeparator, previous).run();
}

}  // namespace acq
