// analysis-peer and acquilab-open run as processes on real local sockets: the
// peer takes the analysis program's macros, refuses on demand and logs each
// one; its --send and acquilab-open reach a server of the test with the macro
// and say how it went; acquilab-open starts the program when nothing answers.
#include "PeerLog.h"

#include "platform/LocalLink.h"

#include <QFile>
#include <QProcess>
#include <QProcessEnvironment>
#include <QTemporaryDir>
#include <QTest>

#include <vector>

#include <csignal>

using acq::ByteString;
using acq::LinkResult;
using acq::LinkServer;
using acq::Text;

class AnalysisPeerTest : public QObject {
  Q_OBJECT

 private:
  QTemporaryDir dir_;
  QProcess peer_;
  std::vector<ByteString> received_;
  bool verdict_ = true;

  LinkServer::Handler recorder() {
    return [this](const Text& topic, const Text&, const ByteString& macro) {
      if (topic != "ServeurDDE") return false;
      received_.push_back(macro);
      return verdict_;
    };
  }

  bool startPeer(const QStringList& arguments) {
    peer_.setProgram(QStringLiteral(ANALYSIS_PEER));
    peer_.setArguments(arguments);
    peer_.start();
    if (!peer_.waitForStarted(10000)) return false;
    // The peer prints its service and socket once it listens.
    QByteArray printed;
    while (!printed.contains('\n') && peer_.waitForReadyRead(10000)) printed += peer_.readAllStandardOutput();
    return printed.startsWith(arguments.at(arguments.indexOf("--service") + 1).toUtf8() + '\t');
  }

  // Runs a program to its end; its exit code, and its output in `output`
  // (its error output in `errors`).
  int run(const QString& program, const QStringList& arguments, QByteArray* output = nullptr,
          QByteArray* errors = nullptr, const QProcessEnvironment& environment = QProcessEnvironment::systemEnvironment()) {
    QProcess process;
    process.setProgram(program);
    process.setArguments(arguments);
    process.setWorkingDirectory(dir_.path());
    process.setProcessEnvironment(environment);
    process.start();
    // The program waits on the link while the test's server answers it.
    if (!QTest::qWaitFor([&] { return process.state() == QProcess::NotRunning; }, 30000)) {
      process.kill();
      process.waitForFinished();
      return -1;
    }
    if (output) *output = process.readAllStandardOutput().trimmed();
    if (errors) *errors = process.readAllStandardError().trimmed();
    return process.exitStatus() == QProcess::NormalExit ? process.exitCode() : -1;
  }

 private slots:
  void initTestCase() {
    QVERIFY(dir_.isValid());
    qputenv("XDG_RUNTIME_DIR", QFile::encodeName(dir_.path()));
  }

  void init() {
    received_.clear();
    verdict_ = true;
    QFile::remove(dir_.filePath("peer.log"));
  }

  void cleanup() {
    if (peer_.state() != QProcess::NotRunning) {
      peer_.terminate();
      if (!peer_.waitForFinished(10000)) peer_.kill();
    }
  }

  void peerTakesItsMacrosAndLogsThem() {
    const QString log = dir_.filePath("peer.log");
    QVERIFY(startPeer({"--no-clipboard", "--service", "PeerTakes", "--log", log}));
    const auto send = [](const Text& topic, const ByteString& macro) {
      return acq::linkExecute("PeerTakes", topic, "ServeurItem", macro);
    };
    QCOMPARE(send("ServeurDDE", "CLIP|LOAD"), LinkResult::Accepted);
    QCOMPARE(send("ServeurDDE", "CLIP|ADD"), LinkResult::Accepted);
    QCOMPARE(send("ServeurDDE", "CLIP|PLUS"), LinkResult::Accepted);
    QCOMPARE(send("ServeurDDE", "FOCUS"), LinkResult::Accepted);
    QCOMPARE(send("ServeurDDE", "clip|load"), LinkResult::Refused);
    QCOMPARE(send("ServeurDDE", "CLIP|LOAD\r\nFOCUS"), LinkResult::Refused);
    QCOMPARE(send("Autre", "FOCUS"), LinkResult::Refused);
    QTRY_COMPARE(readPeerLog(log).size(), 7u);
    const std::vector<PeerLogRecord> records = readPeerLog(log);
    const std::vector<std::pair<QByteArray, QByteArray>> expected = {
        {"OK", "CLIP|LOAD"},       {"OK", "CLIP|ADD"},
        {"OK", "CLIP|PLUS"},       {"OK", "FOCUS"},
        {"REFUSED", "clip|load"}, {"REFUSED", "CLIP|LOAD\r\nFOCUS"},
        {"REFUSED", "FOCUS"}};
    for (std::size_t i = 0; i < expected.size(); ++i) {
      QCOMPARE(records[i].verdict, expected[i].first);
      QCOMPARE(records[i].macro, expected[i].second);
      QVERIFY(!records[i].clipboard);
    }
    peer_.terminate();
    QVERIFY(peer_.waitForFinished(10000));
    QCOMPARE(peer_.exitCode(), 0);
    QVERIFY(!acq::linkServiceRunning("PeerTakes"));
  }

  void peerRefusesOnDemand_data() {
    QTest::addColumn<QStringList>("options");
    QTest::addColumn<QList<int>>("expected");  // for CLIP|LOAD, CLIP|ADD, FOCUS
    const int ok = static_cast<int>(LinkResult::Accepted), no = static_cast<int>(LinkResult::Refused);
    QTest::newRow("one kind") << QStringList{"--refuse", "CLIP|LOAD"} << QList<int>{no, ok, ok};
    QTest::newRow("two kinds") << QStringList{"--refuse", "CLIP|ADD", "--refuse", "FOCUS"} << QList<int>{ok, no, no};
    QTest::newRow("all") << QStringList{"--refuse-all"} << QList<int>{no, no, no};
  }

  void peerRefusesOnDemand() {
    QFETCH(QStringList, options);
    QFETCH(QList<int>, expected);
    QVERIFY(startPeer(QStringList{"--no-clipboard", "--service", "PeerRefuses"} + options));
    const ByteString macros[] = {"CLIP|LOAD", "CLIP|ADD", "FOCUS"};
    for (int i = 0; i < 3; ++i)
      QCOMPARE(static_cast<int>(acq::linkExecute("PeerRefuses", "ServeurDDE", "ServeurItem", macros[i])), expected[i]);
  }

  void peerRejectsABadCommandLine() {
    QCOMPARE(run(ANALYSIS_PEER, {"--refuse", "GETDATA"}), 3);
    QCOMPARE(run(ANALYSIS_PEER, {"--send", "Acquilab64"}), 3);
    QCOMPARE(run(ANALYSIS_PEER, {"--send", "Acquilab64", "FOCUS", "--repeat", "0"}), 3);
    QCOMPARE(run(ANALYSIS_PEER, {"--send", "Acquilab64", "FOCUS", "--repeat", "-2"}), 3);
    QCOMPARE(run(ANALYSIS_PEER, {"--repeat", "5"}), 3);
  }

  void peerSendsAMacroManyTimes_data() {
    QTest::addColumn<bool>("serving");
    QTest::addColumn<int>("exitCode");
    QTest::addColumn<QByteArray>("printed");
    QTest::newRow("two taken, three refused") << true << 1 << QByteArray("OK 2 REFUSED 3 NOSERVER 0");
    QTest::newRow("nothing there") << false << 2 << QByteArray("OK 0 REFUSED 0 NOSERVER 5");
  }

  // --repeat: one conversation per sending, each answer counted.
  void peerSendsAMacroManyTimes() {
    QFETCH(bool, serving);
    QFETCH(int, exitCode);
    QFETCH(QByteArray, printed);
    LinkServer server;
    if (serving)
      QVERIFY(server.listen("Repeated", [this](const Text&, const Text&, const ByteString& macro) {
        received_.push_back(macro);
        return received_.size() <= 2;
      }));
    QByteArray output;
    QCOMPARE(run(ANALYSIS_PEER, {"--send", "Repeated", "GETDATA", "--repeat", "5"}, &output), exitCode);
    QCOMPARE(output, printed);
    QCOMPARE(received_, serving ? std::vector<ByteString>(5, "GETDATA") : std::vector<ByteString>{});
  }

  void peerSendsMacros_data() {
    QTest::addColumn<bool>("serving");
    QTest::addColumn<bool>("verdict");
    QTest::addColumn<int>("exitCode");
    QTest::addColumn<QByteArray>("printed");
    QTest::newRow("accepted") << true << true << 0 << QByteArray("OK");
    QTest::newRow("refused") << true << false << 1 << QByteArray("REFUSED");
    QTest::newRow("nothing there") << false << true << 2 << QByteArray("NOSERVER");
  }

  void peerSendsMacros() {
    QFETCH(bool, serving);
    QFETCH(bool, verdict);
    QFETCH(int, exitCode);
    QFETCH(QByteArray, printed);
    LinkServer server;
    verdict_ = verdict;
    if (serving) QVERIFY(server.listen("Acquilab64", recorder()));
    QByteArray output;
    QCOMPARE(run(ANALYSIS_PEER, {"--send", "Acquilab64", "config|load(/tmp/élève.rs2)"}, &output), exitCode);
    QCOMPARE(output, printed);
    if (serving) {
      QCOMPARE(received_.size(), 1u);
      QCOMPARE(received_[0], ByteString("config|load(/tmp/\xe9l\xe8ve.rs2)"));  // Windows-1252
    }
  }

  void launcherSendsTheAbsolutePath() {
    LinkServer server;
    QVERIFY(server.listen("Acquilab64", recorder()));
    QCOMPARE(run(ACQUILAB_OPEN, {"--service", "Acquilab64", "mesure 1.rs2"}), 0);
    QCOMPARE(run(ACQUILAB_OPEN, {"--service", "Acquilab64", "--macro", "FOCUS"}), 0);
    verdict_ = false;
    QCOMPARE(run(ACQUILAB_OPEN, {"--service", "Acquilab64", "/tmp/refusé.rs2"}), 1);
    QCOMPARE(received_.size(), 3u);
    QCOMPARE(QString::fromLatin1(received_[0]), "FILE|LOAD(" + dir_.filePath("mesure 1.rs2") + ")");
    QCOMPARE(received_[1], ByteString("FOCUS"));
    QCOMPARE(received_[2], ByteString("FILE|LOAD(/tmp/refus\xe9.rs2)"));
  }

  void launcherRefusesPathsTheMacroCannotCarry() {
    LinkServer server;
    QVERIFY(server.listen("Acquilab64", recorder()));
    QCOMPARE(run(ACQUILAB_OPEN, {"--service", "Acquilab64", "/tmp/mesure (1).rs2"}), 3);
    QCOMPARE(run(ACQUILAB_OPEN, {"--service", "Acquilab64", "/tmp/deux\nlignes.rs2"}), 3);
    QCOMPARE(run(ACQUILAB_OPEN, {"--service", "Acquilab64", "/tmp/une\ttabulation.rs2"}), 3);
    QCOMPARE(run(ACQUILAB_OPEN, {"--service", "Acquilab64", "/tmp/тест.rs2"}), 3);
    QCOMPARE(run(ACQUILAB_OPEN, {"--service", "Acquilab64"}), 3);
    QVERIFY(received_.empty());
  }

  // No private folder for the link: the launcher says why and starts nothing.
  void launcherSaysWhyTheLinkIsUnavailable() {
    QTemporaryDir cache;
    QFile taken(cache.filePath("acquilab-link"));
    QVERIFY(taken.open(QIODevice::WriteOnly));
    taken.close();
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    environment.remove("XDG_RUNTIME_DIR");
    environment.insert("XDG_CACHE_HOME", cache.path());
    QByteArray errors;
    QCOMPARE(run(ACQUILAB_OPEN, {"--service", "Nobody", "--program", dir_.filePath("absent"), "x.rs2"}, nullptr,
                 &errors, environment),
             2);
    QCOMPARE(QString::fromUtf8(errors), "acquilab-open : liaison impossible : « " + cache.filePath("acquilab-link") +
                                            " » n'est pas un dossier");
  }

  void launcherGivesUpWhenTheProgramCannotStart() {
    QCOMPARE(run(ACQUILAB_OPEN, {"--service", "Nobody", "--program", dir_.filePath("absent"), "x.rs2"}), 2);
  }

  // The program started by the launcher is played by a script that starts the
  // peer under the service asked for; the peer refuses FILE|LOAD but logs it.
  void launcherStartsTheProgramWhenNothingAnswers() {
    const QString log = dir_.filePath("peer.log");
    const QString pidFile = dir_.filePath("peer.pid");
    const QString script = dir_.filePath("program.sh");
    QFile file(script);
    QVERIFY(file.open(QIODevice::WriteOnly));
    file.write(QStringLiteral("#!/bin/sh\necho $$ > '%1'\nexec '%2' --no-clipboard --service Started --log '%3'\n")
                   .arg(pidFile, QStringLiteral(ANALYSIS_PEER), log)
                   .toUtf8());
    file.close();
    QVERIFY(file.setPermissions(QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner));

    QCOMPARE(run(ACQUILAB_OPEN, {"--service", "Started", "--program", script, "essai.rs2"}), 1);
    QTRY_COMPARE(readPeerLog(log).size(), 1u);
    QCOMPARE(readPeerLog(log)[0].macro, "FILE|LOAD(" + dir_.filePath("essai.rs2").toUtf8() + ")");

    QFile pid(pidFile);
    QVERIFY(pid.open(QIODevice::ReadOnly));
    QCOMPARE(::kill(static_cast<pid_t>(pid.readAll().trimmed().toLongLong()), SIGTERM), 0);
    QTRY_VERIFY_WITH_TIMEOUT(!acq::linkServiceRunning("Started"), 10000);
  }
};

QTEST_GUILESS_MAIN(AnalysisPeerTest)
#include "AnalysisPeerTest.moc"
