// A raw pseudo-terminal pair opened by the test itself.
#include "PseudoTerminal.h"

#include <QCoreApplication>
#include <QDeadlineTimer>

#include <cerrno>
#include <fcntl.h>
#include <poll.h>
#include <pty.h>
#include <termios.h>
#include <unistd.h>

namespace {

// `cfmakeraw` turns off echo, line editing and CR/LF translation, so bytes pass through unchanged
// on either side.
bool makeRaw(int fd) {
  termios settings{};
  if (tcgetattr(fd, &settings) != 0) return false;
  cfmakeraw(&settings);
  return tcsetattr(fd, TCSANOW, &settings) == 0;
}

}  // namespace

PseudoTerminal::PseudoTerminal() {
  int slave = -1;
  // `openpty` writes the slave's path into `name`. On failure `master_` is set back to -1 so that
  // `ok()` reports false.
  char name[256] = {};
  if (::openpty(&master_, &slave, name, nullptr, nullptr) != 0) {
    master_ = -1;
    return;
  }
  // Both sides are made raw before the test's own copy of the slave is closed. If either setting
  // fails, the pair is closed, `ok()` is false and no slave path is kept.
  const bool raw = makeRaw(master_) && makeRaw(slave);
  ::close(slave);
  if (!raw) {
    closeMaster();
    return;
  }
  ::fcntl(master_, F_SETFD, FD_CLOEXEC);
  slavePath_ = QString::fromLocal8Bit(name);
}

PseudoTerminal::~PseudoTerminal() { closeMaster(); }

bool PseudoTerminal::write(const QByteArray& bytes) {
  qsizetype done = 0;
  while (done < bytes.size()) {
    const ssize_t count = ::write(master_, bytes.constData() + done, static_cast<size_t>(bytes.size() - done));
    // A write interrupted by a signal is retried. A write of zero bytes or an error stops with
    // false, so a gone reader cannot cause an endless loop.
    if (count < 0 && errno == EINTR) continue;
    if (count <= 0) return false;
    done += count;
  }
  return true;
}

QByteArray PseudoTerminal::read(int count, int timeoutMs) {
  QByteArray got;
  const QDeadlineTimer deadline(timeoutMs);
  // `processEvents` lets a port under test in this same thread do its reads and writes while the
  // test waits.
  while (got.size() < count && !deadline.hasExpired()) {
    QCoreApplication::processEvents();
    pollfd readable{master_, POLLIN, 0};
    // The 10 ms poll timeout keeps the wait from spinning; after a timeout the loop checks the
    // deadline again.
    if (::poll(&readable, 1, 10) <= 0) continue;
    // This is readiness without data, such as a hangup that `poll` reports at once. The short
    // pause keeps the loop from turning into a busy spin until the deadline.
    if ((readable.revents & POLLIN) == 0) {
      ::poll(nullptr, 0, 10);  // nobody on the slave side yet
      continue;
    }
    char bytes[512];
    const ssize_t n = ::read(master_, bytes, sizeof bytes);
    if (n > 0) got.append(bytes, n);
  }
  return got;
}

// Setting `master_` back to -1 makes a second call harmless, including the one from the destructor
// after the test has already closed the master.
void PseudoTerminal::closeMaster() {
  if (master_ >= 0) ::close(master_);
  master_ = -1;
}
