// The values a simulated instrument reports: constant, ramp, noise, or a
// titration curve that moves with the running time.
#include "ValueSource.h"

#include "platform/NumberFormat.h"

#include <cmath>
#include <optional>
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

}  // namespace

ValueSource ValueSource::constant(double value) {
  ValueSource source;
  source.a_ = value;
  return source;
}

Outcome ValueSource::parse(const Text& description, ValueSource& source) {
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
  }
  return a_;
}

}  // namespace acq
