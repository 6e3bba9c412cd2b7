// The device test window built alone over the port pool of a windowless
// acquisition engine, with instruments played by instrument-sim: a request/reply instrument's test logs the request, the
// wait, the reply and the value read; an instrument with an initialisation
// string gets it first and measures on "Nouvelle mesure"; the WTW 3310 is
// tested on its stored printout without a port.
#include "WindowTestKit.h"
#include "WindowlessEngine.h"
#include "dialogs/TTestDlg.h"
#include "instruments/BuiltinCatalogue.h"
#include "instruments/DeviceCatalogue.h"
#include "platform/FormatSettings.h"
#include "platform/MemIniFile.h"
#include "shell/QtShell.h"

#include <QDir>
#include <QFileInfo>
#include <QPlainTextEdit>
#include <QProcess>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>

#include <memory>

using namespace acq;

class TTestDlgTest : public QObject {
  Q_OBJECT

 private slots:
  void initTestCase() {
    QVERIFY(dir_.isValid());
    QDir::setCurrent(dir_.path());  // the ports' trace and log files
    QVERIFY(loadBuiltinCatalogue(catalogue_, shell_, dir_.path()));
    QVERIFY(sim_.start({"--device", "INFORLAB 5020/5030 (pH)", "--value", "constant:7.01", "--link",
                        dir_.filePath("com1"), "--device", "Jenway IC 7300 (A)", "--value", "constant:0.25",
                        "--link", dir_.filePath("com2")}));
  }

  void cleanupTestCase() {
    sim_.stop();
  }

  void init() {
    format_ = std::make_unique<ScopedFormatSettings>(FormatSettings{'.', "hh:nn:ss", "dd/MM/yyyy"});
    acquisition_ = std::make_unique<WindowlessEngine>(
        std::map<int, Text>{{1, dir_.filePath("com1").toStdString()}, {2, dir_.filePath("com2").toStdString()}},
        dir_.filePath("RS232.txt").toStdString());
    dlg_ = std::make_unique<TTestDlg>(engine().ports());
  }

  void cleanup() {
    dlg_.reset();
    editeur_.release();
    engine().setDataSaved(true);
    acquisition_.reset();
    format_.reset();
  }

  void requestReplyInstrumentIsMeasured() {
    Tappareil& a = portDevice("INFORLAB 5020/5030 (pH)", 1);
    show();
    QVERIFY(!dlg_->InitBtn->isVisible());
    QVERIFY(!dlg_->FinBtn->isVisible());
    QVERIFY(!dlg_->MesureBtn->isEnabled());
    QCOMPARE(lines(), QStringList({"", "Envoi de :", "R|CR|", "Attente de 500ms"}));
    QTRY_VERIFY_WITH_TIMEOUT(dlg_->MesureBtn->isEnabled(), 5000);
    QStringList log = lines();
    QCOMPARE(log.value(4), QString("Chaine reçue :"));
    QVERIFY2(log.value(5).contains("7.01"), qPrintable(log.join('\n')));
    QCOMPARE(log.last(), QString("Valeur lue : pH=7.01"));
    QVERIFY(!dlg_->liste().empty());
    QCOMPARE(dlg_->mesure().ValeurCourante, 7.01);
    QVERIFY(saveShot(dlg_.get(), "test-measure"));

    QTest::mouseClick(dlg_->MesureBtn, Qt::LeftButton);  // "Nouvelle mesure"
    QTRY_VERIFY_WITH_TIMEOUT(dlg_->MesureBtn->isEnabled(), 5000);
    log = lines();
    QCOMPARE(log.count("Envoi de :"), 2);
    QCOMPARE(log.count("Valeur lue : pH=7.01"), 2);

    QTest::mouseClick(dlg_->CloseBtn, Qt::LeftButton);
    QVERIFY(!dlg_->isVisible());
    QVERIFY(engine().ports().isOpen(a.ComNumber));  // the port stays with the editor, which closes it
  }

  void initialisationComesFirst() {
    portDevice("Jenway IC 7300 (A)", 2);
    show();
    QVERIFY(dlg_->InitBtn->isVisible());
    QCOMPARE(lines(), QStringList({"Envoi de :", "R|CR|"}));
    QVERIFY(dlg_->MesureBtn->isEnabled());
    QTest::qWait(700);
    QCOMPARE(lines().size(), 2);  // no measurement was started
    QTest::mouseClick(dlg_->MesureBtn, Qt::LeftButton);
    QCOMPARE(lines().mid(2), QStringList({"", "Envoi de :", "A|CR|", "Attente de 500ms"}));
    QTRY_COMPARE_WITH_TIMEOUT(lines().last(), QString("Valeur lue : A=0.25"), 5000);
  }

  void wtwPrintoutIsReplayedWithoutPort() {
    Tappareil* a = catalogue_.TrouveAppareil("WTW 3310");
    QVERIFY(a != nullptr);
    dlg_->setAppareil(a);
    QVERIFY(dlg_->SimulationWTW);
    show();
    QCOMPARE(lines(), QStringList({"", "Attente de 2000ms"}));
    QTRY_VERIFY_WITH_TIMEOUT(dlg_->MesureBtn->isEnabled(), 6000);
    const QStringList log = lines();
    QCOMPARE(log.value(2), QString("Chaine reçue :"));
    QCOMPARE(log.value(3), QString("02.01.2011  22:57:15|CR|"));
    QVERIFY(log.contains("|LF|pH 7.37 17.6°C, AR, +++|CR|"));
    QCOMPARE(log.last(), QString("Valeur lue : pH=7.37"));
    QCOMPARE(dlg_->liste().size(), std::size_t(9));  // a line per CR, and the last LF

    QTest::mouseClick(dlg_->CloseBtn, Qt::LeftButton);
    QVERIFY(!dlg_->Timer->isActive() && !dlg_->TimerWTW1->isActive() && !dlg_->TimerWTW2->isActive());
    for (int n : {1, 2}) QVERIFY(!engine().ports().isOpen(n));
  }

 private:
  // A catalogue device on COMn, its port held as the device editor holds it.
  Tappareil& portDevice(const char* name, int com) {
    Tappareil* a = catalogue_.TrouveAppareil(name);
    Q_ASSERT(a != nullptr);
    a->ComNumber = static_cast<std::uint16_t>(com);
    engine().setReplay(false);
    editeur_ = engine().ports().lease(com, a->ligne(), [](std::size_t) {});
    Q_ASSERT(editeur_);
    dlg_->setAppareil(a);
    return *a;
  }

  AcquisitionEngine& engine() { return *acquisition_->engine; }

  void show() {
    dlg_->open();
    QVERIFY(QTest::qWaitForWindowExposed(dlg_.get()));
  }

  QStringList lines() const { return dlg_->MemoTest->toPlainText().split('\n'); }

  QTemporaryDir dir_;
  QtShell shell_;
  DeviceCatalogue catalogue_;
  SimulatedInstruments sim_;
  std::unique_ptr<ScopedFormatSettings> format_;
  std::unique_ptr<WindowlessEngine> acquisition_;
  std::unique_ptr<TTestDlg> dlg_;
  PortLease editeur_;  // the device editor's hold on the port
};

QTEST_MAIN(TTestDlgTest)
#include "TTestDlgTest.moc"
