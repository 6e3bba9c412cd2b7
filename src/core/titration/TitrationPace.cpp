// The titration's pace from its recent points, and the progress line built from it.
#include "titration/TitrationPace.h"

#include "platform/NumberFormat.h"
#include "platform/Translate.h"

#include <algorithm>
#include <cmath>
#include <limits>

namespace acq {

void TitrationPace::add(double seconds, double volume) {
  if (!std::isfinite(seconds) || !std::isfinite(volume)) return;
  if (!points_.empty() && seconds < points_.back().seconds) return;
  points_.push_back({seconds, volume});
  // Keep the recent points, and always two for a pace.
  while (points_.size() > 2 && points_[1].seconds <= seconds - recent_) points_.pop_front();
}

double TitrationPace::mlPerSecond() const {
  const double nan = std::numeric_limits<double>::quiet_NaN();
  if (points_.size() < 2) return nan;
  const Point& first = points_.front();
  const Point& last = points_.back();
  const double pace = (last.volume - first.volume) / (last.seconds - first.seconds);
  return pace > 0 && std::isfinite(pace) ? pace : nan;
}

double TitrationPace::secondsLeft(double now, double endVolume) const {
  const double pace = mlPerSecond();
  if (std::isnan(pace)) return pace;
  const Point& last = points_.back();
  const double left = (endVolume - last.volume) / pace - (now - last.seconds);
  return std::max(left, 0.0);
}

namespace {

Text durationText(double seconds) {
  const long long step = seconds < 57.5 ? 5 : 10;
  const long long rounded = std::llround(seconds / static_cast<double>(step)) * step;
  const long long minutes = rounded / 60;
  const long long rest = rounded % 60;
  if (minutes == 0) return std::to_string(rest) + " s";
  return std::to_string(minutes) + " min" + (rest > 0 ? " " + std::to_string(rest) + " s" : Text());
}

}  // namespace

Text titrationProgressText(const Text& volumeSymbol, double delivered, double capacity, const Text& unit,
                           double secondsLeft, char decimalSeparator) {
  Text text = volumeSymbol + " = " + formatFixed(delivered, 15, 2, decimalSeparator) + " " + unit + coreTr("TitrationPace", " sur ") +
              formatGeneral(capacity, 6, 1, decimalSeparator) + " " + unit;
  if (!std::isfinite(secondsLeft)) return text;
  const Text left = durationText(secondsLeft);
  return text + (left == "0 s" ? coreTr("TitrationPace", ", fin imminente") : coreArg(coreTr("TitrationPace", ", fin dans %1 environ"), {left}));
}

}  // namespace acq
