// The window facing hostile peers of its link, with its real message boxes:
// a flood of macros shows one box at a time and stays answerable, a file
// name that is not what it shows (cut by a NUL, holding a control byte) is
// refused with the box of a bad macro and touches no file, and a link that
// cannot start is said.
#include "BoxAnswerer.h"
#include "WindowTestKit.h"
#include "../integration/LinkTestKit.h"

#include "acquisition/TCinetiqueMain.h"
#include "link/MacroQueue.h"
#include "link/TFormDDE.h"
#include "platform/QtSettingsStore.h"

#include <QApplication>
#include <QDir>
#include <QMessageBox>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>

#include <algorithm>
#include <memory>

using namespace acq;

namespace {

// The link's folder of this test only, so that no other test's server meets ours.
const bool privateRuntime = usePrivateLinkFolder();

QList<QMessageBox*> visibleBoxes() {
  QList<QMessageBox*> boxes;
  for (QWidget* w : QApplication::topLevelWidgets())
    if (auto* box = qobject_cast<QMessageBox*>(w); box != nullptr && box->isVisible()) boxes.push_back(box);
  return boxes;
}

QByteArray readFile(const QString& path) {
  QFile f(path);
  return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray("(absent)");
}

}  // namespace

class LinkFaultWindowTest : public QObject {
  Q_OBJECT

 private slots:
  void initTestCase() {
    QVERIFY(privateRuntime && dir_.isValid());
    QVERIFY(loadBuiltinCatalogue(catalogue_, shell_, dir_.path()));
  }

  void init() { openWindow(); }

  void cleanup() {
    window_->engine().setDataSaved(true);
    window_.reset();
    settings_.reset();
  }

  // Two thousand unknown macros as fast as a peer can send them: one box at
  // a time, the macros that came meanwhile wait (a few) or are refused (the
  // rest), each waiting one gets its box in turn, and the link answers after.
  void aFloodOfMacrosShowsOneBoxAtATime() {
    const int flood = 2000;
    QProcess peer;
    peer.start(ANALYSIS_PEER, {"--send", service_, "XYZ(1)", "--repeat", QString::number(flood)});
    QVERIFY(peer.waitForStarted(10000));
    qsizetype mostAtOnce = 0;
    QStringList texts;
    QTimer watch;  // runs inside the boxes' own event loops too
    QObject::connect(&watch, &QTimer::timeout, [&] {
      const QList<QMessageBox*> boxes = visibleBoxes();
      mostAtOnce = std::max(mostAtOnce, boxes.size());
      if (peer.state() != QProcess::NotRunning) return;  // boxes stay open while the flood goes on
      for (QMessageBox* box : boxes) {
        texts.push_back(box->text());
        box->close();
      }
    });
    watch.start(20);
    QTRY_VERIFY_WITH_TIMEOUT(peer.state() == QProcess::NotRunning && visibleBoxes().isEmpty(), 120000);
    watch.stop();

    const QString said = QString::fromLatin1(peer.readAllStandardOutput()).trimmed();
    const QRegularExpressionMatch counts =
        QRegularExpression("^OK (\\d+) REFUSED (\\d+) NOSERVER 0$").match(said);
    QVERIFY2(counts.hasMatch(), qPrintable(said));
    const int accepted = counts.captured(1).toInt(), refused = counts.captured(2).toInt();
    QCOMPARE(accepted + refused, flood);
    QVERIFY2(accepted >= 1 && accepted <= 1 + static_cast<int>(MacroQueue::kDefaultCapacity), qPrintable(said));
    QCOMPARE(peer.exitCode(), 1);  // some were refused
    QCOMPARE(mostAtOnce, 1);
    QCOMPARE(texts.size(), accepted);
    for (const QString& text : texts) QCOMPARE(text, QString("RS232/Acquilab Fonction inconnue : XYZ(1)"));

    window_->PagePermise = true;
    QCOMPARE(linkExecute(service_.toStdString(), "ServeurDDE", "", "FOCUS"), LinkResult::Accepted);
    QTRY_VERIFY(!window_->PagePermise);
  }

  void fileNamesThatAreNotWhatTheyShowAreRefused_data() {
    QTest::addColumn<QByteArray>("command");
    QTest::addColumn<QByteArray>("name");  // in the test's folder
    QTest::newRow("save cut by a NUL") << QByteArray("CONFIG|SAVE") << QByteArray("victim.txt\0.rs2", 15);
    QTest::newRow("save with a control byte") << QByteArray("FILE|SAVE") << QByteArray("victim.txt\x01.rs2");
    QTest::newRow("save with an escape sequence") << QByteArray("FILE|SAVE") << QByteArray("\x1b[2Jvictim.rs2");
    QTest::newRow("load cut by a NUL") << QByteArray("FILE|LOAD") << QByteArray("essai.rs2\0.rs2", 14);
  }

  // The box of a bad macro; no file written, created or loaded.
  void fileNamesThatAreNotWhatTheyShowAreRefused() {
    QFETCH(QByteArray, command);
    QFETCH(QByteArray, name);
    QTemporaryDir files;
    const QByteArray precious = "pr\xc3\xa9"
                                "cieux\n";
    QVERIFY(writeFile(files.filePath("victim.txt"), precious));
    const QByteArray config = "[Acquisition]\r\nDeltat=1\r\nDuree=20\r\nNvoies=1\r\nMode=1\r\nNom0=Hanna pH 30x (pH)\r\nCOM0=9\r\n";
    QVERIFY(writeFile(files.filePath("essai.rs2"), config));

    const qsizetype before = answer_.texts.size();
    answer_.ok();
    RawClient peer(service_.toStdString());
    peer.send(RawClient::request(command + "(" + QFile::encodeName(files.path()) + "/" + name + ")"));
    QTRY_COMPARE(peer.received, QByteArray("OK\n"));
    QTRY_COMPARE(answer_.texts.size(), before + 1);
    QCOMPARE(answer_.texts.last(), QString("RS232/Acquilab : erreur syntaxe macro DDE"));
    QCOMPARE(readFile(files.filePath("victim.txt")), precious);
    QCOMPARE(readFile(files.filePath("essai.rs2")), config);
    QCOMPARE(QDir(files.path()).entryList(QDir::AllEntries | QDir::NoDotAndDotDot | QDir::Hidden),
             QStringList({"essai.rs2", "victim.txt"}));
    QCOMPARE(window_->engine().mode().ModeAcq, maTemps);
  }

  // Its folder taken (here by a file in its place): the link does not start,
  // and once the window shows, a box says so and why.
  void aLinkThatCannotStartIsSaid() {
    window_.reset();
    const QByteArray runtime = qgetenv("XDG_RUNTIME_DIR");
    QTemporaryDir cache;
    QVERIFY(writeFile(cache.filePath("acquilab-link"), "taken"));
    qunsetenv("XDG_RUNTIME_DIR");
    qputenv("XDG_CACHE_HOME", QFile::encodeName(cache.path()));
    const qsizetype before = answer_.texts.size();
    answer_.ok();
    openWindow();
    qputenv("XDG_RUNTIME_DIR", runtime);
    qunsetenv("XDG_CACHE_HOME");
    QVERIFY(!window_->FormDDE->serveurActif());
    QTRY_COMPARE(answer_.texts.size(), before + 1);
    QCOMPARE(answer_.texts.last(), QString(TFormDDE::kLiaisonImpossible) + "« " + cache.filePath("acquilab-link") +
                                       " » n'est pas un dossier");
  }

 private:
  void openWindow() {
    settings_ = std::make_unique<QtSettingsStore>(dir_.filePath("RS232.conf"));
    window_ = std::make_unique<TCinetiqueMain>(
        MainWindowServices{catalogue_, *settings_, shell_, {}, "", service_.toStdString()});
    window_->show();
    QVERIFY(QTest::qWaitForWindowExposed(window_.get()));
  }

  static bool writeFile(const QString& path, const QByteArray& bytes) {
    QFile f(path);
    return f.open(QIODevice::WriteOnly) && f.write(bytes) == bytes.size();
  }

  QTemporaryDir dir_;
  QString service_ = "acq-link-fault-" + QString::number(QCoreApplication::applicationPid());
  QtShell shell_;
  DeviceCatalogue catalogue_;
  std::unique_ptr<QtSettingsStore> settings_;
  std::unique_ptr<TCinetiqueMain> window_;
  BoxAnswerer answer_;
};

QTEST_MAIN(LinkFaultWindowTest)
#include "LinkFaultWindowTest.moc"
