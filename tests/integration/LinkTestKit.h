// What the link tests share: a link folder of the test program's own, and a
// client that writes raw bytes on a real local socket, without waiting, and
// keeps what comes back, so that a test can play a slow, silent, hostile or
// simply concurrent peer of the program's link.
#pragma once

#include "platform/LocalLink.h"

#include <QByteArray>
#include <QLocalSocket>
#include <QString>
#include <QTemporaryDir>

// Points XDG_RUNTIME_DIR at a temporary folder for the whole test program, so
// that no other test's server meets ours; true when that folder exists.
inline bool usePrivateLinkFolder() {
  static QTemporaryDir run;
  static const bool set = [] {
    qputenv("XDG_RUNTIME_DIR", QFile::encodeName(run.path()));
    return true;
  }();
  return set && run.isValid();
}

class RawClient {
 public:
  explicit RawClient(const acq::Text& service) {
    QObject::connect(&socket, &QLocalSocket::readyRead, &socket, [this] { received += socket.readAll(); });
    QObject::connect(&socket, &QLocalSocket::disconnected, &socket, [this] { closed = true; });
    QObject::connect(&socket, &QLocalSocket::errorOccurred, &socket, [this] {
      if (socket.state() == QLocalSocket::UnconnectedState) closed = true;
    });
    socket.connectToServer(QString::fromStdString(acq::linkSocketPath(service)));
  }
  void send(const QByteArray& bytes) { socket.write(bytes); }

  // A whole request for `macro` on the topic "ServeurDDE".
  static QByteArray request(const QByteArray& macro) {
    return "EXECUTE ServeurDDE - " + QByteArray::number(macro.size()) + "\n" + macro;
  }

  QLocalSocket socket;
  QByteArray received;
  bool closed = false;
};
