// The link's local sockets: the server reading one bounded request per
// connection without blocking, at most kMaxConnections at once, and the client
// conversation that waits for the answer while handling events.
#include "platform/LocalLink.h"
#include "platform/Translate.h"

#include "link/LinkWire.h"
#include "platform/LocalLinkFolder.h"
#include "platform/LocalLinkListener.h"

#include <QElapsedTimer>
#include <QEventLoop>
#include <QFile>
#include <QLocalSocket>
#include <QLockFile>
#include <QPointer>
#include <QTimer>

#include <string_view>
#include <vector>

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

// The socket path of `service`, or why there is none.
struct SocketPlace {
  QString path;
  Text probleme;
};

SocketPlace socketPlace(const Text& service) {
  if (!isPlainServiceName(service)) return {{}, coreTr("LocalLink", "nom de service invalide « ") + service + " »"};
  const LocalLinkFolder folder = LocalLinkFolder::find();
  if (folder.path.isEmpty()) return {{}, folder.probleme};
  const QString path = folder.path + QLatin1Char('/') + QString::fromStdString(service);
  if (static_cast<std::size_t>(QFile::encodeName(path).size()) > LocalLinkFolder::kMaxSocketPathBytes)
    return {{}, coreTr("LocalLink", "le chemin « ") + path.toStdString() + coreTr("LocalLink", " » est trop long pour une socket")};
  return {path, {}};
}

QString socketPath(const Text& service) { return socketPlace(service).path; }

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
bool peerIsSameUser(int descriptor) {
  ucred credentials{};
  socklen_t size = sizeof credentials;
  if (::getsockopt(descriptor, SOL_SOCKET, SO_PEERCRED, &credentials, &size) != 0) return false;
  return credentials.uid == ::geteuid();
}

// One connection's request as it comes in.
struct Conversation {
  LinkRequestParser parser;
  QTimer* deadline = nullptr;  // owned by the socket
  bool answered = false;
  bool handling = false;       // its macro is with the handler
  qint64 lastActivity = 0;     // when it last connected, sent or was answered (server clock, ms)
};

struct Connection {
  QPointer<QLocalSocket> socket;
  std::shared_ptr<Conversation> conversation;
};

void dropConnection(QLocalSocket* socket) {
  socket->abort();
  socket->deleteLater();
}

}  // namespace

struct LinkServer::Impl {
  Impl()
      : listener([this](int descriptor) { accept(descriptor); }, [this] { return dropOldestIdle(); }) {
    clock.start();
  }

  // Declared first, gone last: a socket that goes when the server does
  // finds them still there.
  Handler handler;
  int requestTimeoutMs = kDefaultRequestTimeoutMs;
  Text probleme;
  QElapsedTimer clock;
  LocalLinkListener listener;
  QObject connectionOwner;  // parent of the connections' sockets
  std::vector<Connection> connections;

  void accept(int descriptor);
  std::size_t openConnections();
  bool dropOldestIdle();
  void read(QLocalSocket* socket, Conversation& conversation);
  void answer(QLocalSocket* socket, Conversation& conversation, bool accepted);
};

void LinkServer::Impl::accept(int descriptor) {
  if (!peerIsSameUser(descriptor)) {
    ::close(descriptor);
    return;
  }
  if (openConnections() >= LinkServer::kMaxConnections && !dropOldestIdle()) {
    ::close(descriptor);
    return;
  }
  auto* socket = new QLocalSocket(&connectionOwner);
  if (!socket->setSocketDescriptor(descriptor)) {
    ::close(descriptor);
    delete socket;
    return;
  }
  QObject::connect(socket, &QLocalSocket::disconnected, socket, &QObject::deleteLater);
  // Qt buffers no more than one request's worth; the parser refuses the rest.
  socket->setReadBufferSize(static_cast<qint64>(kLinkMaxHeaderBytes + kLinkMaxMacroBytes + 1));
  auto conversation = std::make_shared<Conversation>();
  conversation->lastActivity = clock.elapsed();
  conversation->deadline = new QTimer(socket);
  conversation->deadline->setSingleShot(true);
  QObject::connect(conversation->deadline, &QTimer::timeout, socket, [this, socket, conversation] {
    if (conversation->answered || !conversation->parser.headerRead())
      dropConnection(socket);
    else
      answer(socket, *conversation, false);
  });
  QObject::connect(socket, &QLocalSocket::readyRead, socket,
                   [this, socket, conversation] { read(socket, *conversation); });
  connections.push_back({socket, conversation});
  conversation->deadline->start(requestTimeoutMs);
  if (socket->bytesAvailable() > 0) read(socket, *conversation);
}

// The connections still open, forgetting those that are gone.
std::size_t LinkServer::Impl::openConnections() {
  std::erase_if(connections, [](const Connection& c) {
    return c.socket.isNull() || c.socket->state() == QLocalSocket::UnconnectedState;
  });
  return connections.size();
}

// Closes the connection that matters least: one already answered, else the
// one quiet for the longest time; never one whose macro is being handled.
bool LinkServer::Impl::dropOldestIdle() {
  openConnections();
  const auto idler = [](const Connection& a, const Connection& b) {
    if (a.conversation->answered != b.conversation->answered) return a.conversation->answered;
    return a.conversation->lastActivity < b.conversation->lastActivity;
  };
  const Connection* chosen = nullptr;
  for (const Connection& c : connections)
    if (!c.conversation->handling && (chosen == nullptr || idler(c, *chosen))) chosen = &c;
  if (chosen == nullptr) return false;
  QLocalSocket* socket = chosen->socket;
  chosen->conversation->answered = true;  // nothing more is read from it
  dropConnection(socket);
  openConnections();
  return true;
}

void LinkServer::Impl::read(QLocalSocket* socket, Conversation& conversation) {
  const QByteArray bytes = socket->readAll();
  if (conversation.answered) return;  // anything sent after the request is dropped
  conversation.lastActivity = clock.elapsed();
  const LinkRequestParser::State state = conversation.parser.feed(std::string_view(bytes.constData(), bytes.size()));
  if (state == LinkRequestParser::State::NeedMore) return;
  if (state == LinkRequestParser::State::Malformed) {
    if (conversation.parser.headerRead())
      answer(socket, conversation, false);
    else
      dropConnection(socket);
    return;
  }
  // The handler may handle events; the connection may be gone when it returns.
  conversation.deadline->stop();
  conversation.answered = true;
  conversation.handling = true;
  const LinkRequest& request = conversation.parser.request();
  QPointer<QLocalSocket> guard(socket);
  const bool accepted = handler && handler(request.topic, request.item, request.macro);
  conversation.handling = false;
  if (guard) answer(socket, conversation, accepted);
}

void LinkServer::Impl::answer(QLocalSocket* socket, Conversation& conversation, bool accepted) {
  conversation.answered = true;
  conversation.lastActivity = clock.elapsed();
  const std::string_view verdict = accepted ? kLinkAnswerAccepted : kLinkAnswerRefused;
  socket->write(verdict.data(), static_cast<qint64>(verdict.size()));
  socket->flush();  // sent now: the client may be waiting before doing anything else
  socket->disconnectFromServer();
  // A client that neither reads nor closes is dropped after the same delay.
  if (socket->state() != QLocalSocket::UnconnectedState) conversation.deadline->start(requestTimeoutMs);
}

LinkServer::LinkServer(QObject* parent) : QObject(parent), impl_(std::make_unique<Impl>()) {}

LinkServer::~LinkServer() = default;

bool LinkServer::listen(const Text& service, Handler handler) {
  close();
  const SocketPlace place = socketPlace(service);
  impl_->probleme = place.probleme;
  if (place.path.isEmpty()) return false;
  const QString& path = place.path;
  // Two programs starting together must not both find the name free.
  QLockFile lock(path + QStringLiteral(".lock"));
  if (!lock.tryLock(kListenLockTimeoutMs)) {
    impl_->probleme = coreTr("LocalLink", "le service « ") + service + coreTr("LocalLink", " » est en cours d'ouverture par un autre programme");
    return false;
  }
  switch (probe(path)) {
    case Probe::Live:
      impl_->probleme = coreTr("LocalLink", "le service « ") + service + coreTr("LocalLink", " » est déjà servi par un autre programme");
      return false;
    case Probe::Foreign:
      impl_->probleme = "« " + path.toStdString() + coreTr("LocalLink", " » n'est pas une socket de la liaison");
      return false;
    case Probe::Dead:
      if (::unlink(QFile::encodeName(path).constData()) != 0) {
        impl_->probleme = coreTr("LocalLink", "l'ancienne socket « ") + path.toStdString() + coreTr("LocalLink", " » ne peut pas être retirée");
        return false;
      }
      break;
    case Probe::Absent:
      break;
  }
  impl_->handler = std::move(handler);
  const Outcome listening = impl_->listener.listen(path);
  impl_->probleme = listening.message;
  return listening.ok;
}

void LinkServer::close() { impl_->listener.close(); }

bool LinkServer::isListening() const { return impl_->listener.isListening(); }

const Text& LinkServer::probleme() const { return impl_->probleme; }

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

Text linkSocketPath(const Text& service) { return socketPath(service).toStdString(); }

Text linkUnavailableReason(const Text& service) { return socketPlace(service).probleme; }

}  // namespace acq
