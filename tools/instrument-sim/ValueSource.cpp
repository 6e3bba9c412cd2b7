// The values a simulated instrument reports: constant, ramp, noise, a
// titration curve that moves with the running time, or the pH of an acid
// titrated by the base the simulated burette delivers.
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

// The pH meter of a "chemistry" beaker: its resolution and the amplitude of
// its noise, in pH.
constexpr double kMeterResolution = 0.01;
constexpr double kMeterNoise = 0.01;

}  // namespace

ValueSource ValueSource::constant(double value) {
  ValueSource source;
  source.a_ = value;
  return source;
}

bool ValueSource::followsBurette(const Text& description) {
  const Text kind = splitColons(description).front();
  return kind == "burette" || kind == "chemistry";
}

Outcome ValueSource::parseChemistry(const Text& description, ValueSource& source, DeliveredVolume burette) {
  const std::vector<Text> parts = splitColons(description);
  if (parts.size() < 2 || parts.size() > 3)
    return Outcome::failure("« chemistry » attend un cas (strong, weak, diacid) et, au choix, le volume d'eau");
  double water = 0;
  if (parts.size() == 3) {
    const std::optional<double> ml = parseNumber(parts[2], '.');
    if (!ml || !std::isfinite(*ml) || *ml < 0 || *ml > 1000)
      return Outcome::failure("volume d'eau illisible (0 à 1000 mL) dans « " + description + " »");
    water = *ml;
  }
  const Text& name = parts[1];
  std::optional<AcidBaseTitration> beaker;
  if (name == "strong") beaker = AcidBaseTitration::hydrochloric(water);
  if (name == "weak") beaker = AcidBaseTitration::acetic(water);
  if (name == "diacid") beaker = AcidBaseTitration::sulfurous(water);
  if (!beaker) return Outcome::failure("cas inconnu « " + name + " » : strong, weak ou diacid");
  if (!burette) return Outcome::failure("« " + description + " » suit la burette simulée : ajouter --burette");
  ValueSource parsed;
  parsed.kind_ = Kind::Chemistry;
  parsed.burette_ = std::move(burette);
  parsed.beaker_ = beaker;
  source = parsed;
  return Outcome::success();
}

Outcome ValueSource::parse(const Text& description, ValueSource& source, DeliveredVolume burette) {
  const std::vector<Text> parts = splitColons(description);
  const Text& kind = parts.front();
  if (kind == "chemistry") return parseChemistry(description, source, std::move(burette));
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
  if (parsed.kind_ == Kind::Burette) parsed.beaker_ = AcidBaseTitration(parsed.a_, parsed.b_, parsed.c_, 0, {});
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
      return beaker_->ph(burette_());
    case Kind::Chemistry: {
      const double noise = std::uniform_real_distribution<double>(-kMeterNoise, kMeterNoise)(random_);
      return std::round((beaker_->ph(burette_()) + noise) / kMeterResolution) * kMeterResolution;
    }
  }
  return a_;
}

std::optional<int> ValueSource::decimals() const {
  if (kind_ == Kind::Chemistry) return 2;
  return std::nullopt;
}

}  // namespace acq
