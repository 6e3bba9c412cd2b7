// The device selection and import dialogs driven as a teacher would, each
// built alone (offscreen) on a catalogue, settings and two port files: kinds,
// the device list, ports, two identical devices, removal, the recent devices,
// OK keeping the chosen instruments, and the import of devices from another
// device file and Tab's way through the import dialog.
#include "WindowTestKit.h"
#include "BoxAnswerer.h"
#include "widgets/RadioGroup.h"
#include "acquisition/WindowSettings.h"
#include "dialogs/TChoixAppDlg.h"
#include "dialogs/TChoixCfgAppDlg.h"
#include "instruments/DeviceCatalogue.h"
#include "platform/MemIniFile.h"
#include "platform/PortTable.h"
#include "shell/QtShell.h"

#include <QComboBox>
#include <QFile>
#include <QFileDialog>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QScreen>
#include <QTabWidget>
#include <QTemporaryDir>
#include <QTest>

#include <memory>

using namespace acq;

namespace {

// pH devices (one on a port that does not exist, one Sysam input), a
// conductimeter, nine thermometers, and a kind with only a Sysam input.
Text catalogueText() {
  Text t = "[Index]\r\n0=Alpha pH1 (pH)\r\n1=Beta pH2 (pH)\r\n2=Gamma CD1 (mS)\r\n3=Delta pH3 (pH)\r\n"
           "4=Epsilon pH4 (pH)\r\n5=Zeta O2\r\n";
  for (int i = 1; i <= 9; ++i) t += std::to_string(5 + i) + "=Therm T" + std::to_string(i) + "\r\n";
  t += "[Alpha pH1 (pH)]\r\nNom=pH\r\nCom=2\r\nInitialisation=X|CR|\r\n1=Ligne un\r\n2=\r\n3=Ligne trois\r\n"
       "[Beta pH2 (pH)]\r\nNom=pH\r\nCom=49\r\n"
       "[Gamma CD1 (mS)]\r\nNom=Conductivité\r\nCom=1\r\n"
       "[Delta pH3 (pH)]\r\nNom=pH\r\nisSysam=1\r\n"
       "[Epsilon pH4 (pH)]\r\nNom=pH\r\nCom=1\r\n"
       "[Zeta O2]\r\nNom=Oxygène\r\nisSysam=1\r\n";
  for (int i = 1; i <= 9; ++i) t += "[Therm T" + std::to_string(i) + "]\r\nNom=Température\r\nCom=1\r\n";
  return t;
}

QStringList itemsOf(const QComboBox* combo) {
  QStringList items;
  for (int i = 0; i < combo->count(); ++i) items << combo->itemText(i);
  return items;
}

// A pick in a drop-down list as the keyboard makes it (the list reports it
// as chosen by the user).
void pick(QComboBox* combo, int index) {
  combo->setFocus();
  if (index == 0) {
    combo->setCurrentIndex(1);
    QTest::keyClick(combo, Qt::Key_Up);
  } else {
    combo->setCurrentIndex(index - 1);
    QTest::keyClick(combo, Qt::Key_Down);
  }
  QCOMPARE(combo->currentIndex(), index);
}

}  // namespace

class TChoixAppDlgTest : public QObject {
  Q_OBJECT

 private slots:
  void initTestCase() {
    QVERIFY(dir_.isValid());
    for (const char* port : {"com1", "com2"}) {
      QFile f(dir_.filePath(port));
      QVERIFY(f.open(QIODevice::WriteOnly));
    }
  }

  void init() {
    answer_.texts.clear();
    catalogue_ = std::make_unique<DeviceCatalogue>();
    MemIniFile ini;
    ini.setText(catalogueText());
    QVERIFY(catalogue_->loadFrom(ini, shell_));
    catalogue_->NomFichierTexte = dir_.filePath("RS232.txt").toStdString();
    ports_ = std::make_unique<PortTable>(
        std::map<int, Text>{{1, dir_.filePath("com1").toStdString()}, {2, dir_.filePath("com2").toStdString()}},
        PortTable::SystemPorts::Ignored);
    reglages_ = WindowSettings{};
    reglages_.OldAppareilAcq.clear();
    dlg_ = std::make_unique<TChoixAppDlg>(*catalogue_, reglages_, *ports_, shell_, nullptr);
  }

  void cleanup() {
    dlg_.reset();
    ports_.reset();
    catalogue_.reset();
  }

  // The instruments OK kept, as the window gives them to its acquisition.
  std::vector<Tappareil*> chosen() const {
    const auto appareils = dlg_->selection().appareils();
    return {appareils.begin(), appareils.end()};
  }

  void firstUseShowsTheFirstDevicesKind() {
    dlg_->show();
    QVERIFY(dlg_->NoAppLabel->isVisible());
    QVERIFY(!dlg_->PageControl1->isVisible());
    QCOMPARE(dlg_->GrandeurCombo->item(dlg_->GrandeurCombo->itemIndex()), QString("pH"));
    QCOMPARE(dlg_->GrandeurCombo->count(), 4);  // pH, conductivité, oxygène, température
    // The Sysam input and the USB meters' presets are not offered without their libraries.
    QCOMPARE(itemsOf(dlg_->ListeAppareilCombo),
             QStringList({"Alpha pH1 (pH)", "Beta pH2 (pH)", "Epsilon pH4 (pH)"}));
    QCOMPARE(dlg_->ListeAppareilCombo->currentText(), QString("Epsilon pH4 (pH)"));
    QVERIFY(dlg_->AddBtn->isEnabled());
    QVERIFY(!dlg_->oldGB->isVisible());  // no recent device
    QCOMPARE(dlg_->Coms[0]->title(), QString("Voie série"));
    QVERIFY(radio(dlg_->Coms[0], "COM1") && radio(dlg_->Coms[0], "COM2"));
  }

  // Tab goes down the dialog as it is laid out: the kinds of device (at the
  // one chosen), the device to add, then the device's tab, its port (at the
  // one chosen), its button, and back to OK.
  void tabGoesDownTheDialog() {
    dlg_->show();
    QVERIFY(QTest::qWaitForWindowExposed(dlg_.get()));
    radio(dlg_->GrandeurCombo, "conductivité")->click();
    QTest::mouseClick(dlg_->AddBtn, Qt::LeftButton);
    radio(dlg_->Coms[0], "COM2")->click();
    dlg_->activateWindow();
    dlg_->OKBtn->setFocus();
    QTRY_COMPARE(QApplication::focusWidget(), dlg_->OKBtn);
    QCOMPARE(tabChain(8, controlName),
             QStringList({"CancelBtn", "GrandeurCombo: conductivité", "ListeAppareilCombo", "AddBtn",
                          "qt_tabwidget_tabbar", "Com0: COM2", "DelBtn0", "OKBtn"}));
  }

  void chooseKindDeviceAndPortsThenOk() {
    dlg_->show();
    radio(dlg_->GrandeurCombo, "conductivité")->click();
    QCOMPARE(itemsOf(dlg_->ListeAppareilCombo), QStringList({"Gamma CD1 (mS)"}));
    QTest::mouseClick(dlg_->AddBtn, Qt::LeftButton);
    QVERIFY(dlg_->PageControl1->isVisible() && !dlg_->NoAppLabel->isVisible());
    QCOMPARE(dlg_->Noms[0]->text(), QString("Gamma CD1 (mS)"));
    QCOMPARE(dlg_->PageControl1->tabText(0), QString("Gamma"));
    QVERIFY(!dlg_->Memos[0]->isVisible());  // no help line
    QVERIFY(radio(dlg_->Coms[0], "COM1")->isChecked());
    radio(dlg_->Coms[0], "COM2")->click();
    Tappareil* gamma = catalogue_->TrouveAppareil("Gamma CD1 (mS)");
    QCOMPARE(gamma->ComNumber, 2);

    radio(dlg_->GrandeurCombo, "pH")->click();
    pick(dlg_->ListeAppareilCombo, 0);  // the first entry is only selected
    QCOMPARE(dlg_->selection().count(), 1);
    QTest::mouseClick(dlg_->AddBtn, Qt::LeftButton);
    Tappareil* alpha = catalogue_->TrouveAppareil("Alpha pH1 (pH)");
    QCOMPARE(dlg_->selection().count(), 2);
    QVERIFY(alpha->InitialisationAfaire);
    QCOMPARE(dlg_->PageControl1->currentIndex(), 1);
    QVERIFY(dlg_->PageControl1->isTabVisible(1) && !dlg_->PageControl1->isTabVisible(2));
    QCOMPARE(dlg_->Memos[1]->toPlainText(), QString("Ligne un\nLigne trois"));
    // Alpha's own port, COM2, is Gamma's now: it is offered the free one.
    QVERIFY(radio(dlg_->Coms[1], "COM1")->isChecked());
    QCOMPARE(alpha->ComNumber, 1);

    pick(dlg_->ListeAppareilCombo, 2);  // a pick only chooses
    QCOMPARE(dlg_->selection().count(), 2);
    QTest::mouseClick(dlg_->AddBtn, Qt::LeftButton);
    QCOMPARE(dlg_->selection().count(), 3);
    QCOMPARE(dlg_->Noms[2]->text(), QString("Epsilon pH4 (pH)"));
    QTest::mouseClick(dlg_->DelBtns[2], Qt::LeftButton);

    QTest::mouseClick(dlg_->OKBtn, Qt::LeftButton);
    QCOMPARE(dlg_->result(), int(QDialog::Accepted));
    QVERIFY(dlg_->modification);
    QCOMPARE(chosen(), (std::vector<Tappareil*>{gamma, alpha}));
  }

  void twoIdenticalDevicesAskFirst() {
    dlg_->show();
    pick(dlg_->ListeAppareilCombo, 0);
    QTest::mouseClick(dlg_->AddBtn, Qt::LeftButton);
    answer_.no();
    QTest::mouseClick(dlg_->AddBtn, Qt::LeftButton);
    QCOMPARE(answer_.texts.last(), QString("Deux appareils identiques ?"));
    QCOMPARE(dlg_->selection().count(), 1);
    answer_.yes();
    QTest::mouseClick(dlg_->AddBtn, Qt::LeftButton);
    QCOMPARE(dlg_->selection().count(), 2);
    QCOMPARE(dlg_->selection().appareil(0), dlg_->selection().appareil(1));

    // One object behind both tabs: a port chosen on one is the port of both.
    radio(dlg_->Coms[1], "COM1")->click();
    QCOMPARE(dlg_->selection().appareil(0)->ComNumber, 1);
    QVERIFY(radio(dlg_->Coms[0], "COM1")->isChecked());
  }

  void removingTheFirstOfThreeMovesTheOthers() {
    dlg_->show();
    for (int i : {0, 1, 2}) {
      dlg_->ListeAppareilCombo->setCurrentIndex(i);
      QTest::mouseClick(dlg_->AddBtn, Qt::LeftButton);
    }
    QCOMPARE(dlg_->PageControl1->currentIndex(), 2);
    QTest::mouseClick(dlg_->DelBtns[0], Qt::LeftButton);
    QCOMPARE(dlg_->Noms[0]->text(), QString("Beta pH2 (pH)"));
    QCOMPARE(dlg_->Noms[1]->text(), QString("Epsilon pH4 (pH)"));
    QVERIFY(!dlg_->PageControl1->isTabVisible(2));
    QCOMPARE(dlg_->PageControl1->currentIndex(), 1);
  }

  void portThatDoesNotExistBecomesTheFirst() {
    dlg_->show();
    dlg_->ListeAppareilCombo->setCurrentIndex(1);  // Beta, on COM49
    QTest::mouseClick(dlg_->AddBtn, Qt::LeftButton);
    QCOMPARE(int(catalogue_->TrouveAppareil("Beta pH2 (pH)")->ComNumber), 1);  // COM1, the first listed
    QCOMPARE(dlg_->Coms[0]->itemIndex(), 0);
    QVERIFY(!dlg_->selection().ModifSerie);
  }

  void okWithoutInstrumentTakesTheSelectedDevice() {
    dlg_->show();
    QTest::mouseClick(dlg_->OKBtn, Qt::LeftButton);
    QVERIFY(dlg_->modification);
    QCOMPARE(chosen(), std::vector<Tappareil*>{catalogue_->TrouveAppareil("Epsilon pH4 (pH)")});
  }

  void okWithAnEmptyListLeavesNoChannel() {
    dlg_->setVoies(std::vector<Tappareil*>{catalogue_->TrouveAppareil("Alpha pH1 (pH)")});
    dlg_->show();
    QCOMPARE(dlg_->Noms[0]->text(), QString("Alpha pH1 (pH)"));
    QTest::mouseClick(dlg_->DelBtns[0], Qt::LeftButton);
    radio(dlg_->GrandeurCombo, "oxygène")->click();  // a Sysam input only
    QCOMPARE(dlg_->ListeAppareilCombo->count(), 0);
    QVERIFY(!dlg_->AddBtn->isEnabled());
    QTest::mouseClick(dlg_->OKBtn, Qt::LeftButton);
    QVERIFY(dlg_->modification);
    QVERIFY(chosen().empty());
  }

  void reopenedWithoutChangeIsNoModificationButAPortIs() {
    Tappareil* alpha = catalogue_->TrouveAppareil("Alpha pH1 (pH)");
    Tappareil* gamma = catalogue_->TrouveAppareil("Gamma CD1 (mS)");
    dlg_->setVoies(std::vector<Tappareil*>{gamma, alpha});
    dlg_->show();
    QCOMPARE(dlg_->selection().count(), 2);
    QCOMPARE(dlg_->GrandeurCombo->item(dlg_->GrandeurCombo->itemIndex()), QString("conductivité"));
    QTest::mouseClick(dlg_->OKBtn, Qt::LeftButton);
    QVERIFY(!dlg_->modification);

    dlg_->show();
    radio(dlg_->Coms[0], "COM2")->click();
    QTest::mouseClick(dlg_->OKBtn, Qt::LeftButton);
    QVERIFY(dlg_->modification);
    QCOMPARE(chosen(), (std::vector<Tappareil*>{gamma, alpha}));
    QCOMPARE(gamma->ComNumber, 2);
  }

  void cancelDropsTheChoiceButKeepsThePorts() {
    Tappareil* gamma = catalogue_->TrouveAppareil("Gamma CD1 (mS)");
    dlg_->setVoies(std::vector<Tappareil*>{gamma});
    dlg_->show();
    radio(dlg_->Coms[0], "COM2")->click();
    answer_.yes();
    QTest::mouseClick(dlg_->AddBtn, Qt::LeftButton);  // Gamma once more
    QCOMPARE(dlg_->selection().count(), 2);
    QTest::mouseClick(dlg_->CancelBtn, Qt::LeftButton);
    QCOMPARE(dlg_->result(), int(QDialog::Rejected));
    QCOMPARE(gamma->ComNumber, 2);
  }

  // A recent device picked is chosen in the lists above (its kind, then
  // itself), and "Ajouter" adds it as any other.
  void recentDeviceIsChosenThenAdded() {
    reglages_.OldAppareilAcq = {"Alpha pH1 (pH)", "Ancien X"};
    dlg_->show();
    radio(dlg_->GrandeurCombo, "conductivité")->click();
    QVERIFY(dlg_->oldGB->isVisible());
    QCOMPARE(itemsOf(dlg_->ListeOld),
             QStringList({"Choisir un appareil en déroulant la liste", "Alpha pH1 (pH)", "Ancien X"}));
    pick(dlg_->ListeOld, 1);
    QCOMPARE(dlg_->selection().count(), 0);  // the pick alone adds nothing
    QCOMPARE(dlg_->GrandeurCombo->item(dlg_->GrandeurCombo->itemIndex()), QString("pH"));
    QCOMPARE(dlg_->ListeAppareilCombo->currentText(), QString("Alpha pH1 (pH)"));
    QTest::mouseClick(dlg_->AddBtn, Qt::LeftButton);
    QCOMPARE(dlg_->selection().count(), 1);
    QCOMPARE(dlg_->Noms[0]->text(), QString("Alpha pH1 (pH)"));

    pick(dlg_->ListeOld, 2);  // not in the catalogue: the choice stays
    QCOMPARE(dlg_->ListeAppareilCombo->currentText(), QString("Alpha pH1 (pH)"));
    pick(dlg_->ListeOld, 1);
    answer_.no();
    QTest::mouseClick(dlg_->AddBtn, Qt::LeftButton);  // chosen already: asked, as for any device
    QCOMPARE(answer_.texts, QStringList{"Deux appareils identiques ?"});
    QCOMPARE(dlg_->selection().count(), 1);
    dlg_->hide();

    reglages_.AfficheAppRecents = false;
    dlg_->show();
    QVERIFY(!dlg_->oldGB->isVisible());
  }

  // Choosing, then "Ajouter", is one gesture: picks in the list add nothing,
  // one "Ajouter" adds one device, with no question, on the next free port;
  // the button stays where it was.
  void choosingThenAddingAddsOneDeviceOnAFreePort() {
    Tappareil* gamma = catalogue_->TrouveAppareil("Gamma CD1 (mS)");
    Tappareil* epsilon = catalogue_->TrouveAppareil("Epsilon pH4 (pH)");
    QCOMPARE(int(epsilon->ComNumber), 1);
    dlg_->setVoies(std::vector<Tappareil*>{gamma});  // on COM1
    dlg_->show();
    QVERIFY(QTest::qWaitForWindowExposed(dlg_.get()));
    radio(dlg_->GrandeurCombo, "pH")->click();
    pick(dlg_->ListeAppareilCombo, 0);
    pick(dlg_->ListeAppareilCombo, 2);
    QCOMPARE(dlg_->selection().count(), 1);
    QTest::mouseClick(dlg_->AddBtn, Qt::LeftButton);
    QCOMPARE(dlg_->selection().count(), 2);
    QCOMPARE(dlg_->selection().appareil(1), epsilon);
    QVERIFY(answer_.texts.isEmpty());
    QCOMPARE(int(epsilon->ComNumber), 2);  // COM1 is Gamma's
    QVERIFY(radio(dlg_->Coms[1], "COM2")->isChecked());
    QVERIFY(radio(dlg_->Coms[0], "COM1")->isChecked());
    QVERIFY(!dlg_->selection().ModifSerie);  // proposed, not a change by the user
  }

  void addButtonStaysInPlaceWhenTheFirstDeviceComes() {
    dlg_->show();
    QVERIFY(QTest::qWaitForWindowExposed(dlg_.get()));
    QVERIFY(dlg_->NoAppLabel->isVisible());
    const QPoint avant = dlg_->AddBtn->mapTo(dlg_.get(), QPoint(0, 0));
    const QSize taille = dlg_->size();
    QTest::mouseClick(dlg_->AddBtn, Qt::LeftButton);
    QCOMPARE(dlg_->selection().count(), 1);
    QVERIFY(dlg_->PageControl1->isVisible());
    QCoreApplication::processEvents();
    QCOMPARE(dlg_->AddBtn->mapTo(dlg_.get(), QPoint(0, 0)), avant);
    QCOMPARE(dlg_->size(), taille);
    // With ACQUILAB_SHOT_DIR set, the dialog as the user sees it.
    if (const QString dossier = qEnvironmentVariable("ACQUILAB_SHOT_DIR"); !dossier.isEmpty())
      QVERIFY(dlg_->screen()->grabWindow(0).save(dossier + "/ajouter-appareil.png"));
  }

  void nineInstrumentsAtMost() {
    dlg_->show();
    radio(dlg_->GrandeurCombo, "température")->click();
    QCOMPARE(dlg_->ListeAppareilCombo->count(), 9);
    for (int i = 0; i < 9; ++i) {
      dlg_->ListeAppareilCombo->setCurrentIndex(i);
      QTest::mouseClick(dlg_->AddBtn, Qt::LeftButton);
    }
    QCOMPARE(dlg_->selection().count(), 9);
    QVERIFY(!dlg_->AddBtn->isEnabled());
    pick(dlg_->ListeAppareilCombo, 3);  // a pick adds nothing either
    QCOMPARE(dlg_->selection().count(), 9);
    QCOMPARE(dlg_->PageControl1->currentIndex(), 8);
  }

  // ---- Import ----

  void importListsTheFirstDevicesKindAndAddsCopies() {
    const QString file = QFINDTESTDATA("../../data/catalogue/choix_import.ini");
    QVERIFY(!file.isEmpty());
    const std::size_t before = catalogue_->ListeAppareils.size();
    TChoixCfgAppDlg import(*catalogue_);
    import.show();
    QVERIFY(!import.GrandeurCombo->isEnabled() && !import.ListeAppareilCombo->isEnabled());
    QVERIFY(!import.AddBtn->isEnabled());

    answer_.next([file](QWidget* box) {
      auto* d = qobject_cast<QFileDialog*>(box);
      auto* edit = d != nullptr ? d->findChild<QLineEdit*>("fileNameEdit") : nullptr;
      if (edit == nullptr) {  // not the program's file dialog: the checks below fail
        box->close();
        return;
      }
      edit->setText(file);  // typed into the file name field, as the user would
      static_cast<QDialog*>(d)->accept();  // the file dialog's own accept checks the file
    });
    QTest::mouseClick(import.OpenBtn, Qt::LeftButton);
    QCOMPARE(import.GrandeurCombo->currentText(), QString("conductivité"));
    QCOMPARE(itemsOf(import.GrandeurCombo), QStringList({"conductivité", "pH", "température"}));
    QCOMPARE(itemsOf(import.ListeAppareilCombo),
             QStringList({"Labo CD1 (mS)", "Labo CD5 (mS)", "Labo CD9 (mS)"}));
    QCOMPARE(import.ListeAppareilCombo->currentText(), QString("Labo CD9 (mS)"));
    QVERIFY(import.AddBtn->isEnabled());

    QTest::mouseClick(import.AddBtn, Qt::LeftButton);
    QTest::mouseClick(import.AddBtn, Qt::LeftButton);
    QCOMPARE(catalogue_->ListeAppareils.size(), before + 2);
    QCOMPARE(catalogue_->ListeAppareils.back()->NomAppareil, Text("Labo CD9 (mS)"));
    QCOMPARE(catalogue_->ListeAppareils.back()->Baud, 2400);

    pick(import.GrandeurCombo, 1);
    QCOMPARE(itemsOf(import.ListeAppareilCombo), QStringList({"Labo PH2 (pH)"}));
    QTest::mouseClick(import.CancelBtn, Qt::LeftButton);
    QCOMPARE(import.result(), int(QDialog::Accepted));
  }

  // Before a file is read only the buttons that can act take the focus, from
  // "Ouvrir un fichier"; once read, Tab goes on to the two lists and back.
  void importTabOrder() {
    TChoixCfgAppDlg import(*catalogue_);
    import.show();
    QVERIFY(QTest::qWaitForWindowExposed(&import));
    import.activateWindow();
    QTRY_COMPARE(QApplication::focusWidget(), import.OpenBtn);
    QVERIFY(saveShot(&import, "import-vide"));
    QCOMPARE(tabChain(2), QStringList({"CancelBtn", "OpenBtn"}));

    import.ouvreFichier(QFINDTESTDATA("../../data/catalogue/choix_import.ini").toStdString());
    QVERIFY(saveShot(&import, "import-appareil"));
    QCOMPARE(tabChain(5), QStringList({"AddBtn", "CancelBtn", "GrandeurCombo", "ListeAppareilCombo", "OpenBtn"}));
  }

  void importClosedWithoutAddingIsCancel() {
    TChoixCfgAppDlg import(*catalogue_);
    import.show();
    import.ouvreFichier(dir_.filePath("absent.ini").toStdString());
    QCOMPARE(import.GrandeurCombo->count(), 0);
    QVERIFY(!import.AddBtn->isEnabled());
    QTest::mouseClick(import.CancelBtn, Qt::LeftButton);
    QCOMPARE(import.result(), int(QDialog::Rejected));
  }

 private:
  QTemporaryDir dir_;
  QtShell shell_;
  BoxAnswerer answer_;
  std::unique_ptr<DeviceCatalogue> catalogue_;
  std::unique_ptr<PortTable> ports_;
  WindowSettings reglages_;
  std::unique_ptr<TChoixAppDlg> dlg_;
};

QTEST_MAIN(TChoixAppDlgTest)
#include "TChoixAppDlgTest.moc"
