// A titration in the main window as a class runs it: instrument-sim's burette
// on COM3 pours into the beaker of 10 mL of hydrochloric acid whose pH meter
// answers on COM2 (equivalence at 10 mL). With "Dérivée" on, the plot shows
// the derivative on its right-hand axis and the equivalence found; "Stop"
// past the jump tells the end in a box that leaves the window working.
// ACQUILAB_SHOT_DIR set: the window is saved there as titration-derivative.png.
#include "WindowTestKit.h"
#include "acquisition/ChannelPanel.h"
#include "acquisition/TCinetiqueMain.h"
#include "instruments/BuiltinCatalogue.h"
#include "instruments/DeviceCatalogue.h"
#include "platform/FormatSettings.h"
#include "platform/QtSettingsStore.h"
#include "shell/QtShell.h"

#include <QApplication>
#include <QLabel>
#include <QMessageBox>
#include <QStatusBar>
#include <QTemporaryDir>
#include <QTest>
#include <QToolButton>

#include <cmath>
#include <memory>

using namespace acq;

class TitrationWindowTest : public QObject {
  Q_OBJECT

 private slots:
  void initTestCase() {
    QVERIFY(dir_.isValid());
    QVERIFY(loadBuiltinCatalogue(catalogue_, shell_, dir_.path()));
    QVERIFY(sim_.start({"--burette", "--fill-time", "0", "--link", dir_.filePath("com3"), "--device",
                        "Hanna pH 30x (pH)", "--value", "chemistry:strong", "--seed", "7", "--link",
                        dir_.filePath("com2")}));
    settings_ = std::make_unique<QtSettingsStore>(dir_.filePath("RS232.conf"));
    window_ = std::make_unique<TCinetiqueMain>(MainWindowServices{
        catalogue_, *settings_, shell_,
        {{2, dir_.filePath("com2").toStdString()}, {3, dir_.filePath("com3").toStdString()}}, ""});
    window_->resize(1280, 800);
    window_->show();
    QVERIFY(QTest::qWaitForWindowExposed(window_.get()));
  }

  void cleanupTestCase() {
    if (window_) window_->engine().setDataSaved(true);
    window_.reset();
    sim_.stop();
  }

  void derivativeAndEquivalenceThenTheEnd() {
    TCinetiqueMain& w = *window_;
    TburetteRS232& b = *catalogue_.Burette;
    QCOMPARE(b.Dosage, DosingRule::Dynamique);  // the built-in burette
    b.ComNumber = 3;
    Tappareil* pH = catalogue_.TrouveAppareil("Hanna pH 30x (pH)");
    QVERIFY(pH != nullptr);
    pH->ComNumber = 2;
    w.setAppareils({pH}, maBuretteRS232);
    QCOMPARE(w.engine().state(), eaAttente);
    QTRY_VERIFY_WITH_TIMEOUT(w.groupBoxs[0]->labelWidget()->text().startsWith("pH="), 10000);

    // "Dérivée" comes with the titration; switched on, the plot keeps room
    // for the derivative's axis.
    QTRY_VERIFY(w.DeriveeBtn->isVisible());
    QVERIFY(w.titrationLayer().analysis().empty());
    QTest::mouseClick(w.DeriveeBtn, Qt::LeftButton);
    QVERIFY(w.DeriveeBtn->isChecked());
    QVERIFY(w.titrationLayer().showDerivative);

    QTest::mouseClick(w.button(MainCommand::EnregistreBtn), Qt::LeftButton);
    QCOMPARE(w.engine().state(), eaEnCours);
    // The status bar tells the volume delivered and the time left.
    QTRY_VERIFY_WITH_TIMEOUT(w.StatusPanels[1]->text().contains("sur"), 30000);

    // Past the jump: the derivative and one equivalence near 10 mL.
    QTRY_VERIFY_WITH_TIMEOUT(w.store().NbrePoints > 0 && w.store().mondeX.valeur[w.store().NbrePoints - 1u] > 11.5,
                             400000);
    const TitrationAnalysis& a = w.titrationLayer().analysis();
    QVERIFY(w.titrationLayer().hasRightAxis());
    QVERIFY(a.derivative.size() > 10);
    QCOMPARE(a.equivalences.size(), std::size_t{1});
    QVERIFY2(std::abs(a.equivalences[0].volume - 10.0) < 0.1, qPrintable(QString::number(a.equivalences[0].volume)));

    // "Stop": the end told in the status bar and in a box that does not hold
    // the window.
    QTest::mouseClick(w.button(MainCommand::StopBtn), Qt::LeftButton);
    QCOMPARE(w.engine().state(), eaTerminee);
    QTRY_VERIFY(w.finDosage != nullptr && w.finDosage->isVisible());
    const QString fin = w.finDosage->text();
    QVERIFY2(fin.startsWith("Fin du dosage : équivalence vers V = 10.") && fin.endsWith(")"), qPrintable(fin));
    QCOMPARE(w.StatusPanels[1]->text(), fin);
    QVERIFY(!w.finDosage->isModal());
    QCOMPARE(QApplication::activeModalWidget(), nullptr);
    QVERIFY(w.button(MainCommand::ResetBtn)->isEnabled());

    const QString folder = qEnvironmentVariable("ACQUILAB_SHOT_DIR");
    if (!folder.isEmpty()) {
      QVERIFY(w.grab().save(folder + "/titration-derivative.png"));
      QVERIFY(w.finDosage->grab().save(folder + "/titration-end-box.png"));
    }
    w.finDosage->close();
  }

 private:
  ScopedFormatSettings format_{'.'};
  QTemporaryDir dir_;
  QtShell shell_;
  DeviceCatalogue catalogue_;
  SimulatedInstruments sim_;
  std::unique_ptr<QtSettingsStore> settings_;
  std::unique_ptr<TCinetiqueMain> window_;
};

QTEST_MAIN(TitrationWindowTest)
#include "TitrationWindowTest.moc"
