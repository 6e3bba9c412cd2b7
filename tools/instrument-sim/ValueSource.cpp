// The values a simulated instrument reports: constant, ramp, noise, a
// titration curve that moves with the running time, or the pH of a strong
// acid titrated by the base the simulated burette delivers.
#include "ValueSource.h"

#include "platform/NumberFormat.h"

#include <algorithm>
#include <cmath>
#include <optional>
#include <utility>
#include <vector>

namespace acq {

namespace {

std::vector<Text> splitColons(const Text& text) {
  std::vector<Text> parts;
  std::size_t start = 0;
  for (std::size_t at = text.find(':'); at != Text::npos; at = text.find(':', start)) {
    parts.push_back(text.substr(start, at - start));
    start = at + 1;
  }
  parts.push_back(text.substr(start));
  return parts;
}

constexpr double kKw = 1e-14;  // ionic product of water at 25 °C

// pH of `acidMl` mL of strong acid at `acid` mol/L after `baseMl` mL of strong
// base at `base` mol/L, from the charge balance [H+] + [Na+] = [Cl-] + Kw/[H+]:
// [H+]² - d·[H+] - Kw = 0 with d = [Cl-] - [Na+]. The root is written so that
// it loses no digits on either side of the equivalence.
double strongAcidPh(double acid, double acidMl, double base, double baseMl) {
  const double totalMl = acidMl + baseMl;
  const double d = (acid * acidMl - base * baseMl) / totalMl;
  const double root = std::sqrt(d * d + 4 * kKw);
  const double h = d >= 0 ? (d + root) / 2 : 2 * kKw / (root - d);
  return -std::log10(h);
}

}  // namespace

ValueSource ValueSource::constant(double value) {
  ValueSource source;
  source.a_ = value;
  return source;
}

bool ValueSource::followsBurette(const Text& description) { return splitColons(description).front() == "burette"; }

Outcome ValueSource::parse(const Text& description, ValueSource& source, DeliveredVolume burette) {
  const std::vector<Text> parts = splitColons(description);
  const Text& kind = parts.front();
  std::vector<double> numbers;
  for (std::size_t i = 1; i < parts.size(); ++i) {
    const std::optional<double> number = parseNumber(parts[i], '.');
    if (!number || !std::isfinite(*number)) return Outcome::failure("nombre illisible dans « " + description + " »");
    numbers.push_back(*number);
  }
  ValueSource parsed;
  std::size_t wanted = 0;
  if (kind == "constant") {
    wanted = 1;
  } else if (kind == "ramp") {
    parsed.kind_ = Kind::Ramp;
    wanted = 2;
  } else if (kind == "noise") {
    parsed.kind_ = Kind::Noise;
    wanted = 2;
  } else if (kind == "titration") {
    parsed.kind_ = Kind::Titration;
    wanted = 4;
  } else if (kind == "burette") {
    if (!burette) return Outcome::failure("« " + description + " » suit la burette simulée : ajouter --burette");
    parsed.kind_ = Kind::Burette;
    parsed.burette_ = std::move(burette);
    wanted = 3;
  } else {
    return Outcome::failure("valeurs inconnues : « " + description + " »");
  }
  if (numbers.size() != wanted)
    return Outcome::failure("« " + kind + " » attend " + std::to_string(wanted) + " nombre(s)");
  numbers.resize(4, 0.0);
  parsed.a_ = numbers[0];
  parsed.b_ = numbers[1];
  parsed.c_ = numbers[2];
  parsed.d_ = numbers[3];
  if (parsed.kind_ == Kind::Titration && (parsed.c_ <= 0 || parsed.d_ < 0))
    return Outcome::failure("titration : le volume équivalent doit être positif et le débit non négatif");
  if (parsed.kind_ == Kind::Burette && (parsed.a_ <= 0 || parsed.b_ <= 0 || parsed.c_ <= 0))
    return Outcome::failure("burette : concentrations et volume d'acide doivent être positifs");
  source = parsed;
  return Outcome::success();
}

double ValueSource::next(double elapsedSeconds) {
  const std::uint64_t index = count_++;
  switch (kind_) {
    case Kind::Constant:
      return a_;
    case Kind::Ramp:
      return a_ + b_ * static_cast<double>(index);
    case Kind::Noise:
      return std::uniform_real_distribution<double>(a_ - std::fabs(b_), a_ + std::fabs(b_))(random_);
    case Kind::Titration: {
      const double volume = d_ * elapsedSeconds;
      const double width = c_ / 25;
      return a_ + (b_ - a_) / (1 + std::exp(-(volume - c_) / width));
    }
    case Kind::Burette:
      return strongAcidPh(a_, b_, c_, std::max(burette_(), 0.0));
  }
  return a_;
}

}  // namespace acq
