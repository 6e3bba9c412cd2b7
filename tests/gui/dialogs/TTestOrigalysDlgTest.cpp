// The USB meter test window on a pH meter played by the simulated meter
// library: the meter found from the device's product and path, a typed
// command and "Mesurer" with their replies, and the error box with
// "Mesurer" off when no meter has the device's path; Tab's way through the
// window.
#include "BoxAnswerer.h"
#include "dialogs/TTestOrigalysDlg.h"
#include "WindowTestKit.h"
#include "instruments/Tappareil.h"
#include "platform/QtLibraryLoader.h"
#include "platform/QtTiming.h"
#include "vendor/OrigalysDetection.h"
#include "vendor/OrigalysPresets.h"
#include "vendor/VendorLibraries.h"
#include "vendor/VendorLibrarySearch.h"

#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTest>

#include <memory>

using namespace acq;

namespace {

QStringList lignes(const QPlainTextEdit* memo) { return memo->toPlainText().split('\n'); }

}  // namespace

class TTestOrigalysDlgTest : public QObject {
  Q_OBJECT

 private slots:
  void initTestCase() {
    qputenv("ACQUILAB_SIM_METERS", "600");
    vendor_ = std::make_unique<VendorLibraries>(loader_, kOrigalysLibrary64, clock_);
    QVERIFY(vendor_->Origalys().Init().empty());
    QCOMPARE(vendor_->Origalys().NombreApp, 1);
  }

  void init() {
    catalogue_ = OrigalysPresets();
    pH_ = DefinitionOrigalys(catalogue_, kNomOPH218pH);
    QVERIFY(pH_ != nullptr);
    pH_->pathOrigalys = vendor_->Origalys().Appareil[0]->path;
    dlg_ = std::make_unique<TTestOrigalysDlg>(&vendor_->Origalys());
    dlg_->Appareil = pH_;
  }

  void meterFoundAndMeasured() {
    dlg_->show();
    QVERIFY(QTest::qWaitForWindowExposed(dlg_.get()));
    QCOMPARE(dlg_->windowTitle(), QStringLiteral("Test"));
    const QString path = QString::fromStdString(pH_->pathOrigalys);
    QCOMPARE(lignes(dlg_->Memo), (QStringList{"Identificateur : 600", "Path : " + path}));
    QCOMPARE(pH_->appareilOrigalys, vendor_->Origalys().Appareil[0].get());
    QVERIFY(dlg_->MesurerBtn->isEnabled());

    QTest::mouseClick(dlg_->MesurerBtn, Qt::LeftButton);
    QStringList l = lignes(dlg_->Memo);
    QCOMPARE(l.size(), 5);
    QCOMPARE(l[2], QStringLiteral("Envoi : ?measure pH"));
    QVERIFY2(l[3].startsWith("Réponse : $") && l[3].endsWith(" pH$"), qPrintable(l[3]));
    // The value read from the reply, with the device's symbol: "pH=7.01..."
    QVERIFY2(l[4].startsWith("pH=") && !l[4].contains("???"), qPrintable(l[4]));
    QVERIFY(dlg_->EnvoyerBtn->isEnabled() && dlg_->MesurerBtn->isEnabled());

    dlg_->CommandeEdit->setText("?measure t");
    QTest::mouseClick(dlg_->EnvoyerBtn, Qt::LeftButton);
    l = lignes(dlg_->Memo);
    QCOMPARE(l.size(), 7);  // a typed command gets no value line
    QCOMPARE(l[5], QStringLiteral("Envoi : ?measure t"));
    QVERIFY2(l[6].startsWith("Réponse : $") && l[6].endsWith("°C$"), qPrintable(l[6]));
  }

  void noMeterOnThatPath() {
    pH_->pathOrigalys = "/dev/ailleurs";
    BoxAnswerer answer;
    answer.ok();
    dlg_->show();
    QTRY_COMPARE(answer.texts, QStringList{"Appareil 600 ; /dev/ailleurs non trouvé"});
    QVERIFY(pH_->appareilOrigalys == nullptr);
    QVERIFY(!dlg_->MesurerBtn->isEnabled());
    QCOMPARE(lignes(dlg_->Memo), (QStringList{"Identificateur : 600", "Path : /dev/ailleurs"}));
  }

  // The window opens on the exchanges; Tab goes to the command, then to its
  // two buttons.
  void tabGoesFromTheExchangesToTheCommand() {
    dlg_->show();
    QVERIFY(QTest::qWaitForWindowExposed(dlg_.get()));
    dlg_->activateWindow();
    QTRY_COMPARE(QApplication::focusWidget(), dlg_->Memo);
    QVERIFY(saveShot(dlg_.get(), "test-origalys"));
    QCOMPARE(tabChain(4), QStringList({"CommandeEdit", "EnvoyerBtn", "MesurerBtn", "Memo"}));
  }

 private:
  QtLibraryLoader loader_{{ORIGALYS_SIM_DIR}};
  QtClock clock_;
  std::unique_ptr<VendorLibraries> vendor_;
  ListeTappareil catalogue_;
  Tappareil* pH_ = nullptr;
  std::unique_ptr<TTestOrigalysDlg> dlg_;
};

QTEST_MAIN(TTestOrigalysDlgTest)
#include "TTestOrigalysDlgTest.moc"
