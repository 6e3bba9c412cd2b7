// A simulated instrument on a pseudo-terminal's master side. Our copy of the
// slave side is closed at once, so the master reports a hang-up exactly while
// the program does not hold the port: reads are then stopped (they would fail
// again and again) and a slow timer watches for the port to open.
#include "PtyInstrument.h"

#include <cerrno>
#include <cmath>
#include <cstdio>
#include <cstring>
#include <fcntl.h>
#include <poll.h>
#include <pty.h>
#include <termios.h>
#include <unistd.h>
#include <sys/stat.h>

namespace acq {

namespace {

constexpr int kWatchMs = 50;
constexpr std::size_t kMaxRequestBytes = 512;

bool makeRaw(int fd) {
  termios settings{};
  if (tcgetattr(fd, &settings) != 0) return false;
  cfmakeraw(&settings);
  return tcsetattr(fd, TCSANOW, &settings) == 0;
}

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
      periodMs_(periodMs) {
  watch_.setInterval(kWatchMs);
  QObject::connect(&watch_, &QTimer::timeout, [this] { watchConnection(); });
  period_.setInterval(periodMs_);
  QObject::connect(&period_, &QTimer::timeout, [this] { onPeriod(); });
}

PtyInstrument::~PtyInstrument() {
  readable_.reset();
  if (master_ >= 0) ::close(master_);
  if (!linkPath_.empty()) {
    char target[4096];
    const ssize_t length = ::readlink(linkPath_.c_str(), target, sizeof target - 1);
    if (length > 0 && Text(target, static_cast<std::size_t>(length)) == slavePath_) ::unlink(linkPath_.c_str());
  }
}

Outcome PtyInstrument::start() {
  int slave = -1;
  char name[256] = {};
  if (::openpty(&master_, &slave, name, nullptr, nullptr) != 0)
    return Outcome::failure("pseudo-terminal impossible à ouvrir : " + Text(std::strerror(errno)));
  slavePath_ = name;
  const bool raw = makeRaw(master_) && makeRaw(slave);
  ::close(slave);
  if (!raw) return Outcome::failure("pseudo-terminal impossible à régler : " + Text(std::strerror(errno)));
  ::fcntl(master_, F_SETFL, ::fcntl(master_, F_GETFL) | O_NONBLOCK);
  ::fcntl(master_, F_SETFD, FD_CLOEXEC);
  readable_ = std::make_unique<QSocketNotifier>(master_, QSocketNotifier::Read);
  readable_->setEnabled(false);
  QObject::connect(readable_.get(), &QSocketNotifier::activated, [this] { onMasterReadable(); });
  running_.start();
  watch_.start();
  if (!answersRequests()) period_.start();
  return Outcome::success();
}

Outcome PtyInstrument::makeLink(const Text& path) {
  struct stat info {};
  if (::lstat(path.c_str(), &info) == 0) {
    if (!S_ISLNK(info.st_mode)) return Outcome::failure(path + " existe et n'est pas un lien");
    ::unlink(path.c_str());
  }
  if (::symlink(slavePath_.c_str(), path.c_str()) != 0)
    return Outcome::failure("lien " + path + " impossible : " + Text(std::strerror(errno)));
  linkPath_ = path;
  return Outcome::success();
}

// Instruments that send on their own, and those with no request to wait for,
// speak every period.
bool PtyInstrument::answersRequests() const { return !builder_.sendsOnItsOwn() && !builder_.request().empty(); }

void PtyInstrument::watchConnection() {
  pollfd watched{master_, POLLIN, 0};
  if (::poll(&watched, 1, 0) < 0) return;
  if ((watched.revents & POLLHUP) == 0) setConnected(true);
}

void PtyInstrument::setConnected(bool connected) {
  if (connected == connected_) return;
  connected_ = connected;
  received_.clear();
  readable_->setEnabled(connected_);
  if (connected_) {
    watch_.stop();
    // The first message a whole period after the port opened.
    if (!answersRequests()) period_.start();
  } else {
    watch_.start();
  }
  std::fprintf(stderr, "%s : %s %s\n", name().c_str(), connected_ ? "port ouvert" : "port fermé", slavePath_.c_str());
}

void PtyInstrument::onMasterReadable() {
  char bytes[1024];
  const ssize_t count = ::read(master_, bytes, sizeof bytes);
  if (count < 0 && (errno == EAGAIN || errno == EINTR)) return;
  if (count <= 0) {
    // The program closed the port.
    setConnected(false);
    return;
  }
  if (!answersRequests()) return;
  received_.append(bytes, static_cast<std::size_t>(count));
  if (endsWith(received_, builder_.request())) {
    received_.clear();
    send(nextMessage());
  } else if (received_.size() > kMaxRequestBytes) {
    received_.erase(0, received_.size() - builder_.request().size());
  }
}

void PtyInstrument::onPeriod() {
  if (connected_) send(nextMessage());
}

ByteString PtyInstrument::nextMessage() {
  if (!replies_.empty()) {
    const ByteString& reply = replies_[nextReply_];
    nextReply_ = (nextReply_ + 1) % replies_.size();
    return reply;
  }
  const double value = values_.next(static_cast<double>(running_.elapsed()) / 1000.0);
  const BuiltReply reply = builder_.build(value);
  if (!reply.outcome) {
    std::fprintf(stderr, "%s : valeur %g impossible à envoyer : %s\n", name().c_str(), value,
                 reply.outcome.message.c_str());
    return {};
  }
  return reply.bytes;
}

void PtyInstrument::send(const ByteString& bytes) {
  std::size_t done = 0;
  while (done < bytes.size()) {
    const ssize_t count = ::write(master_, bytes.data() + done, bytes.size() - done);
    if (count < 0 && errno == EINTR) continue;
    if (count <= 0) {
      std::fprintf(stderr, "%s : %zu octet(s) non envoyé(s)\n", name().c_str(), bytes.size() - done);
      return;
    }
    done += static_cast<std::size_t>(count);
  }
}

}  // namespace acq
