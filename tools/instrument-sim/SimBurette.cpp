// The simulated motor burette: command lines in, replies out, the volume
// delivered following the running time.
#include "SimBurette.h"

#include "platform/NumberFormat.h"

#include <algorithm>
#include <array>
#include <cctype>
#include <charconv>
#include <optional>

namespace acq {

namespace {

constexpr std::string_view kLineEnd = "\r\n";
constexpr std::string_view kAddress = "01";
constexpr std::string_view kBroadcast = "99";  // the address of "AA01" only

ByteString line(std::string_view text) { return ByteString(text) + ByteString(kLineEnd); }

// Digits, ".", exactly two decimals: the only way the program writes a volume.
std::optional<double> readVolume(const ByteString& text) {
  const std::size_t point = text.find('.');
  if (point == ByteString::npos || point == 0 || text.size() - point != 3) return std::nullopt;
  const auto digit = [](char c) { return std::isdigit(static_cast<unsigned char>(c)) != 0; };
  for (std::size_t i = 0; i < text.size(); ++i)
    if (i != point && !digit(text[i])) return std::nullopt;
  return parseNumber(text, '.');
}

// "V=" and the volume with three decimals and ".", whatever the locale.
ByteString volumeReply(double volumeMl) {
  std::array<char, 32> digits{};
  const auto written = std::to_chars(digits.data(), digits.data() + digits.size(), volumeMl,
                                     std::chars_format::fixed, 3);
  return line("V=" + ByteString(digits.data(), written.ptr));
}

}  // namespace

SimBurette::SimBurette(BuretteSettings settings) : settings_(settings) {
  settings_.capacityMl = std::clamp(settings_.capacityMl, 1, 99);
  settings_.fillMs = std::max<std::int64_t>(settings_.fillMs, 0);
}

ByteString SimBurette::receive(const ByteString& bytes, std::int64_t nowMs) {
  pending_ += bytes;
  ByteString replies;
  for (std::size_t end = pending_.find(kLineEnd); end != ByteString::npos; end = pending_.find(kLineEnd)) {
    replies += answer(pending_.substr(0, end), nowMs);
    pending_.erase(0, end + kLineEnd.size());
  }
  if (pending_.size() > kMaxLineBytes) {
    pending_.clear();
    replies += line("ERROR");
  }
  return replies;
}

ByteString SimBurette::answer(const ByteString& request, std::int64_t nowMs) {
  const std::string_view text(request);
  if (text == ByteString(kBroadcast) + "AA01") return line(ByteString(kBroadcast) + "Y");
  if (!text.starts_with(kAddress)) return line("ERROR");
  const ByteString command(text.substr(kAddress.size()));
  const ByteString acknowledged = line(ByteString(kAddress) + "Y");
  if (command == "RH") return line(settings_.universal ? "TITRONIC universal V1.00" : "TITRONIC basic V1.00");
  if (command == "RA") {
    const int ml = settings_.capacityMl;
    return line("RA:" + ByteString(1, static_cast<char>('0' + ml / 10)) + static_cast<char>('0' + ml % 10));
  }
  if (command == "GDM10,0" || command == "MO2" || command == "BN") return acknowledged;
  if (command == "BF") {
    fill(nowMs);
    return acknowledged;
  }
  if (command == "RS") return line(busyAt(nowMs) ? "BUSY" : "READY");
  if (command == "VO") return volumeReply(volumeAt(nowMs));
  if (command.starts_with("DA")) return deliver(command.substr(2), nowMs);
  return line("ERROR");
}

// A new delivery starts from the volume reached now and goes `amount` further
// than the previous target, within the capacity. The burette cannot deliver
// while it fills.
ByteString SimBurette::deliver(const ByteString& amount, std::int64_t nowMs) {
  const std::optional<double> ml = readVolume(amount);
  if (!ml || nowMs < fillEndMs_) return line("ERROR");
  fromMl_ = volumeAt(nowMs);
  fromMs_ = nowMs;
  targetMl_ = std::min(targetMl_ + *ml, static_cast<double>(settings_.capacityMl));
  return line(ByteString(kAddress) + "Y");
}

// A fill stops any delivery; the burette is then back at 0 mL delivered.
void SimBurette::fill(std::int64_t nowMs) {
  fromMl_ = 0;
  targetMl_ = 0;
  fromMs_ = nowMs;
  fillEndMs_ = nowMs + settings_.fillMs;
}

double SimBurette::volumeAt(std::int64_t nowMs) const {
  const double elapsedMinutes = static_cast<double>(std::max<std::int64_t>(nowMs - fromMs_, 0)) / 60000.0;
  return std::min(fromMl_ + kSpeedMlPerMinute * elapsedMinutes, targetMl_);
}

bool SimBurette::busyAt(std::int64_t nowMs) const { return nowMs < fillEndMs_ || volumeAt(nowMs) < targetMl_; }

}  // namespace acq
