// Lays out a simulated instrument's reply from its device definition, one
// layout per way the program reads a reply: a NbreCarac-byte record, the
// NumeroOrdre-th number of NbreLignes lines, the |DebutNombre| bytes before a
// marker, the text after a marker. Line ends are CR LF.
#include "ReplyBuilder.h"

#include "instruments/OneBasedText.h"
#include "platform/Cp1252.h"

#include <algorithm>
#include <charconv>
#include <cmath>

namespace acq {

namespace {

const ByteString kLineEnd = "\r\n";

struct Prefix {
  char letter;  // 0: none
  double factor;
};

// A prefix that keeps the number between 1 and 1000 where the reader knows
// one ("M" is read as milli by the instruments' convention, so it is not used).
Prefix choosePrefix(double value) {
  const double a = std::fabs(value);
  if (a == 0 || (a >= 1 && a < 1e3)) return {0, 1};
  if (a >= 1e9) return {'G', 1e9};
  if (a >= 1e3) return {'k', 1e3};
  if (a >= 1e-3) return {'m', 1e-3};
  if (a >= 1e-6) return {'u', 1e-6};
  if (a >= 1e-9) return {'n', 1e-9};
  return {'p', 1e-12};
}

// Whether the reader takes byte `c` after a number as a unit prefix.
bool readAsPrefix(char c) {
  switch (static_cast<unsigned char>(c)) {
    case 'G': case 'M': case 'm': case 'k': case 'n': case 'p':
    case 'u': case 127: case 129: case 181: case 230:
      return true;
    default:
      return false;
  }
}

bool isStartByte(char c) { return c == '+' || c == '-' || (c >= '0' && c <= '9'); }

bool holdsStartByte(const ByteString& s) { return std::any_of(s.begin(), s.end(), isStartByte); }

Outcome fail(const char* why) { return Outcome::failure(why); }

}  // namespace

ReplyBuilder::ReplyBuilder(const Tappareil& device)
    : envoiDirect_(device.EnvoiDirect),
      formatFixe_(device.FormatFixe),
      readsPrefix_(device.LireCoeffUnite || device.LireNomUnite),
      isPH_(device.SymboleGrandeur == "pH"),
      demande_(device.Demande),
      unit_(cp1252::encode(device.UniteGrandeur, '\0')),
      texteVerif_(device.TexteVerif),
      numeroVerif_(device.NumeroVerif),
      debutNombre_(device.DebutNombre),
      nbreCarac_(device.NbreCarac),
      numeroOrdre_(std::max(1, int{device.NumeroOrdre})),
      nbreLignes_(std::max(1, int{device.NbreLignes})),
      precision_(device.Precision > 0 ? device.Precision : 5),
      separateur_(device.SeparateurChiffre) {
  // A unit the instrument's code page cannot write is left out of the reply.
  if (unit_.find('\0') != ByteString::npos) unit_.clear();
}

BuiltReply ReplyBuilder::build(double value, int decimals) const {
  if (!std::isfinite(value)) return {fail("valeur non finie"), {}, value};
  const Prefix prefix = readsPrefix_ ? choosePrefix(value) : Prefix{0, 1};
  const double mantissa = value / prefix.factor;
  const int leading = mantissa == 0 ? 0 : static_cast<int>(std::floor(std::log10(std::fabs(mantissa))));
  // A pH meter's number without a decimal mark is read as 7.35 for 735: keep one.
  const int fewest = isPH_ ? 1 : 0;
  const int most = std::max({fewest, std::clamp(precision_ - 1 - leading, 0, 9), std::clamp(decimals, 0, 9)});
  BuiltReply reply;
  for (int shown = most; shown >= fewest; --shown) {
    reply = layOut(mantissa, shown, prefix.letter, prefix.factor);
    if (reply.outcome) break;
  }
  return reply;
}

BuiltReply ReplyBuilder::layOut(double mantissa, int decimals, char prefix, double factor) const {
  BuiltReply reply;
  char digits[80];
  const auto written = std::to_chars(digits, digits + sizeof digits, mantissa, std::chars_format::fixed, decimals);
  ByteString number(digits, written.ptr);
  double sent = 0;
  std::from_chars(number.data(), number.data() + number.size(), sent);
  reply.value = sent * factor;
  // With "." as the digit-group separator the decimal mark has to be ",".
  if (separateur_ == '.') std::replace(number.begin(), number.end(), '.', ',');

  const bool marker = envoiDirect_ && !demande_.empty();
  const bool markerBefore = marker && debutNombre_ <= 0;
  ByteString tail;
  reply.outcome = suffix(prefix, !markerBefore, tail);
  if (!reply.outcome) return reply;
  const ByteString token = number + tail;

  if (markerBefore) {
    reply.outcome = lineWithMarkerBefore(token, reply.bytes);
  } else if (marker) {
    reply.outcome = formatFixe_ ? fixedRecord(demande_, debutNombre_, token, true, reply.bytes)
                                : lineWithMarkerAfter(token, reply.bytes);
  } else if (formatFixe_) {
    // A reply to a request counts a negative start back from its end; an
    // instrument that sends on its own starts the search at its first byte.
    std::int64_t position = debutNombre_;
    if (!envoiDirect_ && position < 0) position += std::int64_t{nbreCarac_} + 1;
    reply.outcome = fixedRecord({}, std::max<std::int64_t>(position, 1), token, false, reply.bytes);
  } else {
    reply.outcome = valueLines(token, reply.bytes);
  }
  return reply;
}

// What follows the number: the unit prefix (and unit) when the definition
// reads one, then the verification text at NumeroVerif.
Outcome ReplyBuilder::suffix(char prefix, bool withUnit, ByteString& out) const {
  ByteString s;
  if (readsPrefix_) {
    s += gap();
    if (prefix != 0) s += prefix;
    // Without a prefix, a unit starting with a prefix letter would scale the value.
    if (withUnit && !unit_.empty() && (prefix != 0 || !readAsPrefix(unit_.front()))) s += unit_;
  }
  if (!texteVerif_.empty() && numeroVerif_ > 0) {
    const std::int64_t at = posOf(texteVerif_, s);
    if (at != numeroVerif_) {
      if (at != 0 || lengthOf(s) > numeroVerif_ - 1) return fail("le texte de vérification ne tient pas à sa place");
      s += ByteString(static_cast<std::size_t>(numeroVerif_ - 1 - lengthOf(s)), gap());
      s += texteVerif_;
    }
  }
  if (!s.empty() && continuesNumber(s.front())) return fail("le texte qui suit le nombre le prolongerait");
  out = s;
  return Outcome::success();
}

// NbreLignes lines holding NumeroOrdre numbers, the value last of them.
Outcome ReplyBuilder::valueLines(const ByteString& valueToken, ByteString& out) const {
  std::vector<ByteString> content(static_cast<std::size_t>(ordinal() - 1), ByteString("0"));
  content.push_back(valueToken);
  const auto lineCount = static_cast<std::size_t>(nbreLignes_);
  if (content.size() > lineCount) {
    // More numbers than lines: the last line takes the rest.
    const ByteString joiner = separateur_ == ' ' ? " ; " : " ";
    ByteString last;
    for (std::size_t i = lineCount - 1; i < content.size(); ++i) last += (last.empty() ? "" : joiner) + content[i];
    content.resize(lineCount - 1);
    content.push_back(last);
  }
  out = lines(std::move(content));
  return Outcome::success();
}

// The |DebutNombre| bytes just before the marker hold the number and what
// follows it; the marker is the unit.
Outcome ReplyBuilder::lineWithMarkerBefore(const ByteString& valueToken, ByteString& out) const {
  const std::int64_t window = -std::int64_t{debutNombre_};
  ByteString content = tokensOnOneLine(valueToken);
  // A blank before the unit, unless the prefix (or its blank) is already there.
  if (!readsPrefix_ && lengthOf(content) < window) content += gap();
  if (window == 0 || lengthOf(content) > window) return fail("la valeur ne tient pas devant le repère");
  const ByteString line = ByteString(static_cast<std::size_t>(window - lengthOf(content)), ' ') + content + demande_;
  if (!formatFixe_) {
    out = lines({line});
    return Outcome::success();
  }
  const std::int64_t room = std::int64_t{nbreCarac_} - lengthOf(line);
  if (room < 0) return fail("l'enregistrement est trop court pour la valeur");
  const ByteString end = room >= 2 ? kLineEnd : room == 1 ? "\r" : "";
  out = ByteString(static_cast<std::size_t>(room - lengthOf(end)), ' ') + line + end;
  return Outcome::success();
}

// The marker, then the number from DebutNombre counted from the marker's
// first byte (or as the NumeroOrdre-th number after the marker).
Outcome ReplyBuilder::lineWithMarkerAfter(const ByteString& valueToken, ByteString& out) const {
  if (ordinal() > 1 && holdsStartByte(demande_)) return fail("le repère contient des chiffres");
  const std::int64_t lead = std::int64_t{debutNombre_} - 1 - lengthOf(demande_);
  if (lead < 0 && holdsStartByte(demande_.substr(static_cast<std::size_t>(debutNombre_ - 1))))
    return fail("le repère contient des chiffres à la place du nombre");
  const ByteString line = demande_ + ByteString(static_cast<std::size_t>(std::max<std::int64_t>(lead, 1)), ' ') +
                          tokensOnOneLine(valueToken);
  out = lines({line});
  return Outcome::success();
}

// A record of NbreCarac bytes: `head` (the marker, or nothing), the number
// where the search starts (`position`, counted from the record's first byte),
// blanks, and CR LF as far as there is room. `needsTrailer`: the reader drops
// the record's last byte, which must not be part of the number.
Outcome ReplyBuilder::fixedRecord(const ByteString& head, std::int64_t position, const ByteString& valueToken,
                                  bool needsTrailer, ByteString& out) const {
  std::int64_t lead = position - 1 - lengthOf(head);
  if (!head.empty()) {
    if (lead < 0 && holdsStartByte(head.substr(static_cast<std::size_t>(std::max<std::int64_t>(position - 1, 0)))))
      return fail("le repère contient des chiffres à la place du nombre");
    lead = std::max<std::int64_t>(lead, 1);
  }
  ByteString record = head + ByteString(static_cast<std::size_t>(std::max<std::int64_t>(lead, 0)), ' ') + valueToken;
  const std::int64_t room = std::int64_t{nbreCarac_} - lengthOf(record);
  if (room < (needsTrailer ? 1 : 0)) return fail("l'enregistrement est trop court pour la valeur");
  const ByteString end = room >= 2 ? kLineEnd : room == 1 ? "\r" : "";
  record += ByteString(static_cast<std::size_t>(room - lengthOf(end)), gap()) + end;
  out = record;
  return Outcome::success();
}

// NumeroOrdre - 1 numbers "0", then the value, on one line.
ByteString ReplyBuilder::tokensOnOneLine(const ByteString& valueToken) const {
  const ByteString joiner = separateur_ == ' ' ? " ; " : " ";
  ByteString line;
  for (int i = 1; i < ordinal(); ++i) line += "0" + joiner;
  return line + valueToken;
}

// The given lines, then filler lines up to NbreLignes, each ended by CR LF.
ByteString ReplyBuilder::lines(std::vector<ByteString> content) const {
  ByteString filler = "__________";
  if (!demande_.empty() && filler.find(demande_) != ByteString::npos) filler = "**********";
  while (content.size() < static_cast<std::size_t>(nbreLignes_)) content.push_back(filler);
  ByteString out;
  for (const ByteString& line : content) out += line + kLineEnd;
  return out;
}

// Bytes that the number search would take as part of the number.
bool ReplyBuilder::continuesNumber(char c) const {
  return (c >= '0' && c <= '9') || c == '+' || c == '-' || c == 'E' || c == 'e' || c == '.' || c == ',' ||
         c == '\x7F' || (separateur_ != '\0' && c == separateur_);
}

// Which number of the line is the value: always the first in a fixed format.
int ReplyBuilder::ordinal() const { return formatFixe_ ? 1 : numeroOrdre_; }

// The blank that ends a number: a tab when a space is the digit-group separator.
char ReplyBuilder::gap() const { return separateur_ == ' ' ? '\t' : ' '; }

}  // namespace acq
