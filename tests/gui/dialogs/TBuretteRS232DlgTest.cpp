// The burette settings dialog built alone, driven as a user would:
// the burette's settings shown with their prefixes and units, what is typed
// taken back into the burette and its section of the device file, the
// thresholds capped by channel 0's range, Abandon, the hidden increment, and
// an unreadable threshold or a device file that cannot be written, the help.
#include "WindowTestKit.h"
#include "BoxAnswerer.h"
#include "dialogs/TBuretteRS232Dlg.h"
#include "instruments/DeviceCatalogue.h"
#include "platform/FileIo.h"
#include "platform/FormatSettings.h"
#include "platform/MemIniFile.h"
#include "plot/SampleStore.h"
#include "shell/QtShell.h"

#include <QCheckBox>
#include <QComboBox>
#include <QFile>
#include <QLabel>
#include <QLineEdit>
#include <QLocale>
#include <QPushButton>
#include <QSpinBox>
#include <QTemporaryDir>
#include <QTest>

#include <memory>
#include <vector>

using namespace acq;

namespace {

// A device file with one device of its own and the burette's section with a
// key the program does not know.
const char* const kFichier =
    "[Index]\r\n0=Alpha pH1 (pH)\r\n[Alpha pH1 (pH)]\r\nNom=pH\r\nCom=2\r\n"
    "[BuretteRS232]\r\nTitroLine=1\r\n";

}  // namespace

class TBuretteRS232DlgTest : public QObject {
  Q_OBJECT

 private slots:
  void initTestCase() { QVERIFY(dir_.isValid()); }

  void init() {
    format_ = std::make_unique<ScopedFormatSettings>(',');
    answer_.texts.clear();
    catalogue_ = std::make_unique<DeviceCatalogue>();
    QVERIFY(loadBuiltinCatalogue(*catalogue_, shell_, dir_.path()));
    QFile::remove(iniPath());
    QVERIFY(writeFileBytes(iniPath().toStdString(), kFichier));
    catalogue_->NomFichierIni = iniPath().toStdString();
    TburetteRS232& b = burette();
    b.SymboleGrandeur = "Vt";
    b.ecartSensible = 0.00005;
    b.ecartStable = 5e-8;
    b.VolumeMin = 0.01;
    b.VolumeMax = 0.3;
    b.DeltatMin = 3;
    b.DeltatMax = 20;
    b.modeIncrement = false;
    b.incrementVolume = 0.5;
    b.Dosage = DosingRule::Courbe;
    aides_.clear();
    dlg_ = std::make_unique<TBuretteRS232Dlg>(
        burette(), BuretteDialogServices{*catalogue_, shell_, [this](int topic) { aides_.push_back(topic); }});
  }

  void cleanup() {
    dlg_.reset();
    catalogue_.reset();
    format_.reset();
  }

  void showsTheBurettesSettings() {
    show();
    QCOMPARE(dlg_->windowTitle(), QString("Configuration de la burette Titronic"));
    QCOMPARE(dlg_->NomEdit->text(), QString("Vt"));
    QCOMPARE(dlg_->SensibleEdit->text(), QString("0,05"));
    QCOMPARE(dlg_->prefixeSensibleCB->currentText(), QString("m"));
    QCOMPARE(dlg_->StableEdit->text(), QString("0,05"));
    QCOMPARE(dlg_->prefixeStableCB->currentText(), QString("μ"));
    QCOMPARE(dlg_->VminiSE->value(), 10);
    QCOMPARE(dlg_->vmaxiSE->value(), 300);
    QCOMPARE(dlg_->TMiniSE->value(), 3);
    QCOMPARE(dlg_->TmaxiSE->value(), 20);
    QCOMPARE(dlg_->TmaxiSE->minimum(), 5);  // at least 2 s above the shortest wait
    QCOMPARE(dlg_->TMiniSE->maximum(), 18);  // at least 2 s below the longest
    QVERIFY(!dlg_->modeIncrementCB->isChecked());
    QVERIFY(!dlg_->DeltaVedit->isVisible());
    QCOMPARE(dlg_->DeltaVedit->text(), QString("0,5"));
    QCOMPARE(dlg_->UniteLabel1->text(), QString());  // no instrument given
    QCOMPARE(dlg_->CancelBtn->text(), QString("&Abandon"));
    dlg_->modeIncrementCB->click();
    QVERIFY(dlg_->DeltaVedit->isVisible());
    QVERIFY(saveShot(dlg_.get(), "burette"));
  }

  void waitsKeepTwoSecondsApart() {
    burette().DeltatMin = 8;
    burette().DeltatMax = 9;
    show();
    QCOMPARE(dlg_->TMiniSE->maximum(), 7);
    QCOMPARE(dlg_->TmaxiSE->minimum(), 10);
    QVERIFY(dlg_->TMiniSE->value() <= 7);
    QVERIFY(dlg_->TmaxiSE->value() >= 10);
  }

  void thresholdUnitIsTheInstruments() {
    Tappareil conductimetre;
    conductimetre.UniteGrandeur = "mS";
    dlg_->appareil = &conductimetre;
    show();
    QCOMPARE(dlg_->UniteLabel1->text(), QString("mS"));
    QCOMPARE(dlg_->UniteLabel2->text(), QString("mS"));
    dlg_->reject();
  }

  void okTakesWhatWasTypedIntoTheBuretteAndTheDeviceFile() {
    show();
    dlg_->NomEdit->setText("Vb");
    dlg_->VminiSE->setValue(25);
    dlg_->vmaxiSE->setValue(400);
    dlg_->TMiniSE->setValue(4);
    dlg_->TmaxiSE->setValue(30);
    dlg_->SensibleEdit->setText("20");
    dlg_->prefixeSensibleCB->setCurrentIndex(1);  // m
    dlg_->StableEdit->setText("1.5");             // a point as mark is read too
    dlg_->prefixeStableCB->setCurrentIndex(0);
    dlg_->modeIncrementCB->click();
    dlg_->DeltaVedit->setText("0,2");
    QTest::mouseClick(dlg_->BitBtn1, Qt::LeftButton);
    QCOMPARE(dlg_->result(), int(QDialog::Accepted));
    QVERIFY(answer_.texts.isEmpty());

    const TburetteRS232& b = burette();
    QCOMPARE(QString::fromStdString(b.SymboleGrandeur), QString("Vb"));
    QCOMPARE(QString::fromStdString(b.UniteGrandeur), QString("mL"));
    QCOMPARE(b.VolumeMin, 0.025);
    QCOMPARE(b.VolumeMax, 0.4);
    QCOMPARE(b.DeltatMin, 4);
    QCOMPARE(b.DeltatMax, 30);
    QCOMPARE(b.ecartSensible, 0.02);
    QCOMPARE(b.ecartStable, 1.5);
    QVERIFY(b.modeIncrement);
    QCOMPARE(b.incrementVolume, 0.2);

    const MemIniFile ini(iniPath().toStdString());
    TburetteRS232 lue;
    lue.LitIni("BuretteRS232", ini);
    QCOMPARE(QString::fromStdString(lue.SymboleGrandeur), QString("Vb"));
    QCOMPARE(lue.VolumeMin, 0.025);
    QCOMPARE(lue.VolumeMax, 0.4);
    QCOMPARE(lue.DeltatMax, 30);
    QCOMPARE(lue.ecartSensible, 0.02);
    QCOMPARE(lue.ecartStable, 1.5);
    QCOMPARE(QString::fromStdString(ini.readString("BuretteRS232", "TitroLine", "")), QString("1"));
    QCOMPARE(QString::fromStdString(ini.readString("Alpha pH1 (pH)", "Com", "")), QString("2"));
  }

  // Opened and confirmed unchanged: the next showing shows the same texts.
  void unchangedSettingsShowAlikeNextTime() {
    show();
    QTest::mouseClick(dlg_->BitBtn1, Qt::LeftButton);
    QCOMPARE(burette().VolumeMin, 0.01);
    show();
    QCOMPARE(dlg_->SensibleEdit->text(), QString("0,05"));
    QCOMPARE(dlg_->prefixeSensibleCB->currentText(), QString("m"));
    QCOMPARE(dlg_->StableEdit->text(), QString("0,05"));
    QCOMPARE(dlg_->prefixeStableCB->currentText(), QString("μ"));
    dlg_->reject();
  }

  void thresholdsCappedByChannelZerosRange() {
    burette().ecartSensible = 0.5;
    burette().ecartStable = 0.5;
    pHOnChannelZero();
    show();
    QCOMPARE(dlg_->SensibleEdit->text(), QString("0,14"));
    QCOMPARE(dlg_->prefixeSensibleCB->currentIndex(), 0);
    QCOMPARE(dlg_->StableEdit->text(), QString("0,14"));
    // Abandon keeps the settings, but the caps of the opening stay.
    dlg_->NomEdit->setText("X");
    dlg_->VminiSE->setValue(50);
    QTest::mouseClick(dlg_->CancelBtn, Qt::LeftButton);
    QCOMPARE(dlg_->result(), int(QDialog::Rejected));
    QCOMPARE(burette().ecartSensible, 0.14);
    QCOMPARE(burette().ecartStable, 0.14);
    QCOMPARE(QString::fromStdString(burette().SymboleGrandeur), QString("Vt"));
    QCOMPARE(burette().VolumeMin, 0.01);
    QVERIFY(!MemIniFile(iniPath().toStdString()).valueExists("BuretteRS232", "sensibilite"));
  }

  // The rule shown is the burette's; the one chosen goes to the burette and
  // to its section of the device file. Under "Dynamique" the target change
  // is not capped by channel 0's range; the stability threshold still is.
  // What the windows that open this dialog give it as channel 0's range.
  void channelZerosRangeOnlyWhileAChannelIsInUse_data() {
    QTest::addColumn<int>("voies");
    QTest::addColumn<bool>("plage");
    QTest::newRow("no channel") << 0 << false;
    QTest::newRow("one channel") << 1 << true;
    QTest::newRow("three channels") << 3 << true;
  }

  void channelZerosRangeOnlyWhileAChannelIsInUse() {
    QFETCH(int, voies);
    QFETCH(bool, plage);
    SampleStore store;
    store.NbreVoies = voies;
    store.mondeY[0].mini = -2.5;
    store.mondeY[0].maxi = 14;
    store.mondeY[1].mini = 100;  // another channel's range is not channel 0's
    const std::optional<ChannelRange> r = plageVoie0(store);
    QCOMPARE(r.has_value(), plage);
    if (r) {
      QCOMPARE(r->mini, -2.5);
      QCOMPARE(r->maxi, 14.0);
    }
  }

  void dosingRuleShownAndStored_data() {
    QTest::addColumn<int>("before");
    QTest::addColumn<int>("chosen");
    QTest::addColumn<double>("sensibleShown");
    QTest::newRow("courbe to dynamique") << 0 << 1 << 0.14;
    QTest::newRow("dynamique to courbe") << 1 << 0 << 0.2;
    QTest::newRow("dynamique kept") << 1 << 1 << 0.2;
  }

  void dosingRuleShownAndStored() {
    QFETCH(int, before);
    QFETCH(int, chosen);
    QFETCH(double, sensibleShown);
    burette().Dosage = before == 1 ? DosingRule::Dynamique : DosingRule::Courbe;
    burette().ecartSensible = 0.2;
    burette().ecartStable = 0.5;
    pHOnChannelZero();
    show();
    QCOMPARE(dlg_->DosageCB->currentIndex(), before);
    QCOMPARE(dlg_->DosageCB->currentText(), before == 1 ? QString("Dynamique") : QString("Courbe"));
    QCOMPARE(dlg_->SensibleEdit->text(), QLocale(QLocale::French).toString(sensibleShown));
    QCOMPARE(dlg_->StableEdit->text(), QString("0,14"));
    dlg_->DosageCB->setCurrentIndex(chosen);
    QTest::mouseClick(dlg_->BitBtn1, Qt::LeftButton);
    QCOMPARE(dlg_->result(), int(QDialog::Accepted));
    const DosingRule expected = chosen == 1 ? DosingRule::Dynamique : DosingRule::Courbe;
    QCOMPARE(burette().Dosage, expected);
    const MemIniFile ini(iniPath().toStdString());
    QCOMPARE(QString::fromStdString(ini.readString("BuretteRS232", "Dosage", "")),
             chosen == 1 ? QString("Dynamique") : QString("Courbe"));
  }

  void hiddenIncrementIsStillStored() {
    show();
    QVERIFY(!dlg_->DeltaVedit->isVisible());
    dlg_->DeltaVedit->setText("0,3");
    QTest::mouseClick(dlg_->BitBtn1, Qt::LeftButton);
    QVERIFY(!burette().modeIncrement);
    QCOMPARE(burette().incrementVolume, 0.3);
  }

  // A value OK refuses: the message names the field, the dialog stays open
  // with that field focused, and the burette and the device file keep every
  // setting (the minimal increment typed before it included).
  void refusedValueKeepsTheDialogAndTheBurette_data() {
    QTest::addColumn<QString>("champ");
    QTest::addColumn<QString>("tape");
    QTest::addColumn<QString>("corrige");
    QTest::addColumn<QString>("message");
    QTest::newRow("sensitivity unreadable") << "SensibleEdit" << "0,0x" << "0,07"
        << "Champ « Ecart maxi entre deux ajouts » : « 0,0x » n'est pas un nombre.";
    QTest::newRow("sensitivity negative") << "SensibleEdit" << "-5" << "0,07"
        << "Champ « Ecart maxi entre deux ajouts » : la valeur doit être supérieure à 0.";
    QTest::newRow("stability unreadable") << "StableEdit" << "0,0x" << "0,07"
        << "Champ « (Δx / Δt)max » : « 0,0x » n'est pas un nombre.";
    QTest::newRow("stability zero") << "StableEdit" << "0" << "0,07"
        << "Champ « (Δx / Δt)max » : la valeur doit être supérieure à 0.";
    QTest::newRow("volume symbol empty") << "NomEdit" << "" << "Vb"
        << "Champ « Symbole du volume » : il ne peut pas être vide.";
  }

  void refusedValueKeepsTheDialogAndTheBurette() {
    QFETCH(QString, champ);
    QFETCH(QString, tape);
    QFETCH(QString, corrige);
    QFETCH(QString, message);
    const double vMini = burette().VolumeMin;
    const double sensible = burette().ecartSensible;
    const double stable = burette().ecartStable;
    const Text symbole = burette().SymboleGrandeur;
    show();
    auto* faux = dlg_->findChild<QLineEdit*>(champ);
    QVERIFY(faux != nullptr);
    dlg_->VminiSE->setValue(20);
    faux->setText(tape);
    answer_.ok();
    QTest::mouseClick(dlg_->BitBtn1, Qt::LeftButton);
    QCOMPARE(answer_.texts, QStringList{message});
    QVERIFY(dlg_->isVisible());
    QTRY_COMPARE(dlg_->focusWidget(), faux);
    QCOMPARE(faux->text(), tape);  // not reloaded: the user corrects it
    QCOMPARE(burette().VolumeMin, vMini);
    QCOMPARE(burette().ecartSensible, sensible);
    QCOMPARE(burette().ecartStable, stable);
    QCOMPARE(burette().SymboleGrandeur, symbole);
    QVERIFY(!MemIniFile(iniPath().toStdString()).valueExists("BuretteRS232", "dVMin"));

    faux->setText(corrige);
    QTest::mouseClick(dlg_->BitBtn1, Qt::LeftButton);
    QCOMPARE(dlg_->result(), int(QDialog::Accepted));
    QCOMPARE(burette().VolumeMin, 0.02);
    if (champ == "SensibleEdit") QCOMPARE(burette().ecartSensible, 0.00007);  // shown in m
    if (champ == "StableEdit") QCOMPARE(burette().ecartStable, 7e-8);  // shown in μ
    QCOMPARE(MemIniFile(iniPath().toStdString()).readFloat("BuretteRS232", "dVMin", 0), 0.02);
  }

  // Aide asks for the burette's topic and leaves the dialog open.
  void helpAsksForTheBurettesTopic() {
    show();
    QTest::mouseClick(dlg_->HelpBtn, Qt::LeftButton);
    QCOMPARE(aides_, std::vector<int>{13});
    QVERIFY(dlg_->isVisible());
    dlg_->reject();
  }

  void deviceFileNotWrittenIsSaid() {
    catalogue_->NomFichierIni = dir_.filePath("absent/RS232.INI").toStdString();
    show();
    dlg_->NomEdit->setText("Vb");
    answer_.ok();
    QTest::mouseClick(dlg_->BitBtn1, Qt::LeftButton);
    QTRY_COMPARE(answer_.texts, QStringList{"Erreur d'écriture de " + dir_.filePath("absent/RS232.INI") + " (fichier ou dossier inexistant)"});
    QCOMPARE(dlg_->result(), int(QDialog::Accepted));  // in force for this run
    QCOMPARE(QString::fromStdString(burette().SymboleGrandeur), QString("Vb"));
  }

 private:
  // Channel 0 reads 0..14 (a pH meter's range).
  void pHOnChannelZero() { dlg_->voie0 = ChannelRange{0, 14}; }
  TburetteRS232& burette() { return *catalogue_->Burette; }
  QString iniPath() const { return dir_.filePath("RS232.INI"); }

  void show() {
    dlg_->open();
    QVERIFY(QTest::qWaitForWindowExposed(dlg_.get()));
  }

  QTemporaryDir dir_;
  QtShell shell_;
  std::unique_ptr<DeviceCatalogue> catalogue_;
  std::unique_ptr<ScopedFormatSettings> format_;
  std::unique_ptr<TBuretteRS232Dlg> dlg_;
  BoxAnswerer answer_;
  std::vector<int> aides_;  // the help topics asked for
};

QTEST_MAIN(TBuretteRS232DlgTest)
#include "TBuretteRS232DlgTest.moc"
