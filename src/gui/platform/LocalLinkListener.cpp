// Accepting the link's connections on a socket that is never closed by a
// failed accept (QLocalServer closes and removes its socket then, and the
// link would stay dead until the program restarts).
#include "platform/LocalLinkListener.h"
#include "platform/Translate.h"

#include <QFile>
#include <QSocketNotifier>

#include <cerrno>
#include <cstring>
#include <utility>

#include <fcntl.h>
#include <poll.h>
#include <sys/socket.h>
#include <sys/stat.h>
#include <sys/un.h>
#include <unistd.h>

namespace acq {

namespace {

constexpr int kBacklog = 64;
constexpr int kAcceptsPerWake = 64;  // the others wait for the next wake-up

Outcome failure(const QString& path, const Text& what) {
  return Outcome::failure(coreTr("LocalLink", "socket « ") + path.toStdString() + " » : " + what + " (" + std::strerror(errno) + ")");
}

}  // namespace

LocalLinkListener::LocalLinkListener(Accepted accepted, FreeOne freeOne, QObject* parent)
    : QObject(parent), accepted_(std::move(accepted)), freeOne_(std::move(freeOne)) {
  retry_.setSingleShot(true);
  connect(&retry_, &QTimer::timeout, this, [this] {
    if (notifier_ == nullptr) return;
    notifier_->setEnabled(true);
    acceptPending();
  });
}

LocalLinkListener::~LocalLinkListener() { close(); }

Outcome LocalLinkListener::listen(const QString& path) {
  close();
  const QByteArray native = QFile::encodeName(path);
  sockaddr_un address{};
  address.sun_family = AF_UNIX;
  if (native.size() >= static_cast<qsizetype>(sizeof address.sun_path))
    return Outcome::failure(coreTr("LocalLink", "le chemin « ") + path.toStdString() + coreTr("LocalLink", " » est trop long pour une socket"));
  std::memcpy(address.sun_path, native.constData(), static_cast<std::size_t>(native.size()));

  const int fd = ::socket(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC | SOCK_NONBLOCK, 0);
  if (fd < 0) return failure(path, coreTr("LocalLink", "création impossible"));
  struct stat info {};
  if (::bind(fd, reinterpret_cast<const sockaddr*>(&address), sizeof address) != 0) {
    const Outcome why = failure(path, coreTr("LocalLink", "nom indisponible"));
    ::close(fd);
    return why;
  }
  if (::chmod(native.constData(), 0600) != 0 || ::lstat(native.constData(), &info) != 0 ||
      ::listen(fd, kBacklog) != 0) {
    const Outcome why = failure(path, coreTr("LocalLink", "écoute impossible"));
    ::unlink(native.constData());
    ::close(fd);
    return why;
  }
  fd_ = fd;
  path_ = path;
  device_ = info.st_dev;
  inode_ = info.st_ino;
  reserve_ = ::open("/dev/null", O_RDONLY | O_CLOEXEC);
  notifier_ = new QSocketNotifier(fd_, QSocketNotifier::Read, this);
  connect(notifier_, &QSocketNotifier::activated, this, [this] { acceptPending(); });
  return Outcome::success();
}

void LocalLinkListener::close() {
  retry_.stop();
  delete notifier_;
  notifier_ = nullptr;
  if (fd_ < 0) return;
  ::close(fd_);
  fd_ = -1;
  const QByteArray native = QFile::encodeName(path_);
  struct stat info {};
  if (::lstat(native.constData(), &info) == 0 && info.st_dev == device_ && info.st_ino == inode_)
    ::unlink(native.constData());
  if (reserve_ >= 0) ::close(reserve_);
  reserve_ = -1;
}

void LocalLinkListener::acceptPending() {
  for (int i = 0; i < kAcceptsPerWake && fd_ >= 0; ++i) {
    const int connection = ::accept4(fd_, nullptr, nullptr, SOCK_CLOEXEC | SOCK_NONBLOCK);
    if (connection >= 0) {
      accepted_(connection);
      continue;
    }
    switch (errno) {
      case EAGAIN:
        return;  // nobody waiting
      case EINTR:
      case ECONNABORTED:
      case EPROTO:
        continue;  // that client is gone; the next one may be there
      case EMFILE:
      case ENFILE:
      case ENOBUFS:
      case ENOMEM:
        // The system reports a lack of descriptors before it looks for a
        // client: make room only for one that is there.
        if (!clientWaiting()) return;
        if ((freeOne_ && freeOne_()) || turnAwayOne()) continue;
        pause();
        return;
      default:
        pause();
        return;
    }
  }
}

bool LocalLinkListener::clientWaiting() const {
  pollfd listening{fd_, POLLIN, 0};
  return ::poll(&listening, 1, 0) == 1 && (listening.revents & POLLIN) != 0;
}

// Accepts the first waiting client on the reserve descriptor and closes it at
// once: the client reads a close without answer, a refusal, instead of
// waiting in vain, and the socket does not wake us again and again for it.
bool LocalLinkListener::turnAwayOne() {
  if (reserve_ < 0) return false;
  ::close(reserve_);
  const int connection = ::accept4(fd_, nullptr, nullptr, SOCK_CLOEXEC);
  if (connection >= 0) ::close(connection);
  reserve_ = ::open("/dev/null", O_RDONLY | O_CLOEXEC);
  return connection >= 0;
}

void LocalLinkListener::pause() {
  if (notifier_ == nullptr) return;
  notifier_->setEnabled(false);
  retry_.start(kRetryMs);
}

}  // namespace acq
