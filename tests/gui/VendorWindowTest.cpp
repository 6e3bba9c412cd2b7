// The main window with the simulated vendor libraries of tools/, found the way
// the program finds them (ACQUILAB_VENDOR_PATH): two USB pH meters and a
// conductimeter become three channels at the first activation, through the
// two choice boxes, and acquire in a time scan; "&Pilotage" of a meter's
// channel opens its test window; "&Voir / Modifier" of an analog input device
// opens its dialog. Without the libraries the window starts as it always did.
#include "WindowTestKit.h"
#include "acquisition/ChannelPanel.h"
#include "widgets/RadioGroup.h"
#include "acquisition/TCinetiqueMain.h"
#include "dialogs/TCfgAppDlg.h"
#include "dialogs/TChoixAppDlg.h"
#include "dialogs/TChoixConfigDlg.h"
#include "dialogs/TChoixGrandeurDlg.h"
#include "dialogs/TConfigSysamDlg.h"
#include "dialogs/TTestOrigalysDlg.h"
#include "platform/QtLibraryLoader.h"
#include "platform/QtSettingsStore.h"
#include "platform/QtTiming.h"
#include "vendor/VendorLibraries.h"
#include "vendor/VendorLibrarySearch.h"

#include <QApplication>
#include <QComboBox>
#include <QListWidget>
#include <QMessageBox>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRegularExpression>
#include <QTableWidget>
#include <QTemporaryDir>
#include <QTimer>
#include <QToolButton>

#include <cmath>
#include <functional>
#include <memory>

using namespace acq;

namespace {

// Answers every modal box while it lives: message boxes with OK, the pH
// meter's choice with pH then potential in turn, any other dialog through
// `autre`; the texts seen are kept in order.
class Answerer {
 public:
  Answerer() {
    QObject::connect(&timer_, &QTimer::timeout, [this] { answer(); });
    timer_.start(20);
  }
  std::function<void(QDialog*)> autre = [](QDialog* d) { d->reject(); };
  QStringList texts;

 private:
  // The answer is queued: a click that opens the next box must not run
  // inside this timer's tick, which would keep the timer from ticking again.
  void answer() {
    QWidget* box = QApplication::activeModalWidget();
    if (box == nullptr || box == enCours_) return;
    enCours_ = box;
    QMetaObject::invokeMethod(box, [this, box] {
      enCours_ = nullptr;
      if (auto* m = qobject_cast<QMessageBox*>(box)) {
        texts << m->text();
        m->button(QMessageBox::Ok)->click();
      } else if (auto* c = qobject_cast<TChoixGrandeurDlg*>(box)) {
        texts << c->windowTitle();
        (choix_++ % 2 == 0 ? c->PHBtn : c->PotentielBtn)->click();
      } else if (auto* d = qobject_cast<QDialog*>(box)) {
        texts << d->windowTitle();
        autre(d);
      }
    }, Qt::QueuedConnection);
  }
  QWidget* enCours_ = nullptr;  // a box whose answer is queued
  QTimer timer_;
  int choix_ = 0;
};

}  // namespace

class VendorWindowTest : public QObject {
  Q_OBJECT

 private slots:
  void initTestCase() {
    QVERIFY(dir_.isValid());
    QDir::setCurrent(dir_.path());
    QVERIFY(loadBuiltinCatalogue(catalogue_, shell_, dir_.path()));
    auto sysam = std::make_unique<Tappareil>();
    sysam->NomAppareil = "Sysam EA0 (V)";
    sysam->nomGrandeur = "tension";
    sysam->SymboleGrandeur = "U";
    sysam->UniteGrandeur = "V";
    sysam->isSysam = true;
    sysam->ValMaxi = 2;
    sysam->NbreCalibreApp = 3;
    catalogue_.ListeAppareils.push_back(std::move(sysam));
  }

  void init() {
    settings_ = std::make_unique<QtSettingsStore>(dir_.filePath("RS232.conf"));
  }

  void cleanup() {
    if (window_) window_->engine().setDataSaved(true);
    window_.reset();
    vendor_.reset();
    settings_.reset();
  }

  void metersBecomeChannelsAndAcquire() {
    startWith(QStringLiteral(ORIGALYS_SIM_DIR ":" SYSAM_SIM_DIR), "600,600,601", true);
    QVERIFY(vendor_->origalysCharge() && vendor_->sysamCharge());
    QVERIFY(window_->ChoixGrandeurDlg && window_->TestOrigalysDlg && window_->ConfigSysamDlg);  // made at start
    AcquisitionEngine& e = window_->engine();
    QTRY_COMPARE_WITH_TIMEOUT(e.NbreVoies(), 3, 10000);
    QCOMPARE(answer_->texts, (QStringList{"Choix pHmètre/voltmètre", "Ajout pHmètre OPH218",
                                          "Choix pHmètre/voltmètre", "Ajout voltmètre OPH218",
                                          "Ajout conductimètre OCD218"}));
    QCOMPARE(e.device(0)->NomAppareil, Text("OPH218 USB (pH)"));
    QCOMPARE(e.device(1)->NomAppareil, Text("OPH218 USB (mV)"));
    QCOMPARE(e.device(2)->NomAppareil, Text("OCD218 USB (C)"));
    QCOMPARE(e.device(0), catalogue_.TrouveAppareil("OPH218 USB (pH)"));  // the definitions themselves
    QCOMPARE(e.state(), eaAttente);
    QCOMPARE(e.mode().ModeAcq, maTemps);
    // Meters read without a serial line: the period box names the channel
    // that sets the shortest period, not a port.
    const QString bulle = window_->DeltatSE->toolTip();
    QVERIFY2(QRegularExpression(R"(\(voie [1-3] \(USB\) : \d+ ms\))").match(bulle).hasMatch() && !bulle.contains("COM"),
             qPrintable(bulle));

    QTRY_VERIFY_WITH_TIMEOUT(window_->button(MainCommand::EnregistreBtn)->isEnabled(), 10000);
    QTest::mouseClick(window_->button(MainCommand::EnregistreBtn), Qt::LeftButton);
    QTRY_VERIFY_WITH_TIMEOUT(window_->store().NbrePoints >= 2, 20000);
    const SampleStore& g = window_->store();
    const double pH = g.mondeY[0].valeur[0], volts = g.mondeY[1].valeur[0], siemens = g.mondeY[2].valeur[0];
    QVERIFY2(pH > 0 && pH < 14, qPrintable(QString::number(pH)));
    QVERIFY2(std::abs(volts) < 1.5, qPrintable(QString::number(volts)));       // a potential in volts
    QVERIFY2(siemens > 0 && siemens < 0.1, qPrintable(QString::number(siemens)));  // S/cm
    QTest::mouseClick(window_->button(MainCommand::StopBtn), Qt::LeftButton);
    QVERIFY(offered("pH").contains("OPH218 USB (pH)"));
    QVERIFY(offered("tension").contains("Sysam EA0 (V)"));

    // "&Pilotage" on the conductimeter's channel: its test window finds the meter.
    TCfgAppDlg cfg(ChannelDialogServices{window_->engine(), window_->ports(), window_->shell(), {}, &vendor_->Origalys()},
                   window_.get());
    cfg.voieApp = 2;
    QString memo;
    answer_->autre = [&memo](QDialog* d) {
      if (auto* t = qobject_cast<TTestOrigalysDlg*>(d)) memo = t->Memo->toPlainText();
      d->reject();
    };
    answer_->texts.clear();
    cfg.show();
    QVERIFY(cfg.PiloteBtn->isVisible() && !cfg.Comports->isVisible());
    QTest::mouseClick(cfg.PiloteBtn, Qt::LeftButton);
    QCOMPARE(answer_->texts, QStringList{"Test"});
    QVERIFY2(memo.startsWith("Identificateur : 601\nPath : /dev/"), qPrintable(memo));
  }

  void analogDeviceDialogFromTheManager() {
    startWith(QStringLiteral(ORIGALYS_SIM_DIR ":" SYSAM_SIM_DIR), "", true);
    QTRY_VERIFY(window_->isVisible());
    TCinetiqueMain& w = *window_;
    TChoixConfigDlg manager(DeviceFileServices{w.catalogue(), w.reglages(), w.engine(), w.ports(), w.shell(), {},
                                               [&w] { return &w.configSysamDlg(); }, {}},
                            window_.get());
    int lignes = -1;
    answer_->autre = [&lignes](QDialog* d) {
      if (auto* s = qobject_cast<TConfigSysamDlg*>(d)) lignes = s->CalibreGrid->rowCount();
      d->reject();
    };
    manager.show();
    const auto found = manager.ListBoxAppareil->findItems("Sysam EA0 (V)", Qt::MatchStartsWith);
    QCOMPARE(found.size(), 1);
    manager.ListBoxAppareil->setCurrentItem(found[0]);
    QTest::mouseClick(manager.ModifBtn, Qt::LeftButton);
    QCOMPARE(answer_->texts, QStringList{"Configuration d'appareil Sysam SP5"});
    QCOMPARE(lignes, 3);
    QVERIFY(!manager.modif);  // cancelled
  }

  void withoutLibrariesNothingChanges() {
    QTemporaryDir empty;
    startWith(empty.path(), "600,601", false);
    QVERIFY(!vendor_->origalysCharge() && !vendor_->sysamCharge());
    QVERIFY(window_->ChoixGrandeurDlg == nullptr);  // the other build makes them at first use
    QCoreApplication::processEvents();
    QCoreApplication::processEvents();
    QVERIFY(answer_->texts.isEmpty());
    QCOMPARE(window_->engine().NbreVoies(), 0);
    QCOMPARE(window_->engine().state(), eaNone);
    QVERIFY(!offered("pH").contains("OPH218 USB (pH)"));
    QVERIFY(!offered("tension").contains("Sysam EA0 (V)"));
    QVERIFY(offered("pH").contains("Hanna pH 30x (pH)"));  // serial devices as always
  }

 private:
  // The libraries looked for in `folders` (beside the system's, which hold
  // none), the window made and shown as the program does; `dialogsAtStart`
  // as in the 64-bit build.
  void startWith(const QString& folders, const QByteArray& meters, bool dialogsAtStart) {
    qputenv("ACQUILAB_VENDOR_PATH", folders.toLocal8Bit());
    qputenv("ACQUILAB_SIM_METERS", meters);
    qputenv("ACQUILAB_SIM_SYSAM", "0.5");
    loader_ = std::make_unique<QtLibraryLoader>(QtLibraryLoader::defaultFolders(dir_.path().toStdString()));
    vendor_ = std::make_unique<VendorLibraries>(*loader_, kOrigalysLibrary64, clock_);
    answer_ = std::make_unique<Answerer>();
    MainWindowServices services{catalogue_, *settings_, shell_, {}, ""};
    services.vendor = vendor_.get();
    services.vendorDialogsAtStart = dialogsAtStart;
    window_ = std::make_unique<TCinetiqueMain>(services);
    window_->show();
  }

  // The devices the selection dialog lists for kind `grandeur`.
  QStringList offered(const QString& grandeur) {
    TChoixAppDlg& dlg = *window_->ChoixAppDlg;
    dlg.show();
    QStringList noms;
    for (int i = 0; i < dlg.GrandeurCombo->count(); ++i)
      if (dlg.GrandeurCombo->item(i) == grandeur) dlg.GrandeurCombo->setItemIndex(i);
    for (int i = 0; i < dlg.ListeAppareilCombo->count(); ++i) noms << dlg.ListeAppareilCombo->itemText(i);
    dlg.reject();
    return noms;
  }

  QTemporaryDir dir_;
  DeviceCatalogue catalogue_;
  QtShell shell_;
  std::unique_ptr<QtSettingsStore> settings_;
  QtClock clock_;
  std::unique_ptr<QtLibraryLoader> loader_;
  std::unique_ptr<VendorLibraries> vendor_;
  std::unique_ptr<Answerer> answer_;
  std::unique_ptr<TCinetiqueMain> window_;
};

QTEST_MAIN(VendorWindowTest)
#include "VendorWindowTest.moc"
