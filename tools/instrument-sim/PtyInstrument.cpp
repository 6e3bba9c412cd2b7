// A simulated instrument on a pseudo-terminal's master side: replies built
// from the device definition (or captured ones), sent when the request has
// come or, for an instrument that sends on its own, every period.
#include "PtyInstrument.h"

#include <algorithm>
#include <cmath>
#include <cstdio>

namespace acq {

namespace {

constexpr std::size_t kMaxRequestBytes = 512;

bool endsWith(const ByteString& s, const ByteString& end) {
  return s.size() >= end.size() && s.compare(s.size() - end.size(), end.size(), end) == 0;
}

}  // namespace

PtyInstrument::PtyInstrument(std::unique_ptr<Tappareil> device, ValueSource values, std::vector<ByteString> replies,
                             int periodMs)
    : device_(std::move(device)),
      builder_(*device_),
      values_(std::move(values)),
      replies_(std::move(replies)),
      periodMs_(periodMs),
      terminal_(device_->NomAppareil) {
  period_.setInterval(periodMs_);
  QObject::connect(&period_, &QTimer::timeout, [this] { onPeriod(); });
  QObject::connect(&pace_, &QTimer::timeout, [this] { linePaced_ ? sendDueBytes() : sendNextByte(); });
  pace_.setTimerType(Qt::PreciseTimer);
  terminal_.setOnBytes([this](const ByteString& bytes) { onBytes(bytes); });
  terminal_.setOnConnection([this](bool connected) { onConnection(connected); });
}

Outcome PtyInstrument::start() {
  if (const Outcome opened = terminal_.start(); !opened) return opened;
  running_.start();
  if (!answersRequests()) period_.start();
  return Outcome::success();
}

// Instruments that send on their own, and those with no request to wait for,
// speak every period.
bool PtyInstrument::answersRequests() const { return !builder_.sendsOnItsOwn() && !builder_.request().empty(); }

void PtyInstrument::onConnection(bool connected) {
  received_.clear();
  outgoing_.clear();
  messageBytes_.clear();
  pace_.stop();
  // The first message a whole period after the port opened.
  if (connected && !answersRequests()) period_.start();
}

void PtyInstrument::onBytes(const ByteString& bytes) {
  if (!answersRequests()) return;
  received_ += bytes;
  if (endsWith(received_, builder_.request())) {
    received_.clear();
    if (!outgoing_.empty() || !messageBytes_.empty()) return;
    // At the line's pace the request has only now finished coming over the line.
    if (linePaced_) messageStartNs_ = running_.nsecsElapsed() + static_cast<qint64>(builder_.request().size() * byteNanoseconds());
    sendMessage(nextMessage());
  } else if (received_.size() > kMaxRequestBytes) {
    received_.erase(0, received_.size() - builder_.request().size());
  }
}

void PtyInstrument::onPeriod() {
  if (!terminal_.connected() || !outgoing_.empty() || !messageBytes_.empty()) return;
  if (linePaced_) messageStartNs_ = running_.nsecsElapsed();
  sendMessage(nextMessage());
}

// One byte on the line: a start bit, the data bits, a parity bit when there
// is one, the stop bits.
double PtyInstrument::byteNanoseconds() const {
  const int bits = 1 + device_->DataBits + (device_->Parite == pNone ? 0 : 1) + device_->StopBits;
  return 1e9 * bits / std::max<std::int32_t>(device_->Baud, 1);
}

// The bytes whose time on the line has come go out together; the timer
// wakes at the next one's time.
void PtyInstrument::sendDueBytes() {
  if (messageBytes_.empty() || !terminal_.connected()) {
    messageBytes_.clear();
    pace_.stop();
    return;
  }
  const double octet = byteNanoseconds();
  const qint64 now = running_.nsecsElapsed();
  const auto dus = static_cast<std::size_t>(std::max<double>(0, static_cast<double>(now - messageStartNs_) / octet));
  const std::size_t jusque = std::min(dus, messageBytes_.size());
  if (jusque > messageSent_) {
    terminal_.send(messageBytes_.substr(messageSent_, jusque - messageSent_));
    messageSent_ = jusque;
  }
  if (messageSent_ >= messageBytes_.size()) {
    messageBytes_.clear();
    pace_.stop();
    return;
  }
  const double prochain = static_cast<double>(messageStartNs_) + static_cast<double>(messageSent_ + 1) * octet;
  pace_.start(std::max(0, static_cast<int>(std::ceil((prochain - static_cast<double>(now)) / 1e6))));
}

void PtyInstrument::sendMessage(const ByteString& bytes) {
  if (linePaced_) {
    messageBytes_ = bytes;
    messageSent_ = 0;
    sendDueBytes();
    return;
  }
  if (byteGapMs_ <= 0) {
    terminal_.send(bytes);
    return;
  }
  outgoing_ = bytes;
  pace_.start(byteGapMs_);
}

void PtyInstrument::sendNextByte() {
  if (outgoing_.empty() || !terminal_.connected()) {
    outgoing_.clear();
    pace_.stop();
    return;
  }
  terminal_.send(outgoing_.substr(0, 1));
  outgoing_.erase(0, 1);
  if (outgoing_.empty()) pace_.stop();
}

ByteString PtyInstrument::nextMessage() {
  if (!replies_.empty()) {
    const ByteString& reply = replies_[nextReply_];
    nextReply_ = (nextReply_ + 1) % replies_.size();
    return reply;
  }
  const double value = values_.next(static_cast<double>(running_.elapsed()) / 1000.0);
  const BuiltReply reply = builder_.build(value, values_.decimals().value_or(0));
  if (!reply.outcome) {
    std::fprintf(stderr, "%s : valeur %g impossible à envoyer : %s\n", name().c_str(), value,
                 reply.outcome.message.c_str());
    return {};
  }
  return reply.bytes;
}

}  // namespace acq
