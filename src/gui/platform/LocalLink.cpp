// The link's local sockets: the socket folder private to the user, the server
// reading one bounded request per connection without blocking, and the client
// conversation that waits for the answer while handling events.
#include "platform/LocalLink.h"

#include "link/LinkWire.h"

#include <QDir>
#include <QEventLoop>
#include <QFile>
#include <QLocalServer>
#include <QLocalSocket>
#include <QLockFile>
#include <QPointer>
#include <QStandardPaths>
#include <QTimer>

#include <cerrno>
#include <string_view>

#include <sys/socket.h>
#include <sys/stat.h>
#include <unistd.h>

namespace acq {

namespace {

constexpr int kDefaultRequestTimeoutMs = 5000;
constexpr int kProbeTimeoutMs = 1000;
constexpr int kListenLockTimeoutMs = 2000;

bool isPlainServiceName(const Text& service) {
  if (service.empty() || service.size() > 64 || service.front() == '.') return false;
  for (const char c : service) {
    const bool plain = (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9') || c == '.' ||
                       c == '_' || c == '-';
    if (!plain) return false;
  }
  return true;
}

// Makes `path` a folder of this user's, not a link, with mode 0700.
bool makePrivateFolder(const QString& path) {
  const QByteArray native = QFile::encodeName(path);
  if (::mkdir(native.constData(), 0700) != 0 && errno != EEXIST) return false;
  struct stat info {};
  if (::lstat(native.constData(), &info) != 0) return false;
  if (!S_ISDIR(info.st_mode) || info.st_uid != ::geteuid()) return false;
  return (info.st_mode & 07777) == 0700 || ::chmod(native.constData(), 0700) == 0;
}

QString runtimeFolder() {
  if (!qEnvironmentVariableIsEmpty("XDG_RUNTIME_DIR")) {
    const QString folder = QStandardPaths::writableLocation(QStandardPaths::RuntimeLocation);
    if (!folder.isEmpty()) return folder;
  }
  const QString fallback = QDir::tempPath() + QStringLiteral("/acquilab-runtime-%1").arg(::geteuid());
  return makePrivateFolder(fallback) ? fallback : QString();
}

QString socketPath(const Text& service) { return QString::fromStdString(linkSocketPath(service)); }

enum class Probe { Absent, Live, Dead, Foreign };

// What holds `path`: nothing, a server that answers, a socket file nobody
// listens on, or something that is not ours to remove.
Probe probe(const QString& path) {
  struct stat info {};
  if (::lstat(QFile::encodeName(path).constData(), &info) != 0) return Probe::Absent;
  if (!S_ISSOCK(info.st_mode)) return Probe::Foreign;
  QLocalSocket socket;
  socket.connectToServer(path);
  if (socket.state() == QLocalSocket::ConnectingState) socket.waitForConnected(kProbeTimeoutMs);
  if (socket.state() == QLocalSocket::ConnectedState) {
    socket.abort();
    return Probe::Live;
  }
  return socket.error() == QLocalSocket::ConnectionRefusedError ? Probe::Dead : Probe::Live;
}

// Whether the peer of a connection runs as this program's user.
bool peerIsSameUser(const QLocalSocket& socket) {
  const qintptr descriptor = socket.socketDescriptor();
  ucred credentials{};
  socklen_t size = sizeof credentials;
  if (descriptor < 0 ||
      ::getsockopt(static_cast<int>(descriptor), SOL_SOCKET, SO_PEERCRED, &credentials, &size) != 0)
    return false;
  return credentials.uid == ::geteuid();
}

// One connection's request as it comes in.
struct Conversation {
  LinkRequestParser parser;
  QTimer* deadline = nullptr;  // owned by the socket
  bool answered = false;
};

}  // namespace

struct LinkServer::Impl {
  QLocalServer server;
  Handler handler;
  int requestTimeoutMs = kDefaultRequestTimeoutMs;

  void acceptPending();
  void read(QLocalSocket* socket, Conversation& conversation);
  void answer(QLocalSocket* socket, Conversation& conversation, bool accepted);
};

void LinkServer::Impl::acceptPending() {
  while (QLocalSocket* socket = server.nextPendingConnection()) {
    QObject::connect(socket, &QLocalSocket::disconnected, socket, &QObject::deleteLater);
    if (!peerIsSameUser(*socket)) {
      socket->abort();
      socket->deleteLater();
      continue;
    }
    // Qt buffers no more than one request's worth; the parser refuses the rest.
    socket->setReadBufferSize(static_cast<qint64>(kLinkMaxHeaderBytes + kLinkMaxMacroBytes + 1));
    auto conversation = std::make_shared<Conversation>();
    conversation->deadline = new QTimer(socket);
    conversation->deadline->setSingleShot(true);
    QObject::connect(conversation->deadline, &QTimer::timeout, socket, [this, socket, conversation] {
      if (conversation->answered || !conversation->parser.headerRead()) {
        socket->abort();
        socket->deleteLater();
      } else {
        answer(socket, *conversation, false);
      }
    });
    QObject::connect(socket, &QLocalSocket::readyRead, socket,
                     [this, socket, conversation] { read(socket, *conversation); });
    conversation->deadline->start(requestTimeoutMs);
    if (socket->bytesAvailable() > 0) read(socket, *conversation);
  }
}

void LinkServer::Impl::read(QLocalSocket* socket, Conversation& conversation) {
  const QByteArray bytes = socket->readAll();
  if (conversation.answered) return;  // anything sent after the request is dropped
  const LinkRequestParser::State state = conversation.parser.feed(std::string_view(bytes.constData(), bytes.size()));
  if (state == LinkRequestParser::State::NeedMore) return;
  if (state == LinkRequestParser::State::Malformed) {
    if (conversation.parser.headerRead()) {
      answer(socket, conversation, false);
    } else {
      socket->abort();
      socket->deleteLater();
    }
    return;
  }
  // The handler may handle events; the connection may be gone when it returns.
  conversation.deadline->stop();
  conversation.answered = true;
  const LinkRequest& request = conversation.parser.request();
  QPointer<QLocalSocket> guard(socket);
  const bool accepted = handler && handler(request.topic, request.item, request.macro);
  if (guard) answer(socket, conversation, accepted);
}

void LinkServer::Impl::answer(QLocalSocket* socket, Conversation& conversation, bool accepted) {
  conversation.answered = true;
  const std::string_view verdict = accepted ? kLinkAnswerAccepted : kLinkAnswerRefused;
  socket->write(verdict.data(), static_cast<qint64>(verdict.size()));
  socket->flush();  // sent now: the client may be waiting before doing anything else
  socket->disconnectFromServer();
  // A client that neither reads nor closes is dropped after the same delay.
  if (socket->state() != QLocalSocket::UnconnectedState) conversation.deadline->start(requestTimeoutMs);
}

LinkServer::LinkServer(QObject* parent) : QObject(parent), impl_(std::make_unique<Impl>()) {
  QObject::connect(&impl_->server, &QLocalServer::newConnection, this, [this] { impl_->acceptPending(); });
}

LinkServer::~LinkServer() = default;

bool LinkServer::listen(const Text& service, Handler handler) {
  close();
  const QString path = socketPath(service);
  if (path.isEmpty()) return false;
  // Two programs starting together must not both find the name free.
  QLockFile lock(path + QStringLiteral(".lock"));
  if (!lock.tryLock(kListenLockTimeoutMs)) return false;
  switch (probe(path)) {
    case Probe::Live:
    case Probe::Foreign:
      return false;
    case Probe::Dead:
      if (::unlink(QFile::encodeName(path).constData()) != 0) return false;
      break;
    case Probe::Absent:
      break;
  }
  impl_->handler = std::move(handler);
  impl_->server.setSocketOptions(QLocalServer::UserAccessOption);
  return impl_->server.listen(path);
}

void LinkServer::close() {
  if (impl_->server.isListening()) impl_->server.close();
}

bool LinkServer::isListening() const { return impl_->server.isListening(); }

void LinkServer::setRequestTimeoutMs(int milliseconds) { impl_->requestTimeoutMs = milliseconds; }

LinkResult linkExecute(const Text& service, const Text& topic, const Text& item, const ByteString& macro,
                       int timeoutMs) {
  const QString path = socketPath(service);
  if (path.isEmpty()) return LinkResult::NoServer;
  const std::optional<ByteString> request = encodeLinkRequest(topic, item, macro);

  QEventLoop loop;
  QTimer deadline;
  deadline.setSingleShot(true);
  QObject::connect(&deadline, &QTimer::timeout, &loop, &QEventLoop::quit);
  QByteArray received;
  LinkAnswer verdict = LinkAnswer::Incomplete;
  QLocalSocket socket;  // last, so that it goes first
  const auto readAnswer = [&] {
    if (socket.bytesAvailable() > 0) received += socket.readAll();
    verdict = parseLinkAnswer(std::string_view(received.constData(), received.size()));
    if (verdict != LinkAnswer::Incomplete) loop.quit();
  };
  QObject::connect(&socket, &QLocalSocket::connected, &loop, &QEventLoop::quit);
  QObject::connect(&socket, &QLocalSocket::errorOccurred, &loop, &QEventLoop::quit);
  QObject::connect(&socket, &QLocalSocket::readyRead, &loop, readAnswer);
  QObject::connect(&socket, &QLocalSocket::disconnected, &loop, [&] {
    readAnswer();
    loop.quit();
  });

  deadline.start(timeoutMs);
  socket.connectToServer(path);
  if (socket.state() == QLocalSocket::ConnectingState) loop.exec();
  if (socket.state() != QLocalSocket::ConnectedState) return LinkResult::NoServer;
  if (!request) return LinkResult::Refused;
  socket.write(request->data(), static_cast<qint64>(request->size()));
  while (verdict == LinkAnswer::Incomplete && socket.state() == QLocalSocket::ConnectedState && deadline.isActive())
    loop.exec();
  QObject::disconnect(&socket, nullptr, &loop, nullptr);
  socket.abort();
  return verdict == LinkAnswer::Accepted ? LinkResult::Accepted : LinkResult::Refused;
}

bool linkServiceRunning(const Text& service) {
  const QString path = socketPath(service);
  return !path.isEmpty() && probe(path) == Probe::Live;
}

Text linkSocketPath(const Text& service) {
  if (!isPlainServiceName(service)) return {};
  const QString runtime = runtimeFolder();
  if (runtime.isEmpty()) return {};
  const QString folder = runtime + QStringLiteral("/acquilab-link");
  if (!makePrivateFolder(folder)) return {};
  return (folder + QLatin1Char('/') + QString::fromStdString(service)).toStdString();
}

}  // namespace acq
