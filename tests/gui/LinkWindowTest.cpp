// The main window on its link, with analysis-peer playing the analysis
// program: "Curvalis" sends the data, refusals and absence are reported, the
// peer's macros load and save configurations and ask for a run whose data
// come back by themselves, a second copy of the program brings the first
// forward, and the desktop entry written at close opens a file in the
// running window, unless an installed package gives the system the file
// type. Run under Xvfb: the peer reads this program's clipboard.
#include "BoxAnswerer.h"
#include "WindowTestKit.h"
#include "../integration/LinkTestKit.h"
#include "../integration/PeerLog.h"

#include "acquisition/TCinetiqueMain.h"
#include "dialogs/TPageDlg.h"
#include "link/ClipboardText.h"
#include "platform/FormatSettings.h"
#include "platform/QtSettingsStore.h"
#include "platform/SingleInstance.h"

#include <QApplication>
#include <QClipboard>
#include <QDir>
#include <QProcess>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QTest>
#include <QToolButton>

#include <memory>

using namespace acq;

namespace {

// The link's folder of this test only, so that other tests serving
// "Curvalis" at the same time never answer here.
const bool privateRuntime = usePrivateLinkFolder();

// analysis-peer serving "Curvalis" for the length of a test.
class Peer : public ChildProcess {
 public:
  bool start(const QString& log, const QStringList& more = {}) {
    if (!startProgram(ANALYSIS_PEER, QStringList{"--service", "Curvalis", "--log", log} + more)) return false;
    QDeadlineTimer deadline(10000);
    while (!process_.readAllStandardOutput().contains("Curvalis\t")) {
      if (deadline.hasExpired() || process_.state() == QProcess::NotRunning) return false;
      QTest::qWait(20);
    }
    return true;
  }
};

}  // namespace

class LinkWindowTest : public QObject {
  Q_OBJECT

 private slots:
  void initTestCase() {
    QVERIFY(privateRuntime && dir_.isValid());
    qputenv("XDG_DATA_HOME", dir_.filePath("data").toLocal8Bit());
    // The system's data folders of this test only: what this machine has
    // installed does not count.
    QVERIFY(QDir().mkpath(dir_.filePath("system")));
    qputenv("XDG_DATA_DIRS", dir_.filePath("system").toLocal8Bit());
    QVERIFY(loadBuiltinCatalogue(catalogue_, shell_, dir_.path()));
    QVERIFY(sim_.start({"--device", "Hanna pH 30x (pH)", "--value", "constant:7.02", "--link", dir_.filePath("com1")}));
  }

  void init() {
    log_ = dir_.filePath(QString("peer-%1.log").arg(++tests_));
    settings_ = std::make_unique<QtSettingsStore>(dir_.filePath("RS232.conf"));
    window_ = std::make_unique<TCinetiqueMain>(MainWindowServices{
        catalogue_, *settings_, shell_, {{1, dir_.filePath("com1").toStdString()}}, "", service_.toStdString(),
        ACQUILAB_OPEN});
    window_->show();
    QVERIFY(QTest::qWaitForWindowExposed(window_.get()));
  }

  void cleanup() {
    window_->engine().setDataSaved(true);
    window_.reset();
    settings_.reset();
  }

  void curvalisSendsTheDataThenAPage() {
    Peer peer;
    QVERIFY(peer.start(log_));
    TCinetiqueMain& w = *window_;
    threePoints();
    answer_.dialog<TPageDlg>([](TPageDlg* d) {
      QCOMPARE(d->windowTitle(), QString("Enregistre les données courantes dans Curvalis"));
      QVERIFY(!d->newPageChosen());
      d->OKBtn->click();
    });
    QTest::mouseClick(w.button(MainCommand::CurSaveBtn), Qt::LeftButton);
    QTRY_COMPARE_WITH_TIMEOUT(readPeerLog(log_).size(), std::size_t{1}, 10000);
    const Text attendu = clipboardText(w.donnees(), w.page, QCoreApplication::applicationFilePath().toStdString());
    const PeerLogRecord first = readPeerLog(log_).front();
    QCOMPARE(first.verdict, QByteArray("OK"));
    QCOMPARE(first.macro, QByteArray("CLIP|LOAD"));
    QVERIFY(first.clipboard.has_value());
    QCOMPARE(*first.clipboard, QByteArray::fromStdString(attendu));
    QVERIFY(w.engine().dataSaved());
    QVERIFY(w.PagePermise);

    // The next transfer offers "Nouvelle page": the data go as a page.
    answer_.dialog<TPageDlg>([](TPageDlg* d) {
      QVERIFY(d->newPageChosen());
      d->OKBtn->click();
    });
    QTest::mouseClick(w.button(MainCommand::CurSaveBtn), Qt::LeftButton);
    QTRY_COMPARE_WITH_TIMEOUT(readPeerLog(log_).size(), std::size_t{2}, 10000);
    QCOMPARE(readPeerLog(log_).back().macro, QByteArray("CLIP|ADD"));
  }

  void refusalAndAbsenceAreReported() {
    TCinetiqueMain& w = *window_;
    threePoints();
    {
      Peer peer;
      QVERIFY(peer.start(log_, {"--refuse-all"}));
      sendAnsweringTheMessage();
      QCOMPARE(answer_.texts.last(), QString("Transfert non exécuté"));
    }
    sendAnsweringTheMessage();
    QCOMPARE(answer_.texts.last(), QString("Impossible de lancer Curvalis"));
    // The clipboard still holds the data.
    QCOMPARE(QApplication::clipboard()->text().toStdString(),
             clipboardText(w.donnees(), w.page, QCoreApplication::applicationFilePath().toStdString()));
  }

  void macrosLoadAndSaveConfigurations() {
    TCinetiqueMain& w = *window_;
    const QString config = dir_.filePath("essai.rs2");
    writeConfig(config);
    QCOMPARE(send("config|load(" + config + ")"), 0);
    QTRY_COMPARE(w.engine().mode().ModeAcq, maIncrement);
    QCOMPARE(w.engine().NbreVoies(), 1);
    QCOMPARE(w.engine().device(0)->NomAppareil, Text("Hanna pH 30x (pH)"));
    QVERIFY(!w.PagePermise);

    const QString saved = dir_.filePath("copie.txt");
    QCOMPARE(send("FILE|SAVE(" + saved + ")"), 0);
    QTRY_VERIFY(QFileInfo::exists(dir_.filePath("copie.rs2")));
    QCOMPARE(MemIniFile(dir_.filePath("copie.rs2").toStdString()).readString("Acquisition", "Mode", ""), Text("1"));

    const qsizetype before = answer_.texts.size();
    answer_.ok();
    QCOMPARE(send("FOCUS\r\nGETDATA"), 0);
    QTRY_COMPARE(answer_.texts.size(), before + 1);
    QCOMPARE(answer_.texts.last(), QString("Un message à la fois SVP"));
    answer_.ok();
    QCOMPARE(send("XYZ(1)"), 0);
    QTRY_COMPARE(answer_.texts.size(), before + 2);
    QCOMPARE(answer_.texts.last(), QString("RS232/Acquilab Fonction inconnue : XYZ(1)"));
  }

  void getDataSendsTheRunBackWhenItEnds() {
    Peer peer;
    QVERIFY(peer.start(log_));
    TCinetiqueMain& w = *window_;
    Tappareil* pH = catalogue_.TrouveAppareil("Hanna pH 30x (pH)");
    pH->ComNumber = 1;
    w.engine().setTimeBase({1000, 3, w.engine().timeBase().DeltatMinMs});
    w.setAppareils({pH}, maTemps);
    QCOMPARE(send("GETDATA"), 0);
    QTRY_VERIFY(w.engine().sendsDataWhenRunEnds());
    QVERIFY(w.PagePermise);
    QTRY_VERIFY_WITH_TIMEOUT(w.button(MainCommand::EnregistreBtn)->isEnabled(), 10000);
    QTest::mouseClick(w.button(MainCommand::EnregistreBtn), Qt::LeftButton);
    QTRY_COMPARE_WITH_TIMEOUT(w.engine().state(), eaTerminee, 15000);
    QTRY_COMPARE_WITH_TIMEOUT(readPeerLog(log_).size(), std::size_t{1}, 10000);
    const PeerLogRecord r = readPeerLog(log_).front();
    QCOMPARE(r.macro, QByteArray("CLIP|LOAD"));
    QVERIFY(r.clipboard && r.clipboard->contains("t\tpH\r\n"));
    QVERIFY(r.clipboard->contains("0\t7.02\r\n"));
    QVERIFY(!w.engine().sendsDataWhenRunEnds());
  }

  void secondCopyBringsTheFirstForward() {
    TCinetiqueMain& w = *window_;
    SingleInstance instance;
    QCOMPARE(instance.claim("CURSERIE", std::nullopt), SingleInstance::Role::First);
    instance.setRestoreOrder([&w](const std::optional<Text>& arg) {
      w.prendFocus();
      if (arg) QtShell::setClipboardText(*arg);
    });
    w.showMinimized();
    QTRY_VERIFY(w.isMinimized());
    QProcess second;
    second.start(ACQUILAB64, {"/tmp/argument.rs2"});
    QVERIFY(second.waitForStarted(10000));
    QTRY_COMPARE_WITH_TIMEOUT(second.state(), QProcess::NotRunning, 15000);
    QCOMPARE(second.exitCode(), 0);
    QTRY_VERIFY(!w.isMinimized());
    QCOMPARE(QApplication::clipboard()->text(), QString("/tmp/argument.rs2"));
  }

  void desktopEntryOpensAFileInTheRunningWindow() {
    TCinetiqueMain& w = *window_;
    QVERIFY(w.close());
    const QString entry = dir_.filePath("data/applications/" + service_.toLower() + "-rs2.desktop");
    QVERIFY2(QFileInfo::exists(entry), qPrintable(entry));
    QVERIFY(QFileInfo::exists(dir_.filePath("data/mime/packages/" + service_.toLower() + "-rs2.xml")));
    QString exec;
    QFile f(entry);
    QVERIFY(f.open(QIODevice::ReadOnly));
    for (const QByteArray& line : f.readAll().split('\n'))
      if (line.startsWith("Exec=")) exec = QString::fromUtf8(line.mid(5)).replace("\\\\", "\\");
    const QString config = dir_.filePath("ouvert.rs2");
    writeConfig(config);
    QStringList command = QProcess::splitCommand(exec);
    QVERIFY(command.size() >= 2 && command.last() == "%f");
    command.last() = config;
    QProcess open;
    open.start(command.takeFirst(), command);
    QVERIFY(open.waitForStarted(10000));
    QTRY_COMPARE_WITH_TIMEOUT(open.state(), QProcess::NotRunning, 15000);
    QCOMPARE(open.exitCode(), 0);
    QTRY_COMPARE(w.engine().mode().ModeAcq, maIncrement);
  }

  // The package installed the .rs2 type for the system (its mime package,
  // the database update-mime-database makes of it, its desktop entry): the
  // program writes no registration of its own at close, and takes away one
  // that an earlier run from a build folder left.
  void installedTypeLeavesTheUserRegistrationOut() {
    const QString system = dir_.filePath("installed");
    QVERIFY(QDir().mkpath(system + "/mime/packages") && QDir().mkpath(system + "/applications"));
    QVERIFY(QFile::copy(ACQUILAB_DESKTOP_FILES "/acquilab64-rs2.xml", system + "/mime/packages/acquilab64-rs2.xml"));
    QVERIFY(QFile::copy(ACQUILAB_DESKTOP_FILES "/acquilab64-rs2.desktop", system + "/applications/acquilab64-rs2.desktop"));
    const QString updater = QStandardPaths::findExecutable("update-mime-database");
    QVERIFY2(!updater.isEmpty(), "update-mime-database (shared-mime-info) is needed");
    QCOMPARE(QProcess::execute(updater, {system + "/mime"}), 0);
    const QString entry = dir_.filePath("data/applications/" + service_.toLower() + "-rs2.desktop");
    const QString package = dir_.filePath("data/mime/packages/" + service_.toLower() + "-rs2.xml");
    QVERIFY(QDir().mkpath(QFileInfo(entry).path()) && QDir().mkpath(QFileInfo(package).path()));
    for (const QString& earlier : {entry, package}) {
      QFile f(earlier);
      QVERIFY(f.open(QIODevice::WriteOnly));
      f.write("left by an earlier run\n");
    }

    qputenv("XDG_DATA_DIRS", (dir_.filePath("system") + ":" + system).toLocal8Bit());
    const bool closed = window_->close();
    qputenv("XDG_DATA_DIRS", dir_.filePath("system").toLocal8Bit());
    QVERIFY(closed);
    QVERIFY2(!QFileInfo::exists(entry), qPrintable(entry));
    QVERIFY2(!QFileInfo::exists(package), qPrintable(package));

    // Without the installed type the program registers it again. The
    // closed window goes first: two windows cannot serve one link.
    window_.reset();
    init();
    QVERIFY(window_->close());
    QVERIFY(QFileInfo::exists(entry) && QFileInfo::exists(package));
  }

 private:
  // Three points of channel 0 (the pH meter), the run ended.
  void threePoints() {
    TCinetiqueMain& w = *window_;
    Tappareil* pH = catalogue_.TrouveAppareil("Hanna pH 30x (pH)");
    w.engine().setChannels(std::vector<Tappareil*>{pH});
    SampleStore& g = w.store();
    g.mondeX.Nom = "t";
    g.mondeX.Unite = "s";
    g.mondeX.Signif = "temps";
    for (int k = 0; k < 3; ++k) {
      const double v = 4 + k;
      QVERIFY(g.setAbscissa(static_cast<std::size_t>(k), 2.0 * k));
      QVERIFY(g.writePoint(std::span<const double>(&v, 1)));
      g.commitPoint();
    }
    w.engine().setState(eaTerminee);
    w.engine().setDataSaved(false);
    QVERIFY(w.button(MainCommand::CurSaveBtn)->isEnabled());
  }

  // "Curvalis" confirmed in the page dialog, then the message box answered.
  void sendAnsweringTheMessage() {
    const qsizetype before = answer_.texts.size();
    answer_.dialog<TPageDlg>([this](TPageDlg* d) {
      answer_.ok();
      d->OKBtn->click();
    });
    QTest::mouseClick(window_->button(MainCommand::CurSaveBtn), Qt::LeftButton);
    QTRY_COMPARE_WITH_TIMEOUT(answer_.texts.size(), before + 1, 15000);
  }

  // A time-scan-free set-up: the pH meter on COM9, space-bar mode.
  void writeConfig(const QString& path) {
    QFile f(path);
    QVERIFY(f.open(QIODevice::WriteOnly));
    f.write("[Acquisition]\r\nDeltat=1\r\nDuree=20\r\nNvoies=1\r\nMode=1\r\nNom0=Hanna pH 30x (pH)\r\nCOM0=9\r\n");
  }

  // analysis-peer --send to this window's service, while the window keeps
  // handling events; its exit status.
  int send(const QString& macro) {
    QProcess p;
    p.start(ANALYSIS_PEER, {"--send", service_, macro});
    if (!p.waitForStarted(10000)) return -1;
    QDeadlineTimer deadline(15000);
    while (p.state() != QProcess::NotRunning && !deadline.hasExpired()) QTest::qWait(20);
    return p.state() == QProcess::NotRunning ? p.exitCode() : -1;
  }

  ScopedFormatSettings format_{'.'};
  QTemporaryDir dir_;
  QString log_;
  int tests_ = 0;
  QString service_ = "acq-link-test-" + QString::number(QCoreApplication::applicationPid());
  QtShell shell_;
  DeviceCatalogue catalogue_;
  SimulatedInstruments sim_;
  std::unique_ptr<QtSettingsStore> settings_;
  std::unique_ptr<TCinetiqueMain> window_;
  BoxAnswerer answer_;
};

QTEST_MAIN(LinkWindowTest)
#include "LinkWindowTest.moc"
