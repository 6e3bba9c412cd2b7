// The short channel dialog built alone over an acquisition engine (no main
// window) whose channel is an instrument played by instrument-sim: the load
// from the channel's instrument, the save of OK (an unreadable range left as
// it was), the question before a port change that would lose points, the
// help topic, and "&Pilotage" opening the terminal on the channel's port (a
// USB meter's test window).
#include "WindowTestKit.h"
#include "WindowlessEngine.h"
#include "BoxAnswerer.h"
#include "widgets/RadioGroup.h"
#include "dialogs/TCfgAppDlg.h"
#include "dialogs/TTerminalForm.h"
#include "dialogs/TTestOrigalysDlg.h"
#include "instruments/BuiltinCatalogue.h"
#include "instruments/DeviceCatalogue.h"
#include "platform/FormatSettings.h"
#include "platform/MemIniFile.h"
#include "shell/QtShell.h"

#include <QCheckBox>
#include <QDir>
#include <QFileInfo>
#include <QLineEdit>
#include <QMessageBox>
#include <QScreen>
#include <QPlainTextEdit>
#include <QProcess>
#include <QPushButton>
#include <QRadioButton>
#include <QTemporaryDir>
#include <QTest>

#include <memory>

using namespace acq;

namespace {

// Clicks the radio button of the group whose text matches, near its left edge (8 pixels in, half
// its height down) rather than at its centre, and fails if the click left it unchecked; QFAIL here
// only leaves this helper, so the calling test records the failure and carries on.
void clickItem(RadioGroup* group, const QString& text) {
  for (QRadioButton* b : group->findChildren<QRadioButton*>()) {
    if (b->text() == text) {
      QTest::mouseClick(b, Qt::LeftButton, {}, QPoint(8, b->height() / 2));
      QVERIFY(b->isChecked());
      return;
    }
  }
  QFAIL(qPrintable("no item " + text));
}

}  // namespace

class TCfgAppDlgTest : public QObject {
  Q_OBJECT

 private slots:
  // Runs once for all the tests: the catalogue and the two simulated pH meters are shared, one
  // reading a constant 7.01 linked at com1 and one reading 4.01 at com2, both inside the temporary
  // directory.
  void initTestCase() {
    QVERIFY(dir_.isValid());
    QDir::setCurrent(dir_.path());  // the ports' trace and log files
    QVERIFY(loadBuiltinCatalogue(catalogue_, shell_, dir_.path()));
    QVERIFY(sim_.start({"--device", "INFORLAB 5020/5030 (pH)", "--value", "constant:7.01", "--link",
                        dir_.filePath("com1"), "--device", "INFORLAB 5020/5030 (pH)", "--value", "constant:4.01",
                        "--link", dir_.filePath("com2")}));
  }

  void cleanupTestCase() {
    sim_.stop();
  }

  void init() {
    answer_.texts.clear();
    format_ = std::make_unique<ScopedFormatSettings>(FormatSettings{',', "hh:nn:ss", "dd/MM/yyyy"});
    // Each test gets a fresh engine whose ports 1 and 2 are the simulator's two links, with its
    // RS232.txt kept in the temporary directory.
    acquisition_ = std::make_unique<WindowlessEngine>(
        std::map<int, Text>{{1, dir_.filePath("com1").toStdString()}, {2, dir_.filePath("com2").toStdString()}},
        dir_.filePath("RS232.txt").toStdString());
    // The instrument lives in the shared catalogue, so earlier tests' OK may have changed it; it
    // is reset each time to COM1, range 0 to 14, symbol pH and no overflow filtering.
    appareil_ = catalogue_.TrouveAppareil("INFORLAB 5020/5030 (pH)");
    QVERIFY(appareil_ != nullptr);
    appareil_->ComNumber = 1;
    appareil_->ValMini = 0;
    appareil_->ValMaxi = 14;
    appareil_->SymboleGrandeur = "pH";
    appareil_->FiltrageDepassement = false;
    acquisition_->setAppareils({appareil_});
    engine().suspend();  // as the main window does around the dialog
    aides_.clear();
    const auto aide = [this](int topic) { aides_ << topic; };
    // Help requests land in aides_, and voieApp 0 is the only channel setAppareils gave the
    // engine.
    dlg_ = std::make_unique<TCfgAppDlg>(ChannelDialogServices{engine(), acquisition_->ports, shell_, aide});
    dlg_->voieApp = 0;
  }

  void cleanup() {
    // The dialog, built on this engine and its ports, goes first; the engine is then marked as
    // saved and destroyed.
    dlg_.reset();
    engine().setDataSaved(true);
    acquisition_.reset();
    format_.reset();
  }

  // The range shows "0" and "14" without decimals; OK then takes "1.5" and "12,5" alike, and
  // ComNumber stays 1 because no port was clicked.
  void loadsAndSavesTheChannelsInstrument() {
    show();
    QCOMPARE(dlg_->windowTitle(), QString("INFORLAB 5020/5030 (pH)"));
    QCOMPARE(dlg_->EditNom->text(), QString("pH"));
    QCOMPARE(dlg_->EditMin->text(), QString("0"));
    QCOMPARE(dlg_->EditMax->text(), QString("14"));
    QVERIFY(!dlg_->GrandeurEdit->isEnabled());
    QCOMPARE(dlg_->GrandeurEdit->text(), QString::fromStdString(appareil_->nomGrandeur));
    QVERIFY(dlg_->Comports->isVisible());
    QCOMPARE(dlg_->Comports->title(), QString("Voie série"));
    QCOMPARE(dlg_->Comports->item(dlg_->Comports->itemIndex()), QString("COM1"));
    QVERIFY(!dlg_->InitBtn->isVisible() && !dlg_->FinBtn->isVisible() && dlg_->PiloteBtn->isVisible());
    const QStringList aide = dlg_->MemoAide->toPlainText().split('\n');
    QStringList attendue;  // the non-empty help lines only, in order
    // Entries 1 through kLignesAide inclusive are compared; entry 0 is not part of the help.
    for (int i = 1; i <= kLignesAide; ++i)
      if (const Text& l = appareil_->AidePilotage[std::size_t(i)]; !l.empty()) attendue << QString::fromStdString(l);
    // At least two lines are kept and at least one empty line is dropped, so the memo's filtering
    // is actually exercised.
    QVERIFY(attendue.size() > 1 && attendue.size() < kLignesAide);
    QCOMPARE(aide, attendue);
    QVERIFY(aide[1].contains("commande R"));

    dlg_->EditNom->setText("pH1");
    dlg_->EditUnite->setText("u");
    dlg_->EditMin->setText("1.5");  // either decimal separator
    dlg_->EditMax->setText("12,5");
    dlg_->DepassementCB->setChecked(true);
    QTest::mouseClick(dlg_->OKBtn, Qt::LeftButton);
    QCOMPARE(dlg_->result(), int(QDialog::Accepted));
    QCOMPARE(appareil_->SymboleGrandeur, Text("pH1"));
    QCOMPARE(appareil_->UniteGrandeur, Text("u"));
    QCOMPARE(appareil_->ValMini, 1.5);
    QCOMPARE(appareil_->ValMaxi, 12.5);
    QVERIFY(appareil_->FiltrageDepassement);
    QCOMPARE(int(appareil_->ComNumber), 1);
    QVERIFY(answer_.texts.isEmpty());
  }

  // A range OK refuses: the message names the field, the dialog stays open
  // with that field focused, and nothing is taken (the symbol typed with it
  // neither) until the range is mended.
  void refusedRangeKeepsTheDialogAndTheInstrument_data() {
    QTest::addColumn<QString>("mini");
    QTest::addColumn<QString>("maxi");
    QTest::addColumn<QString>("champ");
    QTest::addColumn<QString>("message");
    QTest::newRow("maxi below mini") << "0" << "-50" << "EditMax"
        << "Champ « Maxi » : la valeur doit être supérieure à celle du champ « Mini ».";
    QTest::newRow("maxi equal to mini") << "7" << "7" << "EditMax"
        << "Champ « Maxi » : la valeur doit être supérieure à celle du champ « Mini ».";
    QTest::newRow("maxi not a number") << "0" << "douze" << "EditMax"
        << "Champ « Maxi » : « douze » n'est pas un nombre.";
    QTest::newRow("mini empty") << "" << "14" << "EditMin" << "Champ « Mini » : «  » n'est pas un nombre.";
  }

  // The symbol typed with the bad range stays in its field after the refusal, so the second OK
  // with 2 to 12 takes it as well as the range.
  void refusedRangeKeepsTheDialogAndTheInstrument() {
    QFETCH(QString, mini);
    QFETCH(QString, maxi);
    QFETCH(QString, champ);
    QFETCH(QString, message);
    show();
    dlg_->EditNom->setText("pH1");
    dlg_->EditMin->setText(mini);
    dlg_->EditMax->setText(maxi);
    // With ACQUILAB_SHOT_DIR set, the screen as the user sees the refusal.
    const QString dossier = qEnvironmentVariable("ACQUILAB_SHOT_DIR");
    // The tag gives the picture's name: "maxi below mini" becomes refus-maxi-below-mini.png.
    const QString nom = QString(QTest::currentDataTag()).replace(' ', '-');
    answer_.next([dossier, nom](QWidget* box) {
      if (!dossier.isEmpty()) box->screen()->grabWindow(0).save(dossier + "/refus-" + nom + ".png");
      static_cast<QMessageBox*>(box)->button(QMessageBox::Ok)->click();
    });
    QTest::mouseClick(dlg_->OKBtn, Qt::LeftButton);
    QCOMPARE(answer_.texts, QStringList{message});
    QVERIFY(dlg_->isVisible());
    // QTRY polls because the focus can reach the field only after the message box has closed.
    QTRY_COMPARE(dlg_->focusWidget(), dlg_->findChild<QLineEdit*>(champ));
    QCOMPARE(appareil_->SymboleGrandeur, Text("pH"));
    QCOMPARE(appareil_->ValMini, 0.0);
    QCOMPARE(appareil_->ValMaxi, 14.0);

    dlg_->EditMin->setText("2");
    dlg_->EditMax->setText("12");
    QTest::mouseClick(dlg_->OKBtn, Qt::LeftButton);
    QCOMPARE(dlg_->result(), int(QDialog::Accepted));
    QCOMPARE(appareil_->ValMaxi, 12.0);
    QCOMPARE(appareil_->SymboleGrandeur, Text("pH1"));
  }

  void cancelSavesNothing() {
    show();
    dlg_->EditNom->setText("X");
    // BitBtn1 is the dialog's cancel button: the result is Rejected and the symbol stays pH.
    QTest::mouseClick(dlg_->BitBtn1, Qt::LeftButton);
    QCOMPARE(dlg_->result(), int(QDialog::Rejected));
    QCOMPARE(appareil_->SymboleGrandeur, Text("pH"));
  }

  // verif says whether points are at stake and comApres is the port expected afterwards. Traced:
  // stake and No keeps COM1; stake and Yes moves to COM2; no stake moves without a question; the
  // same port asks nothing.
  void portChangeAsksBeforeLosingPoints_data() {
    QTest::addColumn<bool>("verif");
    QTest::addColumn<QString>("port");
    QTest::addColumn<QString>("reponse");  // "yes", "no" or "" (no question expected)
    QTest::addColumn<int>("comApres");
    QTest::newRow("points at stake, No") << true << "COM2" << "no" << 1;
    QTest::newRow("points at stake, Yes") << true << "COM2" << "yes" << 2;
    QTest::newRow("nothing to lose") << false << "COM2" << "" << 2;
    QTest::newRow("same port") << true << "COM1" << "" << 1;
  }

  // Every row ends Accepted with the symbol saved; only the port change depends on the answer.
  void portChangeAsksBeforeLosingPoints() {
    QFETCH(bool, verif);
    QFETCH(QString, port);
    QFETCH(QString, reponse);
    QFETCH(int, comApres);
    dlg_->verif = verif;
    show();
    clickItem(dlg_->Comports, port);
    dlg_->EditNom->setText("pH2");
    if (reponse == "yes") answer_.yes();
    if (reponse == "no") answer_.no();
    QTest::mouseClick(dlg_->OKBtn, Qt::LeftButton);
    QCOMPARE(answer_.texts, reponse.isEmpty() ? QStringList() : QStringList{"Pertes des données courantes ?"});
    QCOMPARE(int(appareil_->ComNumber), comApres);
    QCOMPARE(appareil_->SymboleGrandeur, Text("pH2"));  // saved whatever the answer
    QCOMPARE(dlg_->result(), int(QDialog::Accepted));
  }

  void pilotageOpensTheTerminalOnTheChannelsPort() {
    show();
    QString titre;
    QStringList memo;
    answer_.next([&](QWidget* w) {
      auto* t = qobject_cast<TTerminalForm*>(w);
      // Any other window reaching the handler is left alone, and the checks below then fail.
      if (t == nullptr) return;
      titre = t->windowTitle();
      t->OrdreEdit->setText("R");
      QTest::mouseClick(t->EnvoiCR, Qt::LeftButton);
      QTRY_VERIFY_WITH_TIMEOUT(t->Memo1->toPlainText().contains("Réception de : "), 5000);
      memo = t->Memo1->toPlainText().split('\n');
      QTest::mouseClick(t->CloseBtn, Qt::LeftButton);
    });
    QTest::mouseClick(dlg_->PiloteBtn, Qt::LeftButton);
    QCOMPARE(titre, QString("Dialogue avec appareil RS232"));
    QCOMPARE(memo.value(0), QString("Envoi de : R|CR|"));
    QVERIFY2(memo.value(1).contains("7,01") || memo.value(1).contains("7.01"), qPrintable(memo.join('\n')));
    QVERIFY(dlg_->isVisible());
    // The channel's port is still open after the terminal has closed.
    QVERIFY(engine().ports().isOpen(appareil_->ComNumber));
  }

  void helpOpensTheChannelTopic() {
    show();
    QTest::mouseClick(dlg_->HelpBtn, Qt::LeftButton);
    QCOMPARE(aides_, QList<int>{14});
    QVERIFY(dlg_->isVisible());
  }

  // "&Pilotage" opens the meter's test window instead of the terminal; with no
  // meter library given, the meter is not found.
  void origalysMeterHasNoPortNorTerminal() {
    // A local meter replaces channel 0. It has no serial port, so the port group is hidden and its
    // ComNumber of 7 must survive OK.
    Tappareil origalys;
    origalys.NomAppareil = "OrigaLys OPH218 (pH)";
    origalys.isOrigalys = true;
    origalys.identOrigalys = 600;
    origalys.pathOrigalys = "/dev/hidraw9";
    origalys.ComNumber = 7;
    Tappareil* voies[] = {&origalys};
    engine().setChannels(voies);
    dlg_->verif = true;
    show();
    QVERIFY(!dlg_->Comports->isVisible());
    QString memo;
    // The error box comes first, while the test window opens; then the window.
    answer_.next([this, &memo](QWidget* box) {
      if (auto* m = qobject_cast<QMessageBox*>(box)) m->button(QMessageBox::Ok)->click();
      // Registered inside the first handler, so it answers only the test window that opens after
      // the error box.
      answer_.dialog<TTestOrigalysDlg>([&memo](TTestOrigalysDlg* t) {
        memo = t->Memo->toPlainText();
        t->reject();
      });
    });
    QTest::mouseClick(dlg_->PiloteBtn, Qt::LeftButton);
    QCOMPARE(answer_.texts, QStringList{"Appareil 600 ; /dev/hidraw9 non trouvé"});
    QCOMPARE(memo, QString("Identificateur : 600\nPath : /dev/hidraw9"));
    // Once both are closed, the channel dialog is again the active modal window, and OK raises no
    // port question.
    QVERIFY(QApplication::activeModalWidget() == dlg_.get());
    answer_.texts.clear();
    QTest::mouseClick(dlg_->OKBtn, Qt::LeftButton);
    QVERIFY(answer_.texts.isEmpty());
    QCOMPARE(int(origalys.ComNumber), 7);
    // Channel 0 is handed back to the shared instrument before the local meter goes out of scope.
    voies[0] = appareil_;
    engine().setChannels(voies);
  }

 private:
  // Valid only between init and cleanup, while acquisition_ exists.
  AcquisitionEngine& engine() { return *acquisition_->engine; }

  void show() {
    // open() shows the dialog without blocking, so the test can drive it; waiting for exposure
    // lets clicks and focus reach it.
    dlg_->open();
    QVERIFY(QTest::qWaitForWindowExposed(dlg_.get()));
  }

  QTemporaryDir dir_;
  QtShell shell_;
  // catalogue_ and sim_ persist across tests; acquisition_, dlg_ and format_ are rebuilt in each
  // init.
  DeviceCatalogue catalogue_;
  SimulatedInstruments sim_;
  // Points into catalogue_ and is not owned here.
  Tappareil* appareil_ = nullptr;
  std::unique_ptr<ScopedFormatSettings> format_;
  std::unique_ptr<WindowlessEngine> acquisition_;
  QList<int> aides_;  // the help topics asked
  // Declared after acquisition_, so even without cleanup the dialog would be destroyed before the
  // engine.
  std::unique_ptr<TCfgAppDlg> dlg_;
  // Answers the boxes and windows opened during a click, as queued by ok, yes, no, next or dialog,
  // and collects the message texts into texts.
  BoxAnswerer answer_;
};

QTEST_MAIN(TCfgAppDlgTest)
#include "TCfgAppDlgTest.moc"
