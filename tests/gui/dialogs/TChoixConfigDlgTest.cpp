// The device file manager built alone and driven as a teacher would, over an
// acquisition engine without a window whose COM1 is a pH meter played by
// instrument-sim: a device
// defined by hand in the editor, saved into RS232.INI and found again after
// the catalogue is read back, then read from the instrument; deletion with
// its question; the import; the burette settings; the recent-devices switch;
// the close question.
#include "WindowTestKit.h"
#include "WindowlessEngine.h"
#include "BoxAnswerer.h"
#include "widgets/RadioGroup.h"
#include "dialogs/TBuretteRS232Dlg.h"
#include "dialogs/TChoixAppDlg.h"
#include "dialogs/TChoixCfgAppDlg.h"
#include "dialogs/TChoixConfigDlg.h"
#include "dialogs/TConfigDlg.h"
#include "dialogs/TTestDlg.h"
#include "instruments/DeviceCatalogue.h"
#include "platform/FormatSettings.h"
#include "platform/MemIniFile.h"
#include "acquisition/WindowSettings.h"
#include "shell/QtShell.h"

#include <QCheckBox>
#include <QComboBox>
#include <QFile>
#include <QRegularExpression>
#include <QFileInfo>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QMessageBox>
#include <QProcess>
#include <QPushButton>
#include <QRadioButton>
#include <QSpinBox>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>
#include <QPlainTextEdit>

#include <map>
#include <memory>
#include <optional>

using namespace acq;

namespace {

// Two devices whose settings differ from the simulated pH meter's in every field.
const char* const kCatalogue =
    "[Index]\r\n0=Alpha pH1 (pH)\r\n1=Gamma CD1 (mS)\r\n"
    "[Alpha pH1 (pH)]\r\nNom=pH\r\nSymbole=pH\r\nCom=2\r\nBaud=1200\r\nDataBits=7\r\nParity=2\r\nStopBits=2\r\n"
    "Continu=1\r\nDemande=pH\r\nPrecision=5\r\nDebut=-5\r\nDelai=100\r\n"
    "[Gamma CD1 (mS)]\r\nNom=Conductivité\r\nCom=1\r\n";

// The INFORLAB 5020/5030 pH meter typed into the editor, as its manual gives it.
void saisitPhMetre(TConfigDlg& d) {
  d.nomGrandeurCombo->setCurrentIndex(0);  // "pH"
  d.EditSymbole->setText("pH");
  d.EditUnite->clear();
  d.EditMin->setText("0");
  d.EditMax->setText("14");
  d.EditNomAppareil->setText("Labo pH 5020");
  d.PrecisionSE->setValue(3);
  radio(d.Comports, "COM1")->click();
  radio(d.BaudsRG, "9600")->click();
  radio(d.ParityRG, "Sans")->click();
  radio(d.DatabitsRG, "8")->click();
  radio(d.StopbitsRG, "1")->click();
  radio(d.EnvoiDonneesRG, "sur demande")->click();
  radio(d.FixeRG, "fixe")->click();
  d.DelaiEdit->setText("500");
  d.PosDebutSE->setValue(3);
  d.NbreCaracSE->setValue(11);
  d.EditDemande->setText("R|CR|");
}

}  // namespace

class TChoixConfigDlgTest : public QObject {
  Q_OBJECT

 private slots:
  void initTestCase() {
    QVERIFY(dir_.isValid());
    // The simulator runs once for the whole class, so every slot reads the same pH meter: a
    // constant 7.01 served on dir_/com1, which init() maps to COM1 of the engine.
    QVERIFY(sim_.start({"--device", "INFORLAB 5020/5030 (pH)", "--value", "constant:7.01", "--link", dir_.filePath("com1")}));
  }

  void cleanupTestCase() {
    sim_.stop();
  }

  void init() {
    // The device file is deleted before each slot, because several slots check that closing
    // without saving leaves no RS232.INI behind.
    QFile::remove(iniPath());
    catalogue_ = std::make_unique<DeviceCatalogue>();
    MemIniFile ini;
    ini.setText(kCatalogue);
    QVERIFY(catalogue_->loadFrom(ini, shell_));
    // Entries flagged isOrigalys are dropped after loading, so the list counts checked below (2
    // devices, rows 0 and 1) come from kCatalogue alone.
    std::erase_if(catalogue_->ListeAppareils, [](const auto& a) { return a->isOrigalys; });
    // Both file names are pointed into the temporary directory, so every save and read-back
    // touches only dir_.
    catalogue_->NomFichierIni = iniPath().toStdString();
    catalogue_->NomFichierTexte = dir_.filePath("RS232.txt").toStdString();
    reglages_ = WindowSettings{};
    voie0_.reset();
    // Port 1 is bound to the simulator's link, which is why the editor's COM1 choice reaches the
    // instrument.
    acquisition_ = std::make_unique<WindowlessEngine>(std::map<int, Text>{{1, dir_.filePath("com1").toStdString()}},
                                                      dir_.filePath("RS232.txt").toStdString());
    // The last callback hands the manager voie0_, so a slot must set voie0_ before opening the
    // dialog that reads it (see the burette slot).
    dlg_ = std::make_unique<TChoixConfigDlg>(DeviceFileServices{
        *catalogue_, reglages_, *acquisition_->engine, acquisition_->ports, shell_, [](int) {}, [] { return nullptr; },
        [this] { return voie0_; }});
  }

  void cleanup() {
    // The dialog goes first because it was built over references to the catalogue and the engine,
    // which are released after it.
    dlg_.reset();
    acquisition_->engine->setDataSaved(true);
    acquisition_.reset();
    catalogue_.reset();
  }

  // Each row shows the device name followed by its quantity name; Gamma's "Conductivité" is listed
  // in lower case, "conductivité".
  void listShowsTheCatalogue() {
    dlg_->show();
    QCOMPARE(dlg_->windowTitle(), QString("Configuration d'appareils RS232"));
    QCOMPARE(dlg_->ListBoxAppareil->count(), 2);
    QCOMPARE(dlg_->ListBoxAppareil->item(0)->text(), QString("Alpha pH1 (pH) pH"));
    QCOMPARE(dlg_->ListBoxAppareil->item(1)->text(), QString("Gamma CD1 (mS) conductivité"));
    QCOMPARE(dlg_->ListBoxAppareil->currentRow(), 0);
    // Delete is shown but stays disabled until a row is chosen, although row 0 is already current.
    QVERIFY(dlg_->DelBtn->isVisible() && !dlg_->DelBtn->isEnabled());
    QVERIFY(dlg_->ModifBtn->isEnabled());
    QVERIFY(dlg_->BuretteRS232Btn->isVisible());
    // Checked here because a default-built WindowSettings is what the dialog reads.
    QVERIFY(dlg_->ListeAppRecentCB->isChecked());
    QVERIFY(saveShot(dlg_.get(), "device-file-manager"));
  }

  void deviceDefinedByHandIsSavedFoundAgainAndRead() {
    dlg_->show();
    QString testLog;
    // The handler runs when CreerBtn opens the editor; inside it, a second handler is queued for
    // the test window that "&Test" opens.
    answer_.dialog<TConfigDlg>([this, &testLog](TConfigDlg* editor) {
      saisitPhMetre(*editor);
      // "&Test" on the definition typed: the test window's log, once a value is read.
      answer_.next([&testLog](QWidget* w) {
        auto* test = qobject_cast<TTestDlg*>(w);
        // Any other window that appears at this point is closed, so the sequence never blocks on
        // an unexpected box.
        if (test == nullptr) {
          w->close();
          return;
        }
        // The log is sampled every 50 ms. The window is rejected once "Valeur lue" appears, or
        // after 200 ticks (about 10 s) if it never does.
        auto* poll = new QTimer(test);
        auto ticks = std::make_shared<int>(0);
        QObject::connect(poll, &QTimer::timeout, test, [test, poll, ticks, &testLog] {
          testLog = test->MemoTest->toPlainText();
          if (!testLog.contains("Valeur lue") && ++*ticks < 200) return;
          poll->stop();
          test->reject();
        });
        poll->start(50);
      });
      editor->TestBtn->click();
      editor->OKBtn->click();
    });
    QTest::mouseClick(dlg_->CreerBtn, Qt::LeftButton);
    // Each line of the log follows from the editor input: the request is sent, the 500 ms delay is
    // waited out, and the reply yields the simulator's 7.01.
    QVERIFY2(testLog.contains("Envoi de :"), qPrintable(testLog));
    QVERIFY(testLog.contains("Attente de 500ms"));
    QVERIFY(testLog.contains("Chaine reçue :"));
    QVERIFY2(testLog.contains("Valeur lue : pH=7.01"), qPrintable(testLog));
    // Creating a device sets modif; Enregistrer clears it, so Exit closes with no save question.
    QVERIFY(dlg_->modif);
    QCOMPARE(dlg_->ListBoxAppareil->count(), 3);
    QCOMPARE(dlg_->ListBoxAppareil->item(2)->text(), QString("Labo pH 5020 pH"));
    QTest::mouseClick(dlg_->EnregistreBtn, Qt::LeftButton);
    QVERIFY(!dlg_->modif);
    QTest::mouseClick(dlg_->ExitBtn, Qt::LeftButton);  // saved: no question
    QVERIFY(!dlg_->isVisible());

    MemIniFile ini;
    // The device file is read into a separate catalogue, so these checks see only what was written
    // to disk.
    QVERIFY(ini.load(iniPath().toStdString()));
    DeviceCatalogue relu;
    QVERIFY(relu.loadFrom(ini, shell_));
    Tappareil* a = relu.TrouveAppareil("Labo pH 5020");
    QVERIFY(a != nullptr);
    QCOMPARE(a->nomGrandeur, Text("pH"));
    QCOMPARE(a->Baud, 9600);
    QCOMPARE(int(a->DataBits), 8);
    QCOMPARE(int(a->StopBits), 1);
    QCOMPARE(a->Parite, pNone);
    QCOMPARE(int(a->ComNumber), 1);
    QVERIFY(a->FormatFixe && !a->EnvoiDirect);
    QCOMPARE(a->DebutNombre, 3);
    QCOMPARE(a->NbreCarac, 11);
    QCOMPARE(int(a->Delai), 500);
    // The "|CR|" typed into the request field is stored as a carriage return: "R|CR|" becomes
    // "R\r".
    QCOMPARE(a->Demande, ByteString("R\r"));
    QCOMPARE(a->Precision, 3);
    QCOMPARE(a->ValMini, 0.0);
    QCOMPARE(a->ValMaxi, 14.0);
    QVERIFY(relu.TrouveAppareil("Alpha pH1 (pH)") != nullptr);

    // The definition read back talks to the instrument.
    acquisition_->setAppareils({a});
    // The engine is given up to 10 s to poll the read-back definition and show the simulated value
    // on channel 0.
    QTRY_COMPARE_WITH_TIMEOUT(QString::fromStdString(acquisition_->view.label(0)), QString("pH=7.01 "), 10000);
    // The engine's channels are emptied before the read-back list is handed over to catalogue_.
    acquisition_->engine->setChannels(std::vector<Tappareil*>{});

    // After a restart of the catalogue the selection dialog offers it.
    catalogue_->ListeAppareils = std::move(relu.ListeAppareils);
    // The quantities are copied too, so the selection dialog can offer "pH" as a choice.
    catalogue_->ListeGrandeurs = relu.ListeGrandeurs;
    TChoixAppDlg choix(*catalogue_, reglages_, acquisition_->ports, shell_);
    choix.show();
    // Clicking the "pH" radio button is what fills the device combo that is searched next.
    for (QRadioButton* b : choix.GrandeurCombo->findChildren<QRadioButton*>())
      if (b->text() == "pH") b->click();
    QVERIFY(choix.ListeAppareilCombo->findText("Labo pH 5020") >= 0);
  }

  void newDeviceCancelledLeavesTheCatalogue() {
    dlg_->show();
    // The first window to open, which is the editor, is rejected, so nothing is added and modif
    // stays false.
    answer_.next([](QWidget* box) { static_cast<QDialog*>(box)->reject(); });
    QTest::mouseClick(dlg_->CreerBtn, Qt::LeftButton);
    QCOMPARE(catalogue_->ListeAppareils.size(), std::size_t(2));
    QVERIFY(!dlg_->modif);
  }

  // A new device whose name is left empty is refused by the editor's OK; it
  // never reaches the catalogue nor the device file (no section "[]").
  void newDeviceWithoutNameIsNeverWritten() {
    dlg_->show();
    bool ouvertApresRefus = false;
    answer_.dialog<TConfigDlg>([this, &ouvertApresRefus](TConfigDlg* editor) {
      saisitPhMetre(*editor);
      editor->EditNomAppareil->clear();
      // An OK answer is queued for the refusal message that the editor's OK raises.
      answer_.ok();
      editor->OKBtn->click();
      // After the refusal the editor must still be open, with focus on the empty name field.
      ouvertApresRefus = editor->isVisible() && editor->focusWidget() == editor->EditNomAppareil;
      editor->CancelBtn->click();
    });
    QTest::mouseClick(dlg_->CreerBtn, Qt::LeftButton);
    QCOMPARE(answer_.texts, QStringList{"Onglet « Grandeur », champ « Nom appareil » : il ne peut pas être vide."});
    QVERIFY(ouvertApresRefus);
    QCOMPARE(catalogue_->ListeAppareils.size(), std::size_t(2));
    QTest::mouseClick(dlg_->EnregistreBtn, Qt::LeftButton);
    QFile fichier(iniPath());
    QVERIFY(fichier.open(QIODevice::ReadOnly));
    const QByteArray texte = fichier.readAll();
    QVERIFY(texte.contains("[Alpha pH1 (pH)]"));
    QVERIFY(!texte.contains("[]"));
    // This catches an index line with an empty value, such as "\n2=\r\n".
    QVERIFY(!QString::fromLatin1(texte).contains(QRegularExpression("\\n\\d+=\\r\\n")));  // no nameless index entry
  }

  void editChangesTheCatalogueDeviceInPlace() {
    dlg_->show();
    dlg_->ListBoxAppareil->setCurrentRow(1);
    answer_.dialog<TConfigDlg>([](TConfigDlg* editor) {
      editor->EditNomAppareil->setText("Gamma CD2 (mS)");
      editor->OKBtn->click();
    });
    QTest::mouseClick(dlg_->ModifBtn, Qt::LeftButton);
    QVERIFY(dlg_->modif);
    // Index 1 now holds the new name, so the existing object was changed, not replaced.
    QCOMPARE(catalogue_->ListeAppareils[1]->NomAppareil, Text("Gamma CD2 (mS)"));
    QCOMPARE(dlg_->ListBoxAppareil->item(1)->text(), QString("Gamma CD2 (mS) conductivité"));
  }

  void deleteAsksAndHidesTheButtonForTheLastDevice() {
    Tappareil* alpha = catalogue_->TrouveAppareil("Alpha pH1 (pH)");
    Tappareil* gamma = catalogue_->TrouveAppareil("Gamma CD1 (mS)");
    // Gamma is placed on channel 0 and Alpha on channel 1.
    acquisition_->engine->setChannels(std::vector<Tappareil*>{gamma, alpha});
    dlg_->show();
    // A real click on row 1 selects it and enables Delete.
    QTest::mouseClick(dlg_->ListBoxAppareil->viewport(), Qt::LeftButton, {},
                      dlg_->ListBoxAppareil->visualItemRect(dlg_->ListBoxAppareil->item(1)).center());
    QVERIFY(dlg_->DelBtn->isEnabled());
    // Answering No to the confirmation leaves both devices and modif untouched.
    answer_.no();
    QTest::mouseClick(dlg_->DelBtn, Qt::LeftButton);
    QCOMPARE(answer_.texts.last(), QString("Suppression de Gamma CD1 (mS)"));
    QCOMPARE(catalogue_->ListeAppareils.size(), std::size_t(2));
    QVERIFY(!dlg_->modif);

    answer_.yes();
    QTest::mouseClick(dlg_->DelBtn, Qt::LeftButton);
    QCOMPARE(catalogue_->ListeAppareils.size(), std::size_t(1));
    QCOMPARE(catalogue_->ListeAppareils[0]->NomAppareil, Text("Alpha pH1 (pH)"));
    QVERIFY(dlg_->modif);
    // With one device left, the Delete button is hidden.
    QVERIFY(!dlg_->DelBtn->isVisible());
    // The channel that used the deleted device is gone; the other stays.
    QCOMPARE(acquisition_->engine->NbreVoies(), 1);
    QCOMPARE(acquisition_->engine->device(0), alpha);

    // Closing: Yes writes the device file before the window closes.
    QString title;
    // The close question is answered Yes, and its title is recorded for the check that follows.
    answer_.next([&title](QWidget* box) {
      title = box->windowTitle();
      static_cast<QMessageBox*>(box)->button(QMessageBox::Yes)->click();
    });
    QTest::mouseClick(dlg_->ExitBtn, Qt::LeftButton);
    QCOMPARE(title, QString("Sauvegarde des modifications"));
    QCOMPARE(answer_.texts.last(), QString());
    QVERIFY(!dlg_->isVisible());
    MemIniFile ini;
    QVERIFY(ini.load(iniPath().toStdString()));
    // Only index 0 is written after the save on close.
    QCOMPARE(ini.readString("Index", "0", ""), Text("Alpha pH1 (pH)"));
    QVERIFY(!ini.valueExists("Index", "1"));
  }

  void closeAnsweredNoKeepsTheChangesInMemoryOnly() {
    dlg_->show();
    QVERIFY(!dlg_->DelBtn->isEnabled());  // until a line is chosen
    dlg_->ListBoxAppareil->setCurrentRow(1);
    answer_.yes();
    QTest::mouseClick(dlg_->DelBtn, Qt::LeftButton);
    answer_.no();
    // The close button raises the same question; here it is answered No.
    dlg_->reject();  // the window's close button
    QVERIFY(!dlg_->isVisible());
    QCOMPARE(catalogue_->ListeAppareils.size(), std::size_t(1));
    // The deletion stays in memory, but no device file is written.
    QVERIFY(!QFileInfo::exists(iniPath()));
  }

  void importAddsTheChosenDevices() {
    // QFINDTESTDATA returns an empty string when the file cannot be found.
    const QString file = QFINDTESTDATA("../../data/catalogue/choix_import.ini");
    QVERIFY(!file.isEmpty());
    dlg_->show();
    // Add takes effect before Cancel, so Labo CD9 (mS) is kept after the import window closes.
    answer_.dialog<TChoixCfgAppDlg>([file](TChoixCfgAppDlg* import) {
      import->ouvreFichier(file.toStdString());
      import->AddBtn->click();
      import->CancelBtn->click();
    });
    QTest::mouseClick(dlg_->AddBtn, Qt::LeftButton);
    QVERIFY(dlg_->modif);
    QCOMPARE(dlg_->ListBoxAppareil->count(), 3);
    QCOMPARE(catalogue_->ListeAppareils.back()->NomAppareil, Text("Labo CD9 (mS)"));
  }

  void buretteSettingsGoToTheDeviceFile() {
    dlg_->show();
    // Abandon: nothing written, nothing to save.
    answer_.next([](QWidget* box) { static_cast<QDialog*>(box)->reject(); });
    QTest::mouseClick(dlg_->BuretteRS232Btn, Qt::LeftButton);
    QVERIFY(!dlg_->modif);
    QVERIFY(!QFileInfo::exists(iniPath()));

    QString unite = "?";
    // The manager reads this 0 to 14 range through the services callback when the burette dialog
    // opens.
    voie0_ = ChannelRange{0, 14};
    std::optional<ChannelRange> plage;
    answer_.dialog<TBuretteRS232Dlg>([&unite, &plage](TBuretteRS232Dlg* burette) {
      unite = burette->UniteLabel1->text();
      plage = burette->voie0;
      burette->NomEdit->setText("Vb");
      // A spin box value of 30 comes back from the file as VolumeMin 0.03.
      burette->VminiSE->setValue(30);
      burette->BitBtn1->click();
    });
    QTest::mouseClick(dlg_->BuretteRS232Btn, Qt::LeftButton);
    QCOMPARE(unite, QString());  // no measuring device here
    QVERIFY(plage && plage->mini == 0 && plage->maxi == 14);  // the caps follow channel 0
    QVERIFY(dlg_->modif);
    // Accepting the burette dialog writes its section to RS232.INI at once, before the catalogue
    // is saved.
    QCOMPARE(QString::fromStdString(MemIniFile(iniPath().toStdString()).readString("BuretteRS232", "Symbole", "")),
             QString("Vb"));

    // Saved with the catalogue on closing: the burette's settings stay.
    answer_.yes();
    QTest::mouseClick(dlg_->ExitBtn, Qt::LeftButton);
    const MemIniFile ini(iniPath().toStdString());
    QCOMPARE(ini.readString("Index", "0", ""), Text("Alpha pH1 (pH)"));
    TburetteRS232 lue;
    lue.LitIni("BuretteRS232", ini);
    QCOMPARE(lue.SymboleGrandeur, Text("Vb"));
    QCOMPARE(lue.VolumeMin, 0.03);
  }

  void recentListSwitchActsAtOnce() {
    dlg_->show();
    // The switch changes reglages_ at once and does not set modif.
    QTest::mouseClick(dlg_->ListeAppRecentCB, Qt::LeftButton);
    QVERIFY(!reglages_.AfficheAppRecents);
    QTest::mouseClick(dlg_->ExitBtn, Qt::LeftButton);  // nothing to save: no question
    QVERIFY(!dlg_->isVisible());
    QVERIFY(!reglages_.AfficheAppRecents);
  }

 private:
  QString iniPath() const { return dir_.filePath("RS232.INI"); }

  QTemporaryDir dir_;
  SimulatedInstruments sim_;
  QtShell shell_;
  BoxAnswerer answer_;
  std::unique_ptr<DeviceCatalogue> catalogue_;
  WindowSettings reglages_;
  std::optional<ChannelRange> voie0_;  // what the manager is told of channel 0
  std::unique_ptr<WindowlessEngine> acquisition_;
  std::unique_ptr<TChoixConfigDlg> dlg_;
};

QTEST_MAIN(TChoixConfigDlgTest)
#include "TChoixConfigDlgTest.moc"
