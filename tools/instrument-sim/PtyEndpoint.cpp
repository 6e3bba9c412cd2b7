// A pseudo-terminal's master side. Our copy of the slave side is closed at
// once, so the master reports a hang-up exactly while the program does not
// hold the port: reads are then stopped (they would fail again and again) and
// a slow timer watches for the port to open.
#include "PtyEndpoint.h"

#include <cerrno>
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

bool makeRaw(int fd) {
  termios settings{};
  if (tcgetattr(fd, &settings) != 0) return false;
  cfmakeraw(&settings);
  return tcsetattr(fd, TCSANOW, &settings) == 0;
}

}  // namespace

PtyEndpoint::PtyEndpoint(Text name) : name_(std::move(name)) {
  watch_.setInterval(kWatchMs);
  QObject::connect(&watch_, &QTimer::timeout, [this] { watchConnection(); });
}

PtyEndpoint::~PtyEndpoint() {
  readable_.reset();
  if (master_ >= 0) ::close(master_);
  if (!linkPath_.empty()) {
    char target[4096];
    const ssize_t length = ::readlink(linkPath_.c_str(), target, sizeof target - 1);
    if (length > 0 && Text(target, static_cast<std::size_t>(length)) == slavePath_) ::unlink(linkPath_.c_str());
  }
}

Outcome PtyEndpoint::start() {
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
  watch_.start();
  return Outcome::success();
}

Outcome PtyEndpoint::makeLink(const Text& path) {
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

void PtyEndpoint::watchConnection() {
  pollfd watched{master_, POLLIN, 0};
  if (::poll(&watched, 1, 0) < 0) return;
  if ((watched.revents & POLLHUP) == 0) setConnected(true);
}

void PtyEndpoint::setConnected(bool connected) {
  if (connected == connected_) return;
  connected_ = connected;
  readable_->setEnabled(connected_);
  if (connected_) {
    watch_.stop();
  } else {
    watch_.start();
  }
  std::fprintf(stderr, "%s : %s %s\n", name_.c_str(), connected_ ? "port ouvert" : "port fermé", slavePath_.c_str());
  if (onConnection_) onConnection_(connected_);
}

void PtyEndpoint::onMasterReadable() {
  char bytes[1024];
  const ssize_t count = ::read(master_, bytes, sizeof bytes);
  if (count < 0 && (errno == EAGAIN || errno == EINTR)) return;
  if (count <= 0) {
    // The program closed the port.
    setConnected(false);
    return;
  }
  if (onBytes_) onBytes_(ByteString(bytes, static_cast<std::size_t>(count)));
}

void PtyEndpoint::send(const ByteString& bytes) {
  std::size_t done = 0;
  while (done < bytes.size()) {
    const ssize_t count = ::write(master_, bytes.data() + done, bytes.size() - done);
    if (count < 0 && errno == EINTR) continue;
    if (count <= 0) {
      std::fprintf(stderr, "%s : %zu octet(s) non envoyé(s)\n", name_.c_str(), bytes.size() - done);
      return;
    }
    done += static_cast<std::size_t>(count);
  }
}

}  // namespace acq
