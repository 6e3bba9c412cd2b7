// The link on real local sockets: verdicts carried back, clients served side by
// side, silent, partial and oversized clients dropped while others are served,
// a stale socket file replaced and a live server kept, the socket folder kept
// private, and the single-instance pair of two copies of the program.
#include "LinkTestKit.h"

#include "link/LinkWire.h"
#include "platform/LocalLink.h"
#include "platform/SingleInstance.h"

#include <QFileInfo>
#include <QLocalServer>
#include <QLocalSocket>
#include <QTemporaryDir>
#include <QTest>

#include <optional>
#include <vector>

#include <sys/socket.h>
#include <sys/stat.h>
#include <sys/un.h>
#include <unistd.h>

using acq::ByteString;
using acq::LinkResult;
using acq::LinkServer;
using acq::SingleInstance;
using acq::Text;

namespace {

struct Received {
  Text topic;
  Text item;
  ByteString macro;
};

// Leaves a socket file that nobody listens on, as a crashed program does.
bool makeDeadSocketFile(const Text& path) {
  const int fd = ::socket(AF_UNIX, SOCK_STREAM, 0);
  sockaddr_un address{};
  address.sun_family = AF_UNIX;
  path.copy(address.sun_path, sizeof address.sun_path - 1);
  const bool bound = ::bind(fd, reinterpret_cast<sockaddr*>(&address), sizeof address) == 0;
  ::close(fd);
  return bound;
}

}  // namespace

class LocalLinkTest : public QObject {
  Q_OBJECT

 private:
  QTemporaryDir runtime_;
  std::vector<Received> received_;
  bool verdict_ = true;

  LinkServer::Handler recorder() {
    return [this](const Text& topic, const Text& item, const ByteString& macro) {
      received_.push_back({topic, item, macro});
      return verdict_;
    };
  }

 private slots:
  void initTestCase() {
    QVERIFY(runtime_.isValid());
    qputenv("XDG_RUNTIME_DIR", QFile::encodeName(runtime_.path()));
  }

  void init() {
    received_.clear();
    verdict_ = true;
  }

  void verdictAndRequestReachTheirEnds_data() {
    QTest::addColumn<bool>("verdict");
    QTest::addColumn<int>("expected");
    QTest::newRow("accepted") << true << static_cast<int>(LinkResult::Accepted);
    QTest::newRow("refused") << false << static_cast<int>(LinkResult::Refused);
  }

  void verdictAndRequestReachTheirEnds() {
    QFETCH(bool, verdict);
    QFETCH(int, expected);
    LinkServer server;
    QVERIFY(server.listen("Verdicts", recorder()));
    verdict_ = verdict;
    const ByteString macro = "config|load(/home/\xe9l\xe8ve/essai.rs2)";
    QCOMPARE(static_cast<int>(acq::linkExecute("Verdicts", "ServeurDDE", "ServeurItem", macro)), expected);
    QCOMPARE(received_.size(), 1u);
    QCOMPARE(received_[0].topic, Text("ServeurDDE"));
    QCOMPARE(received_[0].item, Text("ServeurItem"));
    QCOMPARE(received_[0].macro, macro);
  }

  void nothingListening() {
    QVERIFY(!acq::linkServiceRunning("Absent"));
    QCOMPARE(acq::linkExecute("Absent", "ServeurDDE", "", "FOCUS"), LinkResult::NoServer);
    LinkServer server;
    QVERIFY(server.listen("Absent", recorder()));
    QVERIFY(acq::linkServiceRunning("Absent"));
    server.close();
    QVERIFY(!acq::linkServiceRunning("Absent"));
    QVERIFY(!QFileInfo::exists(QString::fromStdString(acq::linkSocketPath("Absent"))));
  }

  void socketFolderIsPrivateAndNamesArePlain() {
    const QFileInfo socket(QString::fromStdString(acq::linkSocketPath("Acquilab64")));
    QCOMPARE(socket.absolutePath(), runtime_.filePath("acquilab-link"));
    struct stat info {};
    QCOMPARE(::stat(QFile::encodeName(socket.absolutePath()).constData(), &info), 0);
    QCOMPARE(info.st_mode & 07777, 0700u);
    for (const Text bad : {"", "../Acquilab64", ".hidden", "a/b", "avec espace"}) {
      QVERIFY2(acq::linkSocketPath(bad).empty(), bad.c_str());
      LinkServer server;
      QVERIFY2(!server.listen(bad, recorder()), bad.c_str());
    }
  }

  // A client still sending does not hold up another one.
  void twoClientsAtOnce() {
    LinkServer server;
    QVERIFY(server.listen("TwoClients", recorder()));
    RawClient slow("TwoClients");
    slow.send("EXECUTE ServeurDDE - 9\nCLIP");
    QVERIFY(slow.socket.waitForBytesWritten(1000));
    QCOMPARE(acq::linkExecute("TwoClients", "ServeurDDE", "", "FOCUS"), LinkResult::Accepted);
    QVERIFY(!slow.closed);
    slow.send("|LOAD");
    QTRY_COMPARE(slow.received, QByteArray("OK\n"));
    QTRY_VERIFY(slow.closed);
    QCOMPARE(received_.size(), 2u);
    QCOMPARE(received_[0].macro, ByteString("FOCUS"));
    QCOMPARE(received_[1].macro, ByteString("CLIP|LOAD"));
  }

  void silentAndUnfinishedClientsAreDropped() {
    LinkServer server;
    server.setRequestTimeoutMs(300);
    QVERIFY(server.listen("Silent", recorder()));
    RawClient silent("Silent");
    RawClient unfinished("Silent");
    unfinished.send("EXECUTE ServeurDDE - 9\nCLIP");
    QCOMPARE(acq::linkExecute("Silent", "ServeurDDE", "", "FOCUS"), LinkResult::Accepted);
    QTRY_VERIFY(silent.closed);
    QTRY_VERIFY(unfinished.closed);
    QCOMPARE(silent.received, QByteArray());
    QCOMPARE(unfinished.received, QByteArray("REFUSED\n"));
    QCOMPARE(received_.size(), 1u);
    QCOMPARE(acq::linkExecute("Silent", "ServeurDDE", "", "FOCUS"), LinkResult::Accepted);
  }

  void oversizedRequestsAreDropped_data() {
    QTest::addColumn<QByteArray>("bytes");
    QTest::addColumn<QByteArray>("answer");
    const QByteArray megabytes(4 * 1024 * 1024, 'x');
    QTest::newRow("announced") << "EXECUTE ServeurDDE - 4194304\n" + megabytes << QByteArray("REFUSED\n");
    QTest::newRow("without header") << megabytes << QByteArray();
    QTest::newRow("more than announced") << "EXECUTE ServeurDDE - 5\n" + megabytes << QByteArray("REFUSED\n");
  }

  void oversizedRequestsAreDropped() {
    QFETCH(QByteArray, bytes);
    QFETCH(QByteArray, answer);
    LinkServer server;
    QVERIFY(server.listen("Oversized", recorder()));
    RawClient flood("Oversized");
    flood.send(bytes);
    QTRY_VERIFY(flood.closed);
    QCOMPARE(flood.received, answer);
    QVERIFY(received_.empty());
    QCOMPARE(acq::linkExecute("Oversized", "ServeurDDE", "", "FOCUS"), LinkResult::Accepted);
  }

  void staleSocketFileIsReplaced() {
    const Text path = acq::linkSocketPath("Stale");
    QVERIFY(makeDeadSocketFile(path));
    QVERIFY(QFileInfo::exists(QString::fromStdString(path)));
    QVERIFY(!acq::linkServiceRunning("Stale"));
    LinkServer server;
    QVERIFY(server.listen("Stale", recorder()));
    QCOMPARE(acq::linkExecute("Stale", "ServeurDDE", "", "FOCUS"), LinkResult::Accepted);
  }

  void liveServerIsNotTakenOver() {
    LinkServer first;
    QVERIFY(first.listen("Taken", recorder()));
    bool secondCalled = false;
    LinkServer second;
    QVERIFY(!second.listen("Taken", [&](const Text&, const Text&, const ByteString&) { return secondCalled = true; }));
    QVERIFY(!second.isListening());
    QCOMPARE(acq::linkExecute("Taken", "ServeurDDE", "", "FOCUS"), LinkResult::Accepted);
    QCOMPARE(received_.size(), 1u);
    QVERIFY(!secondCalled);
  }

  // A server that closes without a word, or never answers, is a refusal.
  void silentServerCountsAsRefused() {
    QLocalServer mute;
    QVERIFY(mute.listen(QString::fromStdString(acq::linkSocketPath("Mute"))));
    QCOMPARE(acq::linkExecute("Mute", "ServeurDDE", "", "FOCUS", 300), LinkResult::Refused);
    QObject::connect(&mute, &QLocalServer::newConnection, &mute, [&] {
      while (QLocalSocket* connection = mute.nextPendingConnection()) delete connection;
    });
    QCOMPARE(acq::linkExecute("Mute", "ServeurDDE", "", "FOCUS", 5000), LinkResult::Refused);
  }

  void secondInstanceHandsItsArgumentToTheFirst_data() {
    QTest::addColumn<std::optional<Text>>("argument");
    QTest::addColumn<bool>("orderBeforeWindow");
    QTest::newRow("argument") << std::optional<Text>("/home/élève/mesure (1).rs2") << false;
    QTest::newRow("no argument") << std::optional<Text>() << false;
    QTest::newRow("empty argument") << std::optional<Text>("") << false;
    QTest::newRow("before the window exists") << std::optional<Text>("x.rs2") << true;
  }

  void secondInstanceHandsItsArgumentToTheFirst() {
    QFETCH(std::optional<Text>, argument);
    QFETCH(bool, orderBeforeWindow);
    std::vector<std::optional<Text>> orders;
    const auto restore = [&](const std::optional<Text>& arg) { orders.push_back(arg); };
    SingleInstance first;
    QCOMPARE(first.claim("CURSERIE", std::nullopt), SingleInstance::Role::First);
    if (!orderBeforeWindow) first.setRestoreOrder(restore);
    SingleInstance second;
    QCOMPARE(second.claim("CURSERIE", argument), SingleInstance::Role::Second);
    if (orderBeforeWindow) {
      QVERIFY(orders.empty());
      first.setRestoreOrder(restore);
    }
    QCOMPARE(orders.size(), 1u);
    QCOMPARE(orders[0], argument);
  }

  void instanceNameHeldByAnotherServerLeavesThisCopyAlone() {
    LinkServer other;
    verdict_ = false;
    QVERIFY(other.listen("CURSERIE", recorder()));
    SingleInstance copy;
    QCOMPARE(copy.claim("CURSERIE", Text("x")), SingleInstance::Role::Alone);
  }
};

QTEST_GUILESS_MAIN(LocalLinkTest)
#include "LocalLinkTest.moc"
