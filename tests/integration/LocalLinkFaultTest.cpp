// The link under pressure, on real local sockets: more clients than the
// server keeps (the quietest dropped first), a process out of file
// descriptors (the server keeps listening and serves again), and the link's
// folder when the session gives no private runtime folder or another user
// took the names it could have used.
#include "LinkTestKit.h"

#include "platform/LocalLink.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>
#include <QTest>

#include <algorithm>
#include <cerrno>
#include <memory>
#include <vector>

#include <fcntl.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <unistd.h>

using acq::ByteString;
using acq::LinkResult;
using acq::LinkServer;
using acq::Text;

namespace {

// Uses up this process's file descriptors for as long as it lives, but for
// `left` of them: the soft limit is lowered just above the descriptors in use
// and the rest filled. Everything is given back at the end.
class DescriptorsRunOut {
 public:
  explicit DescriptorsRunOut(int left) {
    ::getrlimit(RLIMIT_NOFILE, &saved_);
    int highest = 0;
    for (const QString& entry : QDir("/proc/self/fd").entryList(QDir::Files | QDir::System))
      highest = std::max(highest, entry.toInt());
    rlimit lowered = saved_;
    lowered.rlim_cur = static_cast<rlim_t>(highest) + 64;
    ::setrlimit(RLIMIT_NOFILE, &lowered);
    for (int fd; (fd = ::open("/dev/null", O_RDONLY | O_CLOEXEC)) >= 0;) filler_.push_back(fd);
    exhausted_ = errno == EMFILE;
    for (int i = 0; i < left && !filler_.empty(); ++i) {
      ::close(filler_.back());
      filler_.pop_back();
    }
  }
  ~DescriptorsRunOut() {
    for (const int fd : filler_) ::close(fd);
    ::setrlimit(RLIMIT_NOFILE, &saved_);
  }
  bool exhausted() const { return exhausted_; }

 private:
  rlimit saved_{};
  std::vector<int> filler_;
  bool exhausted_ = false;
};

LinkServer::Handler acceptAll(std::vector<ByteString>& received) {
  return [&received](const Text&, const Text&, const ByteString& macro) {
    received.push_back(macro);
    return true;
  };
}

// A folder owned by someone else (root only can make one) or, failing that,
// a plain file standing where a folder is wanted.
void occupy(const QString& path, bool foreignFolder) {
  if (foreignFolder) {
    QVERIFY(QDir().mkdir(path));
    QCOMPARE(::chown(QFile::encodeName(path).constData(), 65534, 65534), 0);  // nobody
    QCOMPARE(::chmod(QFile::encodeName(path).constData(), 0755), 0);
  } else {
    QFile file(path);
    QVERIFY(file.open(QIODevice::WriteOnly));
  }
}

}  // namespace

class LocalLinkFaultTest : public QObject {
  Q_OBJECT

 private:
  QTemporaryDir runtime_;
  std::vector<ByteString> received_;

 private slots:
  void initTestCase() {
    QVERIFY(runtime_.isValid());
    qputenv("XDG_RUNTIME_DIR", QFile::encodeName(runtime_.path()));
  }

  void init() { received_.clear(); }

  // Clients that connect and say nothing: past the cap the oldest are
  // closed, the others kept, and a real request is still served.
  void theOldestIdleConnectionsGoPastTheCap() {
    LinkServer server;
    server.setRequestTimeoutMs(120000);  // nobody is dropped for its silence here
    QVERIFY(server.listen("Crowd", acceptAll(received_)));
    const int crowd = static_cast<int>(LinkServer::kMaxConnections) + 8;
    std::vector<std::unique_ptr<RawClient>> clients;
    for (int i = 0; i < crowd; ++i) {
      clients.push_back(std::make_unique<RawClient>("Crowd"));
      QVERIFY(clients.back()->socket.waitForConnected(1000));
    }
    QCOMPARE(acq::linkExecute("Crowd", "ServeurDDE", "", "FOCUS"), LinkResult::Accepted);
    // Eight too many, then one more for the request: the nine first go.
    for (int i = 0; i < 9; ++i) QTRY_VERIFY2(clients[static_cast<std::size_t>(i)]->closed, qPrintable(QString::number(i)));
    for (int i = 9; i < crowd; ++i) QVERIFY2(!clients[static_cast<std::size_t>(i)]->closed, qPrintable(QString::number(i)));
    QCOMPARE(received_, std::vector<ByteString>{"FOCUS"});
  }

  void acceptSurvivesDescriptorsRunningOut_data() {
    QTest::addColumn<bool>("idleClientHeld");
    QTest::newRow("an idle client is let go for the newcomer") << true;
    QTest::newRow("nothing to let go: the newcomer is turned away") << false;
  }

  void acceptSurvivesDescriptorsRunningOut() {
    QFETCH(bool, idleClientHeld);
    LinkServer server;
    server.setRequestTimeoutMs(120000);
    QVERIFY(server.listen("Starved", acceptAll(received_)));
    std::unique_ptr<RawClient> held;
    if (idleClientHeld) {  // half a request, then nothing
      held = std::make_unique<RawClient>("Starved");
      held->send("EXECUTE ServeurDDE - 5\nFOC");
      QVERIFY(held->socket.waitForBytesWritten(1000));
      // Served after it, so it has been taken in.
      QCOMPARE(acq::linkExecute("Starved", "ServeurDDE", "", "FOCUS"), LinkResult::Accepted);
    }
    {
      DescriptorsRunOut starve(1);  // one left, for the newcomer's socket
      QVERIFY(starve.exhausted());
      RawClient late("Starved");
      late.send(RawClient::request("GETDATA"));
      if (idleClientHeld) {
        QTRY_COMPARE(late.received, QByteArray("OK\n"));
        QTRY_VERIFY(held->closed);
        QCOMPARE(held->received, QByteArray());
      } else {
        QTRY_VERIFY(late.closed);
        QCOMPARE(late.received, QByteArray());
      }
    }
    QVERIFY(server.isListening());
    QVERIFY(QFileInfo::exists(QString::fromStdString(acq::linkSocketPath("Starved"))));
    QCOMPARE(acq::linkExecute("Starved", "ServeurDDE", "", "CLIP|LOAD"), LinkResult::Accepted);
    QCOMPARE(received_.back(), ByteString("CLIP|LOAD"));
  }

  // Without a private runtime folder the link lives in the user's cache
  // folder, whatever another user left in the shared temporary folder.
  void theLinkFolderIsTheUsersOwn_data() {
    QTest::addColumn<QString>("runtime");  // "" unset, "open" a folder others may enter
    QTest::addColumn<bool>("foreign");     // another user's folder in the temporary folder
    QTest::newRow("no runtime folder, a file in its former place") << "" << false;
    QTest::newRow("runtime folder others may enter") << "open" << false;
    if (::geteuid() == 0) QTest::newRow("no runtime folder, another user's folder in its former place") << "" << true;
  }

  void theLinkFolderIsTheUsersOwn() {
    QFETCH(QString, runtime);
    QFETCH(bool, foreign);
    QTemporaryDir shared, cache;
    EnvironmentGuard env;
    QVERIFY(::chmod(QFile::encodeName(shared.path()).constData(), 01777) == 0);
    occupy(shared.filePath(QString("acquilab-runtime-%1").arg(::geteuid())), foreign);
    qputenv("TMPDIR", QFile::encodeName(shared.path()));
    qputenv("XDG_CACHE_HOME", QFile::encodeName(cache.path()));
    if (runtime.isEmpty()) {
      qunsetenv("XDG_RUNTIME_DIR");
    } else {
      QVERIFY(QDir().mkdir(shared.filePath("run")));
      QVERIFY(::chmod(QFile::encodeName(shared.filePath("run")).constData(), 0777) == 0);
      qputenv("XDG_RUNTIME_DIR", QFile::encodeName(shared.filePath("run")));
    }
    LinkServer server;
    QVERIFY2(server.listen("Owned", acceptAll(received_)), server.probleme().c_str());
    const QFileInfo socket(QString::fromStdString(acq::linkSocketPath("Owned")));
    QCOMPARE(socket.absolutePath(), cache.filePath("acquilab-link"));
    struct stat info {};
    QCOMPARE(::lstat(QFile::encodeName(socket.absolutePath()).constData(), &info), 0);
    QCOMPARE(info.st_mode & 07777, 0700u);
    QCOMPARE(info.st_uid, ::geteuid());
    QCOMPARE(acq::linkExecute("Owned", "ServeurDDE", "", "FOCUS"), LinkResult::Accepted);
  }

  // A link folder that is not ours, or not a folder, stops the link with a
  // reason, and nothing is served from it.
  void aFolderThatIsNotOursIsSaid_data() {
    QTest::addColumn<bool>("foreign");
    QTest::addColumn<QString>("reason");
    QTest::newRow("a file in its place") << false << "n'est pas un dossier";
    if (::geteuid() == 0) QTest::newRow("another user's folder") << true << "appartient à un autre utilisateur";
  }

  void aFolderThatIsNotOursIsSaid() {
    QFETCH(bool, foreign);
    QFETCH(QString, reason);
    QTemporaryDir cache;
    EnvironmentGuard env;
    qunsetenv("XDG_RUNTIME_DIR");
    qputenv("XDG_CACHE_HOME", QFile::encodeName(cache.path()));
    occupy(cache.filePath("acquilab-link"), foreign);
    LinkServer server;
    QVERIFY(!server.listen("Refused", acceptAll(received_)));
    const QString said = QString::fromStdString(server.probleme());
    QVERIFY2(said.contains(reason) && said.contains(cache.filePath("acquilab-link")), qPrintable(said));
    QCOMPARE(acq::linkSocketPath("Refused"), Text());
    QCOMPARE(QString::fromStdString(acq::linkUnavailableReason("Refused")), said);
  }

 private:
  // Puts back the variables the folder tests change.
  struct EnvironmentGuard {
    QByteArray runtime = qgetenv("XDG_RUNTIME_DIR"), cache = qgetenv("XDG_CACHE_HOME"), tmp = qgetenv("TMPDIR");
    bool hadCache = qEnvironmentVariableIsSet("XDG_CACHE_HOME"), hadTmp = qEnvironmentVariableIsSet("TMPDIR");
    ~EnvironmentGuard() {
      qputenv("XDG_RUNTIME_DIR", runtime);
      if (hadCache) qputenv("XDG_CACHE_HOME", cache); else qunsetenv("XDG_CACHE_HOME");
      if (hadTmp) qputenv("TMPDIR", tmp); else qunsetenv("TMPDIR");
    }
  };
};

QTEST_GUILESS_MAIN(LocalLinkFaultTest)
#include "LocalLinkFaultTest.moc"
