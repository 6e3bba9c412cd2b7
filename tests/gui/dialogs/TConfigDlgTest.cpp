// The device editor built alone and driven as a teacher would, over an
// acquisition engine without a window whose COM1 is a pH meter played by
// instrument-sim: the controls
// loaded from a device and saved back, the "Format des données" captions, the
// Délai buttons, the "Pilotage" tab sending an order and logging the reply,
// the port given back on closing, and the test window.
#include "WindowTestKit.h"
#include "WindowlessEngine.h"
#include "BoxAnswerer.h"
#include "widgets/RadioGroup.h"
#include "dialogs/TConfigDlg.h"
#include "dialogs/TTestDlg.h"
#include "instruments/BuiltinCatalogue.h"
#include "instruments/DeviceCatalogue.h"
#include "platform/FormatSettings.h"
#include "platform/MemIniFile.h"
#include "shell/QtShell.h"

#include <QCheckBox>
#include <QComboBox>
#include <QFile>
#include <QFileInfo>
#include <QGroupBox>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QProcess>
#include <QPushButton>
#include <QRadioButton>
#include <QSpinBox>
#include <QTabWidget>
#include <QTemporaryDir>
#include <QTest>
#include <QToolButton>

#include <map>
#include <memory>
#include <vector>

using namespace acq;

class TConfigDlgTest : public QObject {
  Q_OBJECT

 private slots:
  // Runs once for all tests: the built-in device catalogue is loaded into the temporary directory,
  // and one simulated pH meter is started on the link file com1, answering the constant 7.01 that
  // the Pilotage test expects to read back.
  void initTestCase() {
    QVERIFY(dir_.isValid());
    QVERIFY(loadBuiltinCatalogue(catalogue_, shell_, dir_.path()));
    QVERIFY(sim_.start({"--device", "INFORLAB 5020/5030 (pH)", "--value", "constant:7.01", "--link", dir_.filePath("com1")}));
  }

  void cleanupTestCase() {
    sim_.stop();
  }

  void init() {
    // Each test gets a fresh engine. COM1 leads to the simulator's link. COM2 leads to a path that
    // is never created, which the test of a port that cannot open relies on.
    acquisition_ = std::make_unique<WindowlessEngine>(
        std::map<int, Text>{{1, dir_.filePath("com1").toStdString()}, {2, dir_.filePath("absent").toStdString()}},
        dir_.filePath("RS232.txt").toStdString());
    // Help requests are recorded through the callback below, so aides_ is cleared here and each
    // test sees only its own topics.
    aides_.clear();
    dlg_ = std::make_unique<TConfigDlg>(DeviceEditorServices{
        *acquisition_->engine, acquisition_->ports, shell_, [this](int topic) { aides_.push_back(topic); }});
    device_ = std::make_unique<Tappareil>();
    device_->NomAppareil = "Essai";  // a device file entry has a name
  }

  void cleanup() {
    // The dialog is destroyed before the engine and port list it was given.
    dlg_.reset();
    acquisition_->engine->setDataSaved(true);
    acquisition_.reset();
  }

  void loadShowsTheDeviceAndOkSavesItBack() {
    const ScopedFormatSettings point('.');
    Tappareil& a = *device_;
    a.NomAppareil = "Labo CD7";
    // The loaded 'conductance' is shown as 'Conductivité'. Further on, a typed 'ph' is stored back
    // as 'pH'.
    a.nomGrandeur = "conductance";
    // 14400 is not among the offered speeds: the load checks 19200, and OK then stores 19200.
    a.Baud = 14400;
    a.DataBits = 7;
    a.StopBits = 2;
    a.Parite = pOdd;
    a.XonXoff = true;
    // The carriage return is shown in the edit box as the marker |CR|.
    a.Demande = "?RPTA\r";
    a.ValMini = 0;
    a.ValMaxi = 2.5;
    a.Derive = 0.02;
    // AidePilotage is read from index 1: entry 2 is the memo's second line, and the memo loads
    // here as 16 lines.
    a.AidePilotage[2] = "Ligne deux";
    dlg_->AppareilCourant = &a;
    dlg_->show();
    QCOMPARE(dlg_->windowTitle(), QString("Configuration d'appareil RS232"));
    QCOMPARE(dlg_->Notebook->currentIndex(), int(TConfigDlg::OngletFormat));
    QVERIFY(!dlg_->ClearBtn->isVisible());
    QCOMPARE(dlg_->nomGrandeurCombo->currentText(), QString("Conductivité"));
    QVERIFY(radio(dlg_->BaudsRG, "19200")->isChecked());
    QVERIFY(radio(dlg_->DatabitsRG, "7")->isChecked());
    QVERIFY(radio(dlg_->StopbitsRG, "2")->isChecked());
    QVERIFY(radio(dlg_->ParityRG, "Impaire")->isChecked());
    QVERIFY(dlg_->XonXoffBox->isChecked() && !dlg_->RTSCTSbox->isChecked());
    QVERIFY(radio(dlg_->Comports, "COM1")->isChecked());
    QCOMPARE(dlg_->EditDemande->text(), QString("?RPTA|CR|"));
    QCOMPARE(dlg_->EditMax->text(), QString("2.5"));
    QCOMPARE(dlg_->DeriveEdit->text(), QString("0.02"));
    QCOMPARE(dlg_->PilotageMemo->toPlainText().split('\n').size(), 16);
    QVERIFY(saveShot(dlg_.get(), "device-editor"));
    dlg_->Notebook->setCurrentIndex(TConfigDlg::OngletGrandeur);
    QVERIFY(saveShot(dlg_.get(), "device-editor-grandeur"));
    dlg_->Notebook->setCurrentIndex(TConfigDlg::OngletVoieSerie);
    QVERIFY(saveShot(dlg_.get(), "device-editor-voie-serie"));
    QTest::mouseClick(dlg_->HelpBtn, Qt::LeftButton);
    // One click on Help asks the callback for topic 9 and nothing else.
    QCOMPARE(aides_, std::vector<int>{9});
    QCOMPARE(dlg_->PilotageMemo->toPlainText().split('\n')[1], QString("Ligne deux"));

    dlg_->nomGrandeurCombo->setEditText("ph");
    dlg_->EditMin->setText("1,5");
    dlg_->EditMax->setText("2,5");  // either separator
    // An emptied drift box is stored as -1.
    dlg_->DeriveEdit->clear();
    // Markers are read in any case: |cr| and |LF| become CR and LF, so the order saved is A
    // followed by CR LF.
    dlg_->EditDemande->setText("A|cr||LF|");
    // Two memo lines fill entries 1 and 2. Entry 3, which was empty, stays empty, and the former
    // 'Ligne deux' in entry 2 is replaced.
    dlg_->PilotageMemo->setPlainText("un\ndeux");
    QTest::mouseClick(dlg_->OKBtn, Qt::LeftButton);
    QCOMPARE(dlg_->result(), int(QDialog::Accepted));
    QCOMPARE(a.nomGrandeur, Text("pH"));
    QCOMPARE(a.Baud, 19200);
    QCOMPARE(int(a.DataBits), 7);
    QCOMPARE(int(a.StopBits), 2);
    QCOMPARE(a.Parite, pOdd);
    QCOMPARE(a.ValMini, 1.5);
    QCOMPARE(a.ValMaxi, 2.5);
    QCOMPARE(a.Derive, -1.0);
    QCOMPARE(a.Demande, ByteString("A\r\n"));
    QCOMPARE(a.AidePilotage[2], Text("deux"));
    QCOMPARE(a.AidePilotage[3], Text(""));
    // Nothing in this test opened the serial port, so none is held after OK.
    QVERIFY(!dlg_->voieSerieAffecte());
  }

  void formatCaptionsFollowTheSendingModeAndFirstCharacter() {
    Tappareil& a = *device_;
    a.EnvoiDirect = true;
    a.FormatFixe = false;
    a.DebutNombre = 0;
    dlg_->AppareilCourant = &a;
    dlg_->show();
    // With direct sending and no start position, both captions put the texts after the data.
    // Setting the start position to 3 turns both to 'avant'.
    QCOMPARE(dlg_->DemandeGB->title(), QString("Texte après les données"));
    QCOMPARE(dlg_->DemandeBisGB->title(), QString("Autre texte après les données"));
    QVERIFY(dlg_->DemandeBisGB->isVisible() && dlg_->NbreLignesGB->isVisible());
    QVERIFY(!dlg_->NbreCaracGB->isVisible() && !dlg_->PosDebutGB->isVisible());  // no marker
    dlg_->PosDebutSE->setValue(3);
    QCOMPARE(dlg_->DemandeGB->title(), QString("Texte avant les données"));
    QCOMPARE(dlg_->DemandeBisGB->title(), QString("Autre texte avant les données"));

    radio(dlg_->FixeRG, "fixe")->click();  // written into the device at once
    QVERIFY(a.FormatFixe);
    QVERIFY(dlg_->NbreCaracGB->isVisible() && dlg_->PosDebutGB->isVisible());
    QVERIFY(!dlg_->NbreLignesGB->isVisible() && !dlg_->NumeroOrdreGB->isVisible());
    // On-request sending turns the first text into the order that asks for the data and hides the
    // second text.
    radio(dlg_->EnvoiDonneesRG, "sur demande")->click();
    QVERIFY(!a.EnvoiDirect);
    QCOMPARE(dlg_->DemandeGB->title(), QString("Ordre pour obtenir les données"));
    QVERIFY(!dlg_->DemandeBisGB->isVisible());
  }

  void delaiButtonsStepByHundreds() {
    dlg_->AppareilCourant = device_.get();
    dlg_->show();
    // A new device shows a delay of 100. Up from 250 gives 300. Down from 250 gives 100, and down
    // again stays at 100. Up from 5050 is brought back to 5000.
    QCOMPARE(dlg_->DelaiEdit->text(), QString("100"));
    dlg_->DelaiEdit->setText("250");
    QTest::mouseClick(dlg_->DelaiSpinUp, Qt::LeftButton);
    QCOMPARE(dlg_->DelaiEdit->text(), QString("300"));
    dlg_->DelaiEdit->setText("250");
    QTest::mouseClick(dlg_->DelaiSpinDown, Qt::LeftButton);
    QCOMPARE(dlg_->DelaiEdit->text(), QString("100"));
    QTest::mouseClick(dlg_->DelaiSpinDown, Qt::LeftButton);
    QCOMPARE(dlg_->DelaiEdit->text(), QString("100"));
    dlg_->DelaiEdit->setText("5050");
    QTest::mouseClick(dlg_->DelaiSpinUp, Qt::LeftButton);
    QCOMPARE(dlg_->DelaiEdit->text(), QString("5000"));

    // A text that is not a whole number raises a message box, answered OK here, and the box keeps
    // what was typed.
    dlg_->DelaiEdit->setText("abc");
    answer_.ok();
    QTest::mouseClick(dlg_->DelaiSpinUp, Qt::LeftButton);
    QCOMPARE(answer_.texts.last(), QString("'abc' n'est pas un nombre entier valide"));
    QCOMPARE(dlg_->DelaiEdit->text(), QString("abc"));
  }

  // A value OK refuses: the message names the field and its tab, that tab
  // comes to the front with the field focused, and the device keeps every
  // setting (the speed chosen before included) until the value is mended.
  void refusedValueKeepsTheDialogAndTheDevice_data() {
    QTest::addColumn<QString>("champ");
    QTest::addColumn<QString>("tape");
    QTest::addColumn<QString>("corrige");
    QTest::addColumn<int>("onglet");
    QTest::addColumn<QString>("message");
    QTest::newRow("empty name") << "EditNomAppareil" << "" << "Nouveau" << int(TConfigDlg::OngletGrandeur)
        << "Onglet « Grandeur », champ « Nom appareil » : il ne peut pas être vide.";
    QTest::newRow("maximum below the minimum") << "EditMax" << "-50" << "14" << int(TConfigDlg::OngletGrandeur)
        << "Onglet « Grandeur », champ « Maximum » : la valeur doit être supérieure à celle du champ « Minimum ».";
    QTest::newRow("minimum not a number") << "EditMin" << "zéro" << "0" << int(TConfigDlg::OngletGrandeur)
        << "Onglet « Grandeur », champ « Minimum » : « zéro » n'est pas un nombre.";
    QTest::newRow("drift not a number") << "DeriveEdit" << "1 %" << "" << int(TConfigDlg::OngletGrandeur)
        << "Onglet « Grandeur », champ « Ecart maxi » : « 1 % » n'est pas un nombre.";
    QTest::newRow("delai not whole") << "DelaiEdit" << "1.5" << "300" << int(TConfigDlg::OngletFormat)
        << "Onglet « Format des données », champ « Délai mini entre mesures (ms) » : « 1.5 » n'est pas un nombre "
           "entier compris entre 0 et 65535.";
  }

  void refusedValueKeepsTheDialogAndTheDevice() {
    QFETCH(QString, champ);
    QFETCH(QString, tape);
    QFETCH(QString, corrige);
    QFETCH(int, onglet);
    QFETCH(QString, message);
    Tappareil& a = *device_;
    a.ValMini = 0;
    a.ValMaxi = 14;
    dlg_->AppareilCourant = &a;
    dlg_->show();
    // The speed is clicked before the bad value is typed, so the test can check that it is not
    // written while the value is refused.
    radio(dlg_->BaudsRG, "2400")->click();
    auto* faux = dlg_->findChild<QLineEdit*>(champ);
    QVERIFY(faux != nullptr);
    faux->setText(tape);
    dlg_->Notebook->setCurrentIndex(TConfigDlg::OngletVoieSerie);  // OK pressed from another tab
    answer_.ok();
    QTest::mouseClick(dlg_->OKBtn, Qt::LeftButton);
    QCOMPARE(answer_.texts.last(), message);
    QVERIFY(dlg_->isVisible());
    QCOMPARE(dlg_->Notebook->currentIndex(), onglet);
    // QTRY waits until focus has reached the refused field.
    QTRY_COMPARE(dlg_->focusWidget(), faux);
    QCOMPARE(a.Baud, 9600);
    QCOMPARE(a.NomAppareil, Text("Essai"));
    QCOMPARE(a.ValMaxi, 14.0);
    // The drift row corrects with an empty box, which OK accepts as shown in the load test. The
    // same OK then closes the dialog and writes the 2400 clicked earlier.
    faux->setText(corrige);
    QTest::mouseClick(dlg_->OKBtn, Qt::LeftButton);
    QVERIFY(!dlg_->isVisible());
    QCOMPARE(dlg_->result(), int(QDialog::Accepted));
    QCOMPARE(a.Baud, 2400);
  }

  void precisionShowsTheRangeAgain() {
    const ScopedFormatSettings point('.');
    device_->ValMini = 1.23456;
    device_->ValMaxi = 98.7654;
    dlg_->AppareilCourant = device_.get();
    dlg_->show();
    QCOMPARE(dlg_->EditMin->text(), QString("1.2346"));
    // Precision counts significant digits. At the load, 1.23456 shows as 1.2346. At 3, it shows as
    // 1.23 and 98.7654 as 98.8.
    dlg_->PrecisionSE->setValue(3);
    QCOMPARE(dlg_->EditMin->text(), QString("1.23"));
    QCOMPARE(dlg_->EditMax->text(), QString("98.8"));
    // What the user typed is kept; a text that is not a number shows the device's value.
    dlg_->EditMin->setText("0,123456");
    dlg_->EditMax->setText("beaucoup");
    // '0,123456', typed with a comma, is reread and shown as 0.1235 at precision 4. 'beaucoup' is
    // replaced by the device's 98.7654, shown as 98.77.
    dlg_->PrecisionSE->setValue(4);
    QCOMPARE(dlg_->EditMin->text(), QString("0.1235"));
    QCOMPARE(dlg_->EditMax->text(), QString("98.77"));
  }

  void pilotageSendsAnOrderAndLogsTheReply() {
    Tappareil* modele = catalogue_.TrouveAppareil("INFORLAB 5020/5030 (pH)");
    QVERIFY(modele != nullptr);
    // The device copies the catalogue's pH meter and is put on COM1, where the simulator listens.
    device_->Assign(*modele);
    device_->ComNumber = 1;
    dlg_->AppareilCourant = device_.get();
    dlg_->show();
    // Bringing the Pilotage tab to the front takes the port: COM1 is opened, and the tab stays in
    // front.
    dlg_->Notebook->setCurrentIndex(TConfigDlg::OngletPilotage);
    QVERIFY(dlg_->voieSerieAffecte());
    QCOMPARE(dlg_->Notebook->currentIndex(), int(TConfigDlg::OngletPilotage));
    QVERIFY(dlg_->ClearBtn->isVisible());
    QVERIFY(acquisition_->engine->ports().isOpen(1));

    QTest::keyClicks(dlg_->OrdreEdit, "R");
    QTest::mouseClick(dlg_->EnvoiCR, Qt::LeftButton);
    QCOMPARE(dlg_->Memo1->toPlainText().split('\n').first(), QString("Envoi de : R"));
    // The reply arrives asynchronously from the simulator, hence a wait of up to ten seconds. Its
    // padding spaces are logged as received.
    QTRY_COMPARE_WITH_TIMEOUT(dlg_->Memo1->toPlainText(), QString("Envoi de : R\nRéception de :   7.01   "), 10000);

    QTest::keyClick(dlg_->OrdreEdit, Qt::Key_Return);  // Enter sends nothing and does not close
    QVERIFY(dlg_->isVisible());
    // The log still holds only the two lines of the first exchange.
    QCOMPARE(dlg_->Memo1->blockCount(), 2);
    QTest::mouseClick(dlg_->ClearBtn, Qt::LeftButton);
    QVERIFY(dlg_->Memo1->toPlainText().isEmpty());

    dlg_->Notebook->setCurrentIndex(TConfigDlg::OngletGrandeur);
    // The Clear button hides again once another tab is in front.
    QVERIFY(!dlg_->ClearBtn->isVisible());
    // Cancel gives the port back closed, as OK does in the test-window test.
    QTest::mouseClick(dlg_->CancelBtn, Qt::LeftButton);
    QVERIFY(!acquisition_->engine->ports().isOpen(1));  // given back closed
    QVERIFY(!dlg_->voieSerieAffecte());
  }

  void pilotageOnAPortThatCannotOpenShowsGrandeur() {
    device_->ComNumber = 2;  // its path does not exist: the group offers COM1 first
    dlg_->AppareilCourant = device_.get();
    dlg_->show();
    QCOMPARE(dlg_->Comports->item(dlg_->Comports->itemIndex()), QString("COM1"));
    dlg_->Notebook->setCurrentIndex(TConfigDlg::OngletPilotage);
    QVERIFY(dlg_->voieSerieAffecte());  // the port chosen is applied at once
    QCOMPARE(int(device_->ComNumber), 1);
    dlg_->Notebook->setCurrentIndex(TConfigDlg::OngletFormat);
    // Repointing COM1 at the missing path makes the next open fail.
    acquisition_->ports.setMapping(1, dir_.filePath("absent").toStdString());
    dlg_->Notebook->setCurrentIndex(TConfigDlg::OngletPilotage);
    // When the port cannot open, Grandeur comes to the front instead of Pilotage, and no port is
    // held.
    QCOMPARE(dlg_->Notebook->currentIndex(), int(TConfigDlg::OngletGrandeur));
    QVERIFY(!dlg_->voieSerieAffecte());
    QVERIFY(!dlg_->ClearBtn->isVisible());
    acquisition_->ports.setMapping(1, dir_.filePath("com1").toStdString());
  }

  void testButtonShowsTheTestWindowForTheDevice() {
    device_->Assign(*catalogue_.TrouveAppareil("INFORLAB 5020/5030 (pH)"));
    device_->ComNumber = 1;
    dlg_->AppareilCourant = device_.get();
    dlg_->show();
    bool shown = false;
    // The next dialog shown is checked for being the test window, then rejected so that the click
    // returns.
    answer_.next([&shown](QWidget* box) {
      shown = qobject_cast<TTestDlg*>(box) != nullptr;
      static_cast<QDialog*>(box)->reject();
    });
    QTest::mouseClick(dlg_->TestBtn, Qt::LeftButton);
    QVERIFY(shown);
    // Closing the test window leaves the port held by the editor. OK then gives it back closed.
    QVERIFY(dlg_->voieSerieAffecte());
    QTest::mouseClick(dlg_->OKBtn, Qt::LeftButton);
    QVERIFY(!acquisition_->engine->ports().isOpen(1));
  }

  void wtw3310GetsNoPort() {
    // With this device name, showing Pilotage switches the engine to replay and takes no port, so
    // an order sent logs nothing.
    device_->NomAppareil = "WTW 3310";
    dlg_->AppareilCourant = device_.get();
    dlg_->show();
    dlg_->Notebook->setCurrentIndex(TConfigDlg::OngletPilotage);
    QCOMPARE(dlg_->Notebook->currentIndex(), int(TConfigDlg::OngletPilotage));
    QVERIFY(acquisition_->engine->replaying());
    QVERIFY(!dlg_->voieSerieAffecte());
    QTest::keyClicks(dlg_->OrdreEdit, "R");
    QTest::mouseClick(dlg_->EnvoiCR, Qt::LeftButton);
    QVERIFY(dlg_->Memo1->toPlainText().isEmpty());
    QVERIFY(!acquisition_->engine->ports().isOpen(1));
    // Replay is switched off again before cleanup destroys the engine.
    acquisition_->engine->setReplay(false);
  }

 private:
  QTemporaryDir dir_;
  SimulatedInstruments sim_;
  QtShell shell_;
  BoxAnswerer answer_;
  DeviceCatalogue catalogue_;
  std::unique_ptr<WindowlessEngine> acquisition_;
  std::vector<int> aides_;  // the help topics asked for
  std::unique_ptr<TConfigDlg> dlg_;
  std::unique_ptr<Tappareil> device_;
};

QTEST_MAIN(TConfigDlgTest)
#include "TConfigDlgTest.moc"
