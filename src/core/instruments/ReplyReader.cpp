// The reply reader: the error words, then fixed format, n-th number of a
// line, or a marker for instruments that send on their own; then the
// verification text, the unit prefix and name, and the range. Works on views
// of the received bytes; only a fixed record caught across its marker is put
// back in order in a copy.
#include "instruments/ReplyReader.h"

#include "instruments/OneBasedText.h"
#include "instruments/ReplyFraming.h"
#include "instruments/ReplyScan.h"

#include <algorithm>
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
bool isLetter(char c) { return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z'); }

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

// The two working texts of a reading: the text that should hold the number
// and what follows it.
struct Pieces {
  View number;
  View rest;
};

class Reader {
 public:
  Reader(View received, const Tappareil& d, char sep, double previous, ReplyReading& out)
      : d_(d), sep_(sep), received_(received), buf_(received), previous_(previous), out_(out) {}

  void run() {
    if (received_.empty()) {
      waiting();
      return;
    }
    if (!d_.MotsErreur.empty()) {
      const View word = d_.MotsErreur.find(received_);
      if (!word.empty()) {
        deviceError(word);
        return;
      }
    }
    if (!d_.EnvoiDirect) {
      if (d_.FormatFixe)
        analyseFormatFixe();
      else
        analyseLigne();
      out_.consumed = received_.size();
      return;
    }
    readSentOnItsOwn();
    if (realigned_) {
      // What is left of the record put back in order takes the place of all
      // that was received.
      *out_.realigned = ByteString(buf_);
      out_.consumed = received_.size();
    } else {
      out_.realigned.reset();
      out_.consumed = received_.size() - buf_.size();
    }
  }

 private:
  // ---- Outcomes without a number ----

  // Nothing to read yet: the value, and the overflow flag, stay as they were.
  void waiting() {
    out_.status = ReplyStatus::Waiting;
    out_.value = previous_;
    out_.reading = previous_;
    out_.depassementSet = false;
  }

  void noValue(ReplyStatus status) {
    out_.status = status;
    out_.value = kNaN;
    out_.reading = kNaN;
    out_.depassement = status == ReplyStatus::Overflow;
  }

  // No number could be read. An instrument that sends on its own may not
  // have sent its whole record yet: until the record is complete, wait.
  void noNumber() {
    if (d_.EnvoiDirect && !replyComplete(received_, d_))
      waiting();
    else
      noValue(namesNonFiniteNumber(received_) ? ReplyStatus::Overflow : ReplyStatus::NoValue);
  }

  // One of the definition's error words: no value, the line that holds it
  // for the display. The record is used up as a read one would be.
  void deviceError(View word) {
    noValue(ReplyStatus::DeviceError);
    out_.errorText = errorLine(received_, word);
    if (!d_.EnvoiDirect || d_.FormatFixe)
      consumeAll();
    else
      dropCompleteLines();
    out_.consumed = received_.size() - buf_.size();
  }

  // ---- The working buffer: the received bytes as the reading trims them ----
  void dropFront(std::size_t n) { buf_.remove_prefix(std::min(n, buf_.size())); }
  void realign(View head, View tail) {
    ByteString next;
    next.reserve(head.size() + tail.size());
    next.append(head).append(tail);
    out_.realigned = std::move(next);
    buf_ = *out_.realigned;
    realigned_ = true;
  }
  void consumeAll() {
    buf_ = buf_.substr(buf_.size());
    realigned_ = false;
    out_.realigned.reset();
  }

  // Keeps the last `lines` lines (the text after the CR that ends all but
  // `lines` of them), then removes one leading LF.
  void keepLastLines(Pos lines) {
    Pos excess = static_cast<Pos>(countByte(buf_, kCR)) - lines;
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

  // The number search of the definition's format: from a fixed place, or in
  // free text, where a number glued inside a word does not count.
  void findNumber(View s, Pos& d, Pos& f) const {
    if (d_.FormatFixe)
      ChercheNombre(s, d_.SeparateurChiffre, d, f);
    else
      findNumberInText(s, d_.SeparateurChiffre, d, f);
  }

  // ---- Request/reply instruments: the reply is read whole ----

  // The NumeroOrdre-th number of the reply, after a date or time at its start.
  void analyseLigne() {
    const View s = buf_;
    // The common shape, a reply that opens with its number ("7.02\r").
    if (d_.NumeroOrdre == 1 && readNumberAt(s, 1)) return;
    Pos d = 1;
    Pos f = 0;
    if (d_.NumeroOrdre >= 1) {
      // The numbers before it searched, then the one wanted read in one pass
      // from where the search would start it, when no letter precedes it (a
      // number inside a word is no number).
      findNthNumberInText(s, d_.SeparateurChiffre, d_.NumeroOrdre - 1, d, f);
      const Pos start = numberStart(s, f + 1);
      if (!isLetter(charAt(s, start - 1)) && readNumberAt(s, start)) return;
      d = 1;
      f = 0;
    }
    findNthNumberInText(s, d_.SeparateurChiffre, d_.NumeroOrdre, d, f);
    // The rest starts at the first byte after the number (position f).
    convert({lengthOf(s) < d ? View() : viewAt(s, d, f - d), viewAt(s, f, lengthOf(s) - f + 1)});
  }

  // The common shape of a number at position `start` of `s` read in one pass
  // (readLeadingNumber), then verified and accepted as convert would; false,
  // with nothing done, for any other shape.
  [[gnu::always_inline]] bool readNumberAt(View s, Pos start) {
    if (start < 1 || start > lengthOf(s)) return false;
    const View from = s.substr(static_cast<std::size_t>(start - 1));
    NumberRead n;
    std::size_t length = 0;
    if (!readLeadingNumber(from, d_.SeparateurChiffre, isPH(), sep_, n, length)) return false;
    const View rest = from.substr(length);
    if (verified(rest))
      accept(n, rest);
    else
      noNumber();
    return true;
  }

  // The number from DebutNombre, or counted back from the end when it is
  // negative (-1 is the last byte).
  void analyseFormatFixe() {
    const View s = buf_;
    const Pos length = lengthOf(s);
    Pos d = d_.DebutNombre < 0 ? length + d_.DebutNombre + 1 : d_.DebutNombre;
    if (readNumberAt(s, numberStart(s, d))) return;
    Pos f = 0;
    ChercheNombre(s, d_.SeparateurChiffre, d, f);
    // Positions d .. f - 1 hold the number; the rest starts at f.
    convert({viewAt(s, d, f - d), viewAt(s, f, length - f + 1)});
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
    if (r.number.empty() || restStale) {
      noNumber();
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
      // A line still arriving ("7.0" of "7.02 pH") is kept whole.
      if (!isLineEnd(charAt(buf_, i))) return;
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
      findNumber(number, d, f);
    } else {
      findNthNumberInText(number, d_.SeparateurChiffre, d_.NumeroOrdre, d, f);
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

  // The verification text is where it should be after the number, or none
  // is looked for.
  bool verified(View rest) const {
    return d_.TexteVerif.empty() || d_.NumeroVerif <= 0 || posOf(d_.TexteVerif, rest) == d_.NumeroVerif;
  }

  // The verification, the number, the unit and the range. False when no
  // value was read (no text, verification failed, a number that does not
  // read or overflows).
  bool convert(const Pieces& r) {
    if (r.number.empty() || !verified(r.rest)) {
      noNumber();
      return false;
    }
    return accept(convertNumberText(r.number, d_.SeparateurChiffre, isPH(), sep_), r.rest);
  }

  // The number read, then the unit after it (in `rest`) and the range.
  bool accept(const NumberRead& n, View rest) {
    if (n.kind == NumberRead::Unreadable) {
      noNumber();
      return false;
    }
    double value = n.value;
    if (n.kind == NumberRead::Read && (d_.LireCoeffUnite || d_.LireNomUnite)) value *= coeffUniteLu(rest);
    if (n.kind == NumberRead::Overflow || !std::isfinite(value)) {
      noValue(ReplyStatus::Overflow);
      return false;
    }
    out_.status = ReplyStatus::Value;
    out_.value = value;
    out_.reading = value;
    out_.numberFound = true;
    out_.depassement = false;
    // Range: a value outside ValMini..ValMaxi is dropped or reported.
    if (d_.ValMini > value || value > d_.ValMaxi) {
      if (d_.FiltrageDepassement)
        out_.value = kNaN;
      else
        out_.depassement = true;
    }
    return true;
  }

  bool isPH() const {
    const Text& symbole = d_.SymboleGrandeur;
    return symbole.size() == 2 && symbole[0] == 'p' && symbole[1] == 'H';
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
  const double previous_;
  bool realigned_ = false;
  ReplyReading& out_;
};

}  // namespace

ReplyReading readReply(View received, const Tappareil& definition, char decimalSeparator, double previous) {
  ReplyReading out;
  Reader(received, definition, decimalSeparator, previous, out).run();
  return out;
}

}  // namespace acq
