// The listening end of one link service: a local stream socket that keeps
// listening whatever accept() says. When descriptors run out, it asks its
// owner to close a connection it holds, else turns the waiting client away
// with a descriptor kept in reserve, else waits a moment and tries again.
#pragma once

#include "platform/Outcome.h"

#include <QObject>
#include <QString>
#include <QTimer>

#include <functional>

#include <sys/types.h>

class QSocketNotifier;

namespace acq {

class LocalLinkListener : public QObject {
  Q_OBJECT
 public:
  // Receives an accepted connection's descriptor, which it then owns.
  using Accepted = std::function<void(int descriptor)>;
  // Closes one connection the owner holds to free a descriptor; false when
  // it holds none it may close.
  using FreeOne = std::function<bool()>;

  LocalLinkListener(Accepted accepted, FreeOne freeOne, QObject* parent = nullptr);
  ~LocalLinkListener() override;

  // Makes the socket file `path` (mode 0600) and listens on it; the message
  // says why not. The file must not exist.
  Outcome listen(const QString& path);
  // Stops listening and removes the socket file it made.
  void close();
  bool isListening() const { return fd_ >= 0; }

  // How long it waits before accepting again after a failure it cannot
  // remedy, in milliseconds.
  static constexpr int kRetryMs = 200;

 private:
  void acceptPending();
  bool clientWaiting() const;
  bool turnAwayOne();
  void pause();

  Accepted accepted_;
  FreeOne freeOne_;
  int fd_ = -1;
  int reserve_ = -1;  // a descriptor to give up when the others run out
  QSocketNotifier* notifier_ = nullptr;
  QTimer retry_;
  QString path_;
  dev_t device_ = 0;  // the socket file made, so that only it is removed
  ino_t inode_ = 0;
};

}  // namespace acq
