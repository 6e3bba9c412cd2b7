// The serial terminal built alone over an acquisition engine (no main
// window) whose channel is an instrument played by instrument-sim: the help
// lines, an order sent with CR and the reply shown, Enter sending nothing, an
// empty order, "RàZ", the help asked, and the port's data given back to the
// acquisition at closing.
#include "WindowTestKit.h"
#include "WindowlessEngine.h"
#include "dialogs/TTerminalForm.h"
#include "instruments/BuiltinCatalogue.h"
#include "instruments/DeviceCatalogue.h"
#include "platform/FormatSettings.h"
#include "platform/MemIniFile.h"
#include "shell/QtShell.h"

#include <QDir>
#include <QFileInfo>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QProcess>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTest>

#include <cmath>
#include <memory>

using namespace acq;

class TTerminalFormTest : public QObject {
  Q_OBJECT

 private slots:
  void initTestCase() {
    QVERIFY(dir_.isValid());
    QDir::setCurrent(dir_.path());  // the ports' trace and log files
    QVERIFY(loadBuiltinCatalogue(catalogue_, shell_, dir_.path()));
    QVERIFY(sim_.start({"--device", "INFORLAB 5020/5030 (pH)", "--value", "constant:7.01", "--link",
                        dir_.filePath("com1")}));
  }

  void cleanupTestCase() {
    sim_.stop();
  }

  void init() {
    format_ = std::make_unique<ScopedFormatSettings>(FormatSettings{'.', "hh:nn:ss", "dd/MM/yyyy"});
    acquisition_ = std::make_unique<WindowlessEngine>(std::map<int, Text>{{1, dir_.filePath("com1").toStdString()}},
                                                      dir_.filePath("RS232.txt").toStdString());
    appareil_ = catalogue_.TrouveAppareil("INFORLAB 5020/5030 (pH)");
    QVERIFY(appareil_ != nullptr);
    appareil_->ComNumber = 1;
    acquisition_->setAppareils({appareil_});
    // As the channel dialog does: the acquisition paused, the port held.
    engine().suspend();
    dialogue_ = engine().leaseFor(*appareil_, {});
    QVERIFY(dialogue_);
    aides_.clear();
    form_ = std::make_unique<TTerminalForm>(engine().ports(), [this](int topic) { aides_ << topic; });
    form_->Appareil = appareil_;
    form_->open();
    QVERIFY(QTest::qWaitForWindowExposed(form_.get()));
  }

  void cleanup() {
    form_.reset();
    dialogue_.release();
    engine().setDataSaved(true);
    acquisition_.reset();
    format_.reset();
  }

  void showsTheInstrumentsHelp() {
    QVERIFY(saveShot(form_.get(), "terminal"));
    QCOMPARE(form_->windowTitle(), QString("Dialogue avec appareil RS232"));
    const QStringList aide = form_->MemoAide->toPlainText().split('\n');
    QCOMPARE(aide.size(), 16);  // the empty entries too
    QVERIFY(aide[1].contains("commande R"));
    QCOMPARE(aide[15], QString());
  }

  void orderWithCrGetsItsReply() {
    form_->OrdreEdit->setText("R");
    QTest::mouseClick(form_->EnvoiCR, Qt::LeftButton);
    QCOMPARE(memo().value(0), QString("Envoi de : R|CR|"));
    QTRY_VERIFY_WITH_TIMEOUT(memo().size() >= 2, 5000);
    QVERIFY2(memo()[1].startsWith("Réception de : ") && memo()[1].contains("7.01"), qPrintable(memo().join('\n')));
    QTest::qWait(300);
    QCOMPARE(memo().size(), 2);  // CR and LF of one reply make one line

    QTest::mouseClick(form_->ClearBtn, Qt::LeftButton);
    QCOMPARE(form_->Memo1->toPlainText(), QString());
  }

  void enterSendsNothingAndEmptyOrderIsLogged() {
    form_->OrdreEdit->setText("R");
    QTest::keyClick(form_->OrdreEdit, Qt::Key_Return);
    QVERIFY(form_->isVisible());
    QCOMPARE(form_->Memo1->toPlainText(), QString());
    form_->OrdreEdit->clear();
    QTest::mouseClick(form_->Envoi, Qt::LeftButton);
    QCOMPARE(memo(), QStringList({"Envoi de : "}));
    form_->OrdreEdit->setText("R");
    QTest::mouseClick(form_->EnvoiCRLF, Qt::LeftButton);
    QCOMPARE(memo().value(1), QString("Envoi de : R|CR||LF|"));
  }

  void helpOpensAtItsContents() {
    QTest::mouseClick(form_->AideBtn, Qt::LeftButton);
    QCOMPARE(aides_, QList<int>{0});
    QVERIFY(form_->isVisible());
  }

  void closingGivesTheDataBackToTheAcquisition() {
    QTest::mouseClick(form_->CloseBtn, Qt::LeftButton);
    QVERIFY(!form_->isVisible());
    dialogue_.release();
    // New readings reach the acquisition again: its stability window grows.
    const int lectures = engine().channel(0).stabilityWindow().count();
    QVERIFY(lectures < StabilityWindow::kSize);
    engine().resume();
    QTRY_VERIFY_WITH_TIMEOUT(engine().channel(0).stabilityWindow().count() > lectures, 10000);
    QCOMPARE(engine().channel(0).ValeurCourante, 7.01);
  }

 private:
  AcquisitionEngine& engine() { return *acquisition_->engine; }

  QStringList memo() const {
    const QString t = form_->Memo1->toPlainText();
    return t.isEmpty() ? QStringList() : t.split('\n');
  }

  QTemporaryDir dir_;
  QtShell shell_;
  DeviceCatalogue catalogue_;
  SimulatedInstruments sim_;
  Tappareil* appareil_ = nullptr;
  std::unique_ptr<ScopedFormatSettings> format_;
  std::unique_ptr<WindowlessEngine> acquisition_;
  QList<int> aides_;  // the help topics asked
  std::unique_ptr<TTerminalForm> form_;
  PortLease dialogue_;  // the channel dialog's hold on the port
};

QTEST_MAIN(TTerminalFormTest)
#include "TTerminalFormTest.moc"
