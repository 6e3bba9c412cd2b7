// Physical units: the table of known units and prefixes, the reader of unit
// texts (with its normalised rewrite) and the arithmetic of units. Every
// exponent is checked against -128..127 before it is stored.
#include "units/Tunite.h"

#include "platform/Cp1252.h"

#include <algorithm>
#include <functional>
#include <limits>
#include <optional>
#include <string_view>

namespace acq {

namespace {

using Kind = TuniteSansDim;

// Exponents widened to int so that a result can be checked before it is stored.
struct Exponents {
  int puissance = 0;
  std::array<int, kBaseUnitCount> dimension{};
};

Exponents exponentsOf(const Tunite& unit) {
  Exponents e;
  e.puissance = unit.Puissance;
  for (std::size_t k = 0; k < kBaseUnitCount; ++k) e.dimension[k] = unit.Dimension[k];
  return e;
}

bool fitsExposant(int value) {
  return value >= std::numeric_limits<Tunite::Exposant>::min() &&
         value <= std::numeric_limits<Tunite::Exposant>::max();
}

bool fitsExposant(const Exponents& e) {
  return fitsExposant(e.puissance) &&
         std::all_of(e.dimension.begin(), e.dimension.end(),
                     [](int d) { return fitsExposant(d); });
}

// Stores exponents already checked with fitsExposant.
void store(Tunite& unit, const Exponents& e) {
  unit.Puissance = static_cast<Tunite::Exposant>(e.puissance);
  for (std::size_t k = 0; k < kBaseUnitCount; ++k)
    unit.Dimension[k] = static_cast<Tunite::Exposant>(e.dimension[k]);
}

template <class Op>
Exponents combine(const Exponents& a, const Exponents& b, Op op) {
  Exponents r;
  r.puissance = op(a.puissance, b.puissance);
  for (std::size_t k = 0; k < kBaseUnitCount; ++k) r.dimension[k] = op(a.dimension[k], b.dimension[k]);
  return r;
}

template <class Op>
Exponents eachOf(const Exponents& a, Op op) {
  Exponents r;
  r.puissance = op(a.puissance);
  for (std::size_t k = 0; k < kBaseUnitCount; ++k) r.dimension[k] = op(a.dimension[k]);
  return r;
}

Tunite tableEntry(const char* name, int p, std::array<int, kBaseUnitCount> d,
                  Kind kind = Kind::tuVide) {
  Tunite u;
  auto x = [](int v) { return static_cast<Tunite::Exposant>(v); };
  u.setUniteComplet(name, x(p), x(d[0]), x(d[1]), x(d[2]), x(d[3]), x(d[4]), x(d[5]), x(d[6]));
  u.sansDim = kind;
  return u;
}

// Decimal prefixes: letter and power of ten.
struct Prefixe {
  char32_t lettre;
  int puissance;
};
constexpr std::array<Prefixe, 15> kPrefixes = {{{U'E', 18}, {U'G', 9}, {U'M', 6}, {U'P', 15},
                                                {U'T', 12}, {U'a', -18}, {U'c', -2}, {U'd', -1},
                                                {U'f', -15}, {U'h', 2}, {U'k', 3}, {U'm', -3},
                                                {U'n', -9}, {U'p', -12}, {U'\u00B5', -6}}};

std::optional<int> prefixPower(char32_t c) {
  for (const auto& p : kPrefixes)
    if (p.lettre == c) return p.puissance;
  return std::nullopt;
}

// The names of TableUnites as code points, and the longest of them: no
// symbol longer than that can name an entry.
struct TableNames {
  std::array<std::u32string, kTableUnitesSize> names;
  std::size_t longest = 0;
};

const TableNames& tableNames() {
  static const TableNames table = [] {
    TableNames t;
    for (std::size_t k = 0; k < kTableUnitesSize; ++k) {
      t.names[k] = cp1252::toU32(TableUnites()[k].UniteGrandeur());
      t.longest = std::max(t.longest, t.names[k].size());
    }
    return t;
  }();
  return table;
}

// The first table entry named exactly `name`, or none.
const Tunite* findEntry(std::u32string_view name) {
  const auto& t = tableNames();
  for (std::size_t k = 0; k < kTableUnitesSize; ++k)
    if (t.names[k] == name) return &TableUnites()[k];
  return nullptr;
}

bool isAsciiLetter(char32_t c) { return (c >= U'A' && c <= U'Z') || (c >= U'a' && c <= U'z'); }
bool isDigit(char32_t c) { return c >= U'0' && c <= U'9'; }

// The integer of the "1E" power of ten: optional sign, then digits only.
// Nothing when malformed or outside -128..127.
std::optional<int> readPowerOfTen(std::u32string_view digits) {
  std::size_t k = 0;
  const bool negative = !digits.empty() && digits[0] == U'-';
  if (!digits.empty() && (digits[0] == U'-' || digits[0] == U'+')) k = 1;
  if (k == digits.size()) return std::nullopt;
  int value = 0;
  for (; k < digits.size(); ++k) {
    if (!isDigit(digits[k])) return std::nullopt;
    value = std::min(value * 10 + static_cast<int>(digits[k] - U'0'), 1000);
  }
  value = negative ? -value : value;
  if (!fitsExposant(value)) return std::nullopt;
  return value;
}

// Reads a unit text without spaces into `unit`, left to right, as a product
// of factors: [/][prefix]symbol[^][sign][digit], separated by ".", "*" or
// "-". Positions count from 1; at(pos) gives 0 outside the text, so no read
// leaves it. Signs and exponent digits are rewritten as superscripts in
// `text`. Every loop turn moves at least one character or throws.
class UnitTextReader {
 public:
  UnitTextReader(Tunite& unit, std::u32string& text) : unit_(unit), text_(text), n_(text.size()) {}

  // Throws EUniteError at the first fault; `text` is then normalised so far.
  void readAll() {
    readLeadingPower();
    Tunite factor;
    while (i_ <= n_) {
      factor.Init();
      readPrefix(factor);
      readSymbol(factor);
      readExponent(factor);
      unit_.PlusUnite(factor);
      if (!unit_.Correct) unit_.setErreurUnite();  // an exponent left -128..127
      const char32_t c = at(i_);
      if (i_ < n_ && (c == U'.' || c == U'*' || c == U'-')) ++i_;
    }
  }

 private:
  char32_t at(std::size_t pos) const { return pos >= 1 && pos <= n_ ? text_[pos - 1] : 0; }

  // "1E" then signs and digits up to (not including) the last character.
  void readLeadingPower() {
    if (n_ < 2 || at(1) != U'1' || at(2) != U'E') return;
    i_ = 3;
    while (i_ < n_ && (at(i_) == U'+' || at(i_) == U'-' || isDigit(at(i_)))) ++i_;
    if (i_ == 3) return;
    const auto power = readPowerOfTen(std::u32string_view(text_).substr(2, i_ - 3));
    if (!power) unit_.setErreurUnite();
    unit_.Puissance = static_cast<Tunite::Exposant>(*power);
  }

  // A "/" switches to the denominator for the rest of the text. A prefix
  // letter counts only when a letter, "Ω" or "µ" follows it.
  void readPrefix(Tunite& factor) {
    if (at(i_) == U'/') {
      ++i_;
      division_ = true;
      if (i_ > n_) unit_.setErreurUnite();  // nothing after the "/"
    }
    if (i_ >= n_) return;
    const auto power = prefixPower(at(i_));
    const char32_t next = at(i_ + 1);
    if (power && (isAsciiLetter(next) || next == U'\u03A9' || next == U'\u00B5')) {
      factor.Puissance = static_cast<Tunite::Exposant>(*power);
      ++i_;
    }
  }

  // The character at i and the letters after it name an entry; otherwise
  // the shortest leading part of them that names one.
  void readSymbol(Tunite& factor) {
    const std::size_t limit = tableNames().longest;
    std::size_t run = 1;
    while (run <= limit && isAsciiLetter(at(i_ + run))) ++run;
    const std::u32string_view rest = std::u32string_view(text_).substr(i_ - 1);
    const Tunite* entry = run <= limit ? findEntry(rest.substr(0, run)) : nullptr;
    std::size_t taken = run;
    for (std::size_t len = 1; entry == nullptr && len <= std::min(run, limit); ++len) {
      entry = findEntry(rest.substr(0, len));
      taken = len;
    }
    if (entry == nullptr) unit_.setErreurUnite();
    factor.PlusUnite(*entry);
    i_ += taken;
  }

  void readExponent(Tunite& factor) {
    if (i_ > n_) {
      if (division_) factor.InverseUnite();
      return;
    }
    if (at(i_) == U'^') {
      ++i_;
      if (i_ > n_) unit_.setErreurUnite();
    }
    bool negative = false;
    const char32_t sign = at(i_);
    if (sign == U'+' || sign == U'-' || sign == kSuperscriptPlus || sign == kSuperscriptMinus) {
      negative = sign == U'-' || sign == kSuperscriptMinus;
      if (sign == U'-') text_[i_ - 1] = kSuperscriptMinus;
      if (sign == U'+') text_[i_ - 1] = kSuperscriptPlus;
      ++i_;
      if (i_ > n_) unit_.setErreurUnite();
    }
    int e = 1;
    if (isDigit(at(i_))) {
      const auto digit = static_cast<std::size_t>(at(i_) - U'0');
      e = negative ? -static_cast<int>(digit) : static_cast<int>(digit);
      text_[i_ - 1] = ChiffresExposant[digit];
      ++i_;
    }
    factor.MulUnite('*', factor, static_cast<Tunite::Exposant>(division_ ? -e : e));
  }

  Tunite& unit_;
  std::u32string& text_;
  const std::size_t n_;
  std::size_t i_ = 1;
  bool division_ = false;
};

}  // namespace

const std::array<Tunite, kTableUnitesSize>& TableUnites() {
  static const std::array<Tunite, kTableUnitesSize> table = {
      tableEntry("m", 0, {1, 0, 0, 0, 0, 0, 0}),
      tableEntry("A", 0, {0, 0, 0, 1, 0, 0, 0}),
      tableEntry("g", -3, {0, 1, 0, 0, 0, 0, 0}),
      tableEntry("K", 0, {0, 0, 0, 0, 1, 0, 0}),
      tableEntry("mol", 0, {0, 0, 0, 0, 0, 1, 0}),
      tableEntry("cd", 0, {0, 0, 0, 0, 0, 0, 1}),
      tableEntry("H", 0, {2, 1, -2, -2, 0, 0, 0}),
      tableEntry("mol/L", 3, {-3, 0, 0, 0, 0, 1, 0}),
      tableEntry("F", 0, {-2, -1, 4, 2, 0, 0, 0}),
      tableEntry("N", 0, {1, 1, -2, 0, 0, 0, 0}),
      tableEntry("\u03A9", 0, {2, 1, -3, -2, 0, 0, 0}),
      tableEntry("S", 0, {-2, -1, 3, 2, 0, 0, 0}),
      tableEntry("T", 0, {0, 1, -2, -1, 0, 0, 0}),
      tableEntry("V", 0, {2, 1, -3, -1, 0, 0, 0}),
      tableEntry("Hz", 0, {0, 0, -1, 0, 0, 0, 0}),
      tableEntry("s", 0, {0, 0, 1, 0, 0, 0, 0}),
      tableEntry("Pa", 0, {-1, 1, -2, 0, 0, 0, 0}),
      tableEntry("J", 0, {2, 1, -2, 0, 0, 0, 0}),
      tableEntry("W", 0, {2, 1, -3, 0, 0, 0, 0}),
      tableEntry("C", 0, {0, 0, 1, 1, 0, 0, 0}),
      tableEntry("Wb", 0, {2, 1, -2, -1, 0, 0, 0}),
      tableEntry("lm", 0, {0, 0, 0, 0, 0, 0, 1}),
      tableEntry("N/m", 0, {0, 1, -2, 0, 0, 0, 0}),
      tableEntry("J/K", 0, {2, 1, -2, 0, -1, 0, 0}),
      tableEntry("J/kg.K", 0, {2, 0, -2, 0, -1, 0, 0}),
      tableEntry("V/m", 0, {1, 1, -3, -1, 0, 0, 0}),
      tableEntry("S/m", 0, {-3, -1, 3, 2, 0, 0, 0}),
      tableEntry("W/m.K)", 0, {1, 1, -3, 0, -1, 0, 0}),  // the name does end with ")"
      tableEntry("C.m", 0, {1, 0, 1, 1, 0, 0, 0}),
      tableEntry("\u03A9m", 0, {3, 1, -3, -2, 0, 0, 0}),
      tableEntry("N.m", 0, {2, 1, -2, 0, 0, 0, 0}),
      tableEntry("A/m", 0, {-1, 0, 0, 1, 0, 0, 0}),
      tableEntry("1", 0, {0, 0, 0, 0, 0, 0, 0}),
      tableEntry("L", -3, {3, 0, 0, 0, 0, 0, 0}),
      tableEntry("\u00B0C", 0, {0, 0, 0, 0, 1, 0, 0}),
      tableEntry("bar", 5, {-1, 1, -2, 0, 0, 0, 0}),
      tableEntry("dB", 0, {0, 0, 0, 0, 0, 0, 0}, Kind::tuDecibel),
      tableEntry("tr", 0, {0, 0, 0, 0, 0, 0, 0}, Kind::tuTour),
  };
  return table;
}

void Tunite::Init() {
  FnomUnite.clear();
  Puissance = 0;
  sansDim = Kind::tuVide;
  Dimension.fill(0);
  Correct = true;
  symboleGrandeur.clear();
}

void Tunite::EcritUniteGrandeur(const Text& value) {
  std::u32string text = cp1252::toU32(value);
  std::erase(text, U' ');
  Puissance = 0;
  Correct = true;
  Dimension.fill(0);
  sansDim = Kind::tuVide;
  FnomUnite = cp1252::fromU32(text);
  if (text.empty()) return;
  try {
    if (const Tunite* entry = findEntry(text)) {
      RecopieUnite(*entry);
      return;
    }
    UnitTextReader(*this, text).readAll();
  } catch (const EUniteError&) {
    Correct = false;
  }
  FnomUnite = cp1252::fromU32(text);
}

void Tunite::setUniteComplet(const Text& nu, Exposant p, Exposant d1, Exposant d2, Exposant d3,
                             Exposant d4, Exposant d5, Exposant d6, Exposant d7) {
  FnomUnite = nu;
  Puissance = p;
  Dimension = {d1, d2, d3, d4, d5, d6, d7};
}

void Tunite::RecopieUnite(const Tunite& unit) {
  FnomUnite = unit.FnomUnite;
  Puissance = unit.Puissance;
  sansDim = unit.sansDim;
  Dimension = unit.Dimension;
  Correct = unit.Correct;
}

void Tunite::PlusUnite(const Tunite& unit) {
  Correct = Correct && unit.Correct;
  if (!Correct) return;
  const Exponents product = combine(exponentsOf(*this), exponentsOf(unit), std::plus<>());
  if (!fitsExposant(product)) {
    Correct = false;
    return;
  }
  const Kind other = unit.sansDim;  // read before storing: `unit` may be this unit
  store(*this, product);
  if (other != Kind::tuVide) sansDim = sansDim != Kind::tuVide ? Kind::tuVide : other;
}

void Tunite::MoinsUnite(const Tunite& unit) {
  Correct = Correct && unit.Correct;
  if (!Correct) return;
  const Exponents quotient = combine(exponentsOf(*this), exponentsOf(unit), std::minus<>());
  if (!fitsExposant(quotient)) {
    Correct = false;
    return;
  }
  if (unit.sansDim != Kind::tuVide) sansDim = Kind::tuVide;
  store(*this, quotient);
}

void Tunite::AdUnite(char op, const Tunite& left, const Tunite& right) {
  const Exponents l = exponentsOf(left);
  const Exponents r = exponentsOf(right);
  const Kind lk = left.sansDim;
  const Kind rk = right.sansDim;
  Correct = left.Correct && right.Correct;
  if (!Correct) return;
  if (op != '+' && op != '-') {
    sansDim = Kind::tuVide;
    return;
  }
  const Exponents result = op == '+' ? combine(l, r, std::plus<>()) : combine(l, r, std::minus<>());
  if (!fitsExposant(result)) {
    Correct = false;
    return;
  }
  store(*this, result);
  sansDim = Kind::tuVide;
  if (op == '+' && lk != Kind::tuVide && rk == Kind::tuVide) sansDim = lk;
  if (op == '+' && lk == Kind::tuVide && rk != Kind::tuVide) sansDim = rk;
  if (op == '-' && rk == Kind::tuVide) sansDim = lk;
}

void Tunite::MulUnite(char op, const Tunite& unit, Exposant power) {
  Correct = Correct && unit.Correct;
  if (!Correct) return;
  const Exponents base = exponentsOf(unit);
  const int p = power;
  if (p != 1) sansDim = Kind::tuVide;
  if (op == '*') {
    const Exponents result = eachOf(base, [p](int v) { return v * p; });
    if (!fitsExposant(result)) setErreurUnite();
    store(*this, result);
  } else if (op == '/') {
    if (p == 0) setErreurUnite();
    const Exponents remainders = eachOf(base, [p](int v) { return v % p; });
    if (remainders.puissance != 0 ||
        std::any_of(remainders.dimension.begin(), remainders.dimension.end(),
                    [](int r) { return r != 0; }))
      setErreurUnite();
    const Exponents result = eachOf(base, [p](int v) { return v / p; });
    if (!fitsExposant(result)) setErreurUnite();  // -128 / -1
    store(*this, result);
  }
}

void Tunite::PuissUnite(char op, Exposant power) { MulUnite(op, *this, power); }

void Tunite::InverseUnite() {
  if (!Correct) return;
  const Exponents inverse = eachOf(exponentsOf(*this), [](int v) { return -v; });
  if (!fitsExposant(inverse)) {
    Correct = false;
    return;
  }
  store(*this, inverse);
  sansDim = Kind::tuVide;
}

void Tunite::setErreurUnite() {
  Correct = false;
  throw EUniteError();
}

}  // namespace acq
