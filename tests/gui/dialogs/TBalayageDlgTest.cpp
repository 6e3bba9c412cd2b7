// The acquisition-mode dialog built alone over an acquisition engine (no main
// window), driven as a user would:
// the page follows the mode, Δt and the duration keep N within its rules and
// reach the engine at once, OK tells whether the acquisition must be rebuilt,
// Cancel keeps what was already written, the keyboard quantity and the master
// abscissa go to the plot, the beep and the burette's port, the burette's
// test against a burette played by instrument-sim and its dosing settings,
// the trace switch kept in the settings, and the help topics asked for.
#include "WindowTestKit.h"
#include "WindowlessEngine.h"
#include "BoxAnswerer.h"
#include "widgets/RadioGroup.h"
#include "widgets/UpDown.h"
#include "acquisition/WindowSettings.h"
#include "dialogs/TBalayageDlg.h"
#include "dialogs/TBuretteRS232Dlg.h"
#include "instruments/DeviceTestLog.h"
#include "instruments/BuiltinCatalogue.h"
#include "instruments/DeviceCatalogue.h"
#include "platform/FormatSettings.h"
#include "platform/MemIniFile.h"
#include "platform/QtSettingsStore.h"
#include "shell/QtShell.h"

#include <QApplication>
#include <QCheckBox>
#include <QDir>
#include <QFileInfo>
#include <QComboBox>
#include <QFile>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QSpinBox>
#include <QStackedWidget>
#include <QTemporaryDir>
#include <QTest>

#include <memory>

using namespace acq;

namespace {

// Clicks the radio button of `group` captioned `text`.
void clickItem(RadioGroup* group, const QString& text) {
  // Looks the caption up among every radio button of the group, at any depth; an empty caption
  // from modeItem matches none and ends in the failure below.
  for (QRadioButton* b : group->findChildren<QRadioButton*>()) {
    if (b->text() == text) {
      // The click lands 8 pixels in from the left edge, on the indicator rather than on the
      // caption text, at half the button's height.
      QTest::mouseClick(b, Qt::LeftButton, {}, QPoint(8, b->height() / 2));  // on the round button
      QVERIFY(b->isChecked());
      return;
    }
  }
  // Reached only when no button of the group carries the caption.
  QFAIL(qPrintable("no item " + text));
}

// Indexed by the mode's value, as pages[mode] is in pageFollowsTheMode, so the captions must stay
// in the order of the mode numbers the tests pass; an index out of range gives an empty string.
QString modeItem(int mode) {
  static const QStringList items = {"Balayage temporel", "Frappe de la barre d'espace",
                                    "à chaque envoi de l'appareil", "Entrée clavier", "Burette Schott Titronic"};
  return items.value(mode);
}

}  // namespace

class TBalayageDlgTest : public QObject {
  Q_OBJECT

 private slots:
  void initTestCase() {
    QVERIFY(dir_.isValid());
    // The catalogue is loaded once for all test functions, so its burette keeps what a test writes
    // into it; the burette tests set ComNumber back to 1 for that reason.
    QVERIFY(loadBuiltinCatalogue(catalogue_, shell_, dir_.path()));
    QVERIFY(catalogue_.Burette != nullptr);
    // Empty files stand where makeDialog maps ports 3 and 7, so both ports are listed by the
    // dialog; port 6 is mapped too but its file is made only by buretteTestWithoutAPort.
    for (const char* port : {"com3", "com7"}) {
      QFile f(dir_.filePath(port));
      QVERIFY(f.open(QIODevice::WriteOnly));
    }
    // Port 5 is the path instrument-sim creates for its burette; start returns only once that path
    // exists, or false after 10 s.
    QVERIFY(sim_.start({"--burette", "--com", "5", "--link", dir_.filePath("com5")}));
    QVERIFY(QDir::setCurrent(dir_.path()));  // the ports' trace and log files
  }

  void cleanupTestCase() { sim_.stop(); }

  void init() {
    // Each test starts with no stored settings, so the trace switch falls back to its default.
    QFile::remove(dir_.filePath("RS232.conf"));
    answer_.texts.clear();
    // Comma as decimal mark and hh:nn:ss durations: this is why EditMin shows "-1,5" and Duree
    // shows "00:02:00" for 120 s.
    format_ = std::make_unique<ScopedFormatSettings>(FormatSettings{',', "hh:nn:ss", "dd/MM/yyyy"});
    makeDialog();
  }

  void cleanup() {
    // The dialog goes first because its services refer to the engine, the store and the settings
    // store; the format settings go last.
    dlg_.reset();
    acquisition_.reset();
    settings_.reset();
    format_.reset();
  }

  void pageFollowsTheMode() {
    engine().setMode({maClavier, engine().mode().CodeBeep});
    show();
    QCOMPARE(dlg_->windowTitle(), QString("Mode d'acquisition"));
    QCOMPARE(dlg_->ModeAcqRG->itemIndex(), int(maClavier));
    QCOMPARE(dlg_->NoteBook->currentWidget(), dlg_->ClavierTS);
    const QList<QWidget*> pages = {dlg_->TempsTS, dlg_->BarreTS, dlg_->MaitreTS, dlg_->ClavierTS, dlg_->BuretteTS};
    // Each click changes the page shown at once; the loop ends on the keyboard mode again.
    for (int mode : {maTemps, maAppareilMaitre, maBuretteRS232, maIncrement, maClavier}) {
      clickItem(dlg_->ModeAcqRG, modeItem(mode));
      QCOMPARE(dlg_->NoteBook->currentWidget(), pages[mode]);
      QVERIFY(saveShot(dlg_.get(), "mode-" + pages[mode]->objectName()));
    }
    QCOMPARE(engine().mode().ModeAcq, maClavier);  // the mode itself waits for OK
  }

  void tabGoesFromTheModeThroughItsPage_data() {
    QTest::addColumn<int>("mode");
    QTest::addColumn<QStringList>("chain");  // from the mode's item; a radio button is "group: caption"
    const QStringList boutons = {"TraceCB", "OKBtn", "CancelBtn", "HelpBtn"};
    // This row checks only the six controls after the mode's item and does not wrap back to it;
    // the other rows do.
    QTest::newRow("time scan") << int(maTemps) << QStringList{"DeltatSpin", "Duree"} + boutons;
    QTest::newRow("master device") << int(maAppareilMaitre)
                                   << QStringList{"AvertissementMemo", "AbscisseMaitreRG: Temps", "SoundCB", "SoundBtn"} +
                                          boutons + QStringList{"ModeAcqRG: à chaque envoi de l'appareil"};
    QTest::newRow("keyboard") << int(maClavier)
                              << QStringList{"EditNom", "EditUnite", "EditMin", "EditMax"} + boutons +
                                     QStringList{"ModeAcqRG: Entrée clavier"};
    // The ports, listed at each showing, are reached where they stand, at the chosen one.
    QTest::newRow("burette") << int(maBuretteRS232)
                             << QStringList{"ComPortsBuretteRS232: COM3", "TestBuretteBtn", "configBuretteBtn"} + boutons +
                                    QStringList{"ModeAcqRG: Burette Schott Titronic"};
  }

  void tabGoesFromTheModeThroughItsPage() {
    QFETCH(int, mode);
    QFETCH(QStringList, chain);
    // Beep code 0 here, whatever an earlier test chose.
    engine().setMode({static_cast<TModeAcq>(mode), 0});
    show();
    QVERIFY(QTest::qWaitForWindowActive(dlg_.get()));
    QAbstractButton* item = radio(dlg_->ModeAcqRG, modeItem(mode));
    QVERIFY(item != nullptr);
    QTRY_COMPARE(QApplication::focusWidget(), item);  // the dialog opens on the mode's item
    // controlName is needed because radio buttons of every group share their object names, so
    // object names alone would not tell them apart.
    QCOMPARE(tabChain(chain.size(), controlName), chain);
  }

  void timeBaseKeepsNWithinItsRules_data() {
    QTest::addColumn<int>("deltat");
    QTest::addColumn<int>("duree");
    QTest::addColumn<int>("deltatMin");
    QTest::addColumn<QString>("action");  // "up", "down", "spin:<s>" or "type:<text>"
    QTest::addColumn<int>("deltatApres");
    QTest::addColumn<int>("dureeApres");
    QTest::addColumn<QString>("texte");
    QTest::addColumn<QString>("nombre");
    // N is the duration over Δt: 140/1 gives 140, 120/5 gives 24, 122880/60 gives 2048; a step of
    // the duration's arrows moves 120 s to 140 s and 3600 s to 3000 s.
    QTest::newRow("120 s up") << 1 << 120 << 1 << "up" << 1 << 140 << "00:02:20" << "N=140";
    QTest::newRow("0 s up") << 1 << 0 << 1 << "up" << 1 << 10 << "00:00:10" << "N=10";
    QTest::newRow("1 h down") << 1 << 3600 << 1 << "down" << 1 << 3000 << "00:50:00" << "N=3000";
    // With a 3 s minimum, a step down from 20 s lands on 24 s (N=8) rather than lower.
    QTest::newRow("min 3, 20 s down") << 3 << 20 << 3 << "down" << 3 << 24 << "00:00:24" << "N=8";
    QTest::newRow("dt 5") << 1 << 120 << 1 << "spin:5" << 5 << 120 << "00:02:00" << "N=24";
    // A Δt of 30 s asked for 120 s ends at 15 s, which keeps N at 8.
    QTest::newRow("dt 30 for 120 s") << 1 << 120 << 1 << "spin:30" << 15 << 120 << "00:02:00" << "N=8";
    QTest::newRow("typed as is") << 1 << 120 << 1 << "type:00:02:05" << 1 << 125 << "00:02:05" << "N=125";
    QTest::newRow("a day and more") << 60 << 7200 << 1 << "type:34:08:00" << 60 << 122880 << "34:08:00" << "N=2048";
    QTest::newRow("typed 10000 s then dt 1") << 2 << 10000 << 1 << "spin:1" << 1 << 10000 << "02:46:40" << "N=10000";
    // 5 000 000 s at 1 s would give N=5 000 000; Δt becomes 5 s instead, so N=1 000 000.
    QTest::newRow("past the store then dt 1") << 2 << 5000000 << 1 << "spin:1" << 5 << 5000000 << "1388:53:20" << "N=1000000";
    QTest::newRow("min 3, dt 3 for 20 s") << 3 << 20 << 3 << "spin:3" << 3 << 20 << "00:00:20" << "N=6";
    // Δt 2 s asked for 4 s leaves Δt at 1 s and N at 4.
    QTest::newRow("4 s then dt 2: never 0")
        << 1 << 4 << 1 << "spin:2" << 1 << 4 << "00:00:04" << "N=4";
  }

  void timeBaseKeepsNWithinItsRules() {
    QFETCH(int, deltat);
    QFETCH(int, duree);
    QFETCH(int, deltatMin);
    QFETCH(QString, action);
    AcquisitionEngine& e = engine();
    // The first call sets Δt (in ms) and the duration under the current minimum; the second sets
    // the minimum from the values just stored.
    e.setTimeBase({deltat * 1000, duree, e.timeBase().DeltatMinMs});
    e.setTimeBase({e.timeBase().DeltatMs, e.timeBase().DureeMesure, deltatMin * 1000});
    show();
    if (action == "up" || action == "down") {
      QTest::mouseClick(action == "up" ? dlg_->DureeSB->upButton() : dlg_->DureeSB->downButton(), Qt::LeftButton);
    } else if (action.startsWith("spin:")) {
      // The spin box takes seconds; valueMs below is compared with DeltatMs in milliseconds.
      dlg_->DeltatSpin->setValue(action.mid(5).toInt());
    } else {
      dlg_->Duree->setText(action.mid(5));
      // Return makes the field read its text, as leaving it does.
      QTest::keyClick(dlg_->Duree, Qt::Key_Return);
    }
    // DeltatMs is in milliseconds, the data in seconds.
    QTEST(int(e.timeBase().DeltatMs / 1000), "deltatApres");
    QTEST(int(e.timeBase().DureeMesure), "dureeApres");
    QTEST(dlg_->Duree->text(), "texte");
    QTEST(dlg_->NombreLabel->text(), "nombre");
    QCOMPARE(dlg_->DeltatSpin->valueMs(), e.timeBase().DeltatMs);
    QVERIFY(dlg_->isVisible());  // Enter in the field does not close the dialog
  }

  void showingBringsTheMainWindowsDeltatWithinTheMinimum() {
    AcquisitionEngine& e = engine();
    e.setTimeBase({1000, 120, e.timeBase().DeltatMinMs});
    // The minimum is raised to 3 s after Δt is set to 1 s, so the dialog has to bring Δt up itself
    // when shown.
    e.setTimeBase({e.timeBase().DeltatMs, e.timeBase().DureeMesure, 3000});
    show();
    QCOMPARE(dlg_->DeltatSpin->minimumMs(), 3000);
    QCOMPARE(e.timeBase().DeltatMs, 3000);
    // 120 s at 3 s gives N=40.
    QCOMPARE(dlg_->NombreLabel->text(), QString("N=40"));
    QCOMPARE(dlg_->DeltatLabel->text(), QString("δt(s)="));
    // The main window changed its own Δt since: the next showing starts from it.
    dlg_->reject();
    e.setTimeBase({6000, e.timeBase().DureeMesure, e.timeBase().DeltatMinMs});
    show();
    QCOMPARE(dlg_->DeltatSpin->valueMs(), 6000);
    // 120 s at 6 s gives N=20.
    QCOMPARE(dlg_->NombreLabel->text(), QString("N=20"));
  }

  void durationFieldDropsOtherCharacters() {
    show();
    const QString avant = dlg_->Duree->text();
    // Each of these characters is refused, so the text stays as it was.
    QTest::keyClicks(dlg_->Duree, "x/a-");  // ':' and the units' letters are a duration's
    QCOMPARE(dlg_->Duree->text(), avant);
    dlg_->Duree->setCursorPosition(dlg_->Duree->text().size());
    // Backspace at the end turns "00:02:00" into "00:02:0"; the "5" then makes "00:02:05", which
    // is 125 s.
    QTest::keyClick(dlg_->Duree, Qt::Key_Backspace);
    QTest::keyClicks(dlg_->Duree, "5");
    QCOMPARE(dlg_->Duree->text(), QString("00:02:05"));
    // The keypad's Enter applies the field just as Return does.
    QTest::keyClick(dlg_->Duree, Qt::Key_Enter);
    QCOMPARE(engine().timeBase().DureeMesure, 125);
  }

  void leavingTheDurationFieldReadsIt() {
    show();
    // The focus changes below only take effect in an active window.
    QVERIFY(QTest::qWaitForWindowActive(dlg_.get()));
    dlg_->Duree->setFocus();
    dlg_->Duree->setCursorPosition(dlg_->Duree->text().size());
    QTest::keyClick(dlg_->Duree, Qt::Key_Backspace);
    // "00:02:0" followed by "9" reads as 129 s, and 129/1 gives N=129.
    QTest::keyClicks(dlg_->Duree, "9");
    dlg_->EditNom->setFocus();
    QCOMPARE(engine().timeBase().DureeMesure, 129);
    QCOMPARE(dlg_->NombreLabel->text(), QString("N=129"));

    // A text that is not a duration is refused once the focus has settled.
    dlg_->Duree->setFocus();
    dlg_->Duree->selectAll();
    QTest::keyClicks(dlg_->Duree, "12");
    // Arms the answerer for the message box that the refusal shows, so the test does not wait for
    // a person.
    answer_.ok();
    dlg_->EditNom->setFocus();
    // Retried because the message comes only once the focus has settled on the other field.
    QTRY_COMPARE(answer_.texts.value(0), QString("'12' n'est pas une heure correcte"));
    QCOMPARE(engine().timeBase().DureeMesure, 129);
  }

  void unreadableDurationIsRefused() {
    show();
    dlg_->Duree->setText("0002");
    answer_.ok();
    QTest::keyClick(dlg_->Duree, Qt::Key_Return);
    QCOMPARE(answer_.texts.value(0), QString("'0002' n'est pas une heure correcte"));
    // The 120 s set in makeDialog stays.
    QCOMPARE(engine().timeBase().DureeMesure, 120);

    // OK with such a text takes nothing and leaves the dialog open.
    clickItem(dlg_->ModeAcqRG, modeItem(maIncrement));
    answer_.ok();
    QTest::mouseClick(dlg_->OKBtn, Qt::LeftButton);
    // OK reads the field again and shows the same message a second time.
    QCOMPARE(answer_.texts.value(1), QString("'0002' n'est pas une heure correcte"));
    QVERIFY(dlg_->isVisible());
    QCOMPARE(engine().mode().ModeAcq, maTemps);
    // Nothing is taken, not even the mode clicked just before.
    QVERIFY(!dlg_->modification);

    dlg_->Duree->setText("00:02:00");
    QTest::mouseClick(dlg_->OKBtn, Qt::LeftButton);
    QCOMPARE(dlg_->result(), int(QDialog::Accepted));
    QCOMPARE(engine().mode().ModeAcq, maIncrement);
    // Exactly two messages: the corrected text brings no third.
    QCOMPARE(answer_.texts.size(), 2);
  }

  void okTellsWhetherToReinitialise_data() {
    QTest::addColumn<int>("mode");
    QTest::addColumn<QString>("action");  // "", "spin:<s>", "type:<text>" or "port"
    QTest::addColumn<bool>("modification");
    QTest::newRow("nothing changed") << int(maTemps) << "" << false;
    QTest::newRow("another mode") << int(maIncrement) << "" << true;
    QTest::newRow("another dt") << int(maTemps) << "spin:2" << true;
    QTest::newRow("another duration") << int(maTemps) << "type:00:03:00" << true;
    // Even outside a time scan, a new duration asks for the acquisition to be rebuilt.
    QTest::newRow("duration outside a time scan") << int(maIncrement) << "type:00:03:00" << true;
    QTest::newRow("burette port clicked") << int(maTemps) << "port" << true;  // another port than the one shown
  }

  void okTellsWhetherToReinitialise() {
    QFETCH(int, mode);
    QFETCH(QString, action);
    show();
    clickItem(dlg_->ModeAcqRG, modeItem(mode));
    if (action.startsWith("spin:")) dlg_->DeltatSpin->setValue(action.mid(5).toInt());
    if (action.startsWith("type:")) dlg_->Duree->setText(action.mid(5));
    // COM7 is another port than the one shown, so the click counts as a change.
    if (action == "port") clickItem(dlg_->ComPortsBuretteRS232, "COM7");
    QTest::mouseClick(dlg_->OKBtn, Qt::LeftButton);
    QCOMPARE(dlg_->result(), int(QDialog::Accepted));
    QVERIFY(!dlg_->isVisible());
    QTEST(dlg_->modification, "modification");
    // The mode itself reaches the engine only through OK.
    QCOMPARE(int(engine().mode().ModeAcq), mode);
  }

  void modificationStaysForLaterShowings() {
    show();
    clickItem(dlg_->ModeAcqRG, modeItem(maIncrement));
    QTest::mouseClick(dlg_->OKBtn, Qt::LeftButton);
    QVERIFY(dlg_->modification);
    show();
    QTest::mouseClick(dlg_->OKBtn, Qt::LeftButton);
    // A second showing closed by OK with nothing changed still reports the earlier change.
    QVERIFY(dlg_->modification);
  }

  void cancelKeepsWhatWasWritten() {
    AcquisitionEngine& e = engine();
    show();
    dlg_->DeltatSpin->setValue(5);
    // One step up takes the duration from 120 s to 140 s.
    QTest::mouseClick(dlg_->DureeSB->upButton(), Qt::LeftButton);
    clickItem(dlg_->ModeAcqRG, modeItem(maClavier));
    QTest::mouseClick(dlg_->CancelBtn, Qt::LeftButton);
    QCOMPARE(dlg_->result(), int(QDialog::Rejected));
    // Δt and duration were written to the engine as they changed, so Cancel leaves 5000 ms and 140
    // s.
    QCOMPARE(e.timeBase().DeltatMs, 5000);
    QCOMPARE(e.timeBase().DureeMesure, 140);
    // The mode waits for OK, so Cancel leaves the time scan.
    QCOMPARE(e.mode().ModeAcq, maTemps);
    QVERIFY(!dlg_->modification);
  }

  void keyboardQuantityGoesToTheAbscissa_data() {
    QTest::addColumn<QString>("mini");
    QTest::addColumn<QString>("maxi");
    QTest::addColumn<double>("miniApres");
    QTest::addColumn<double>("maxiApres");
    // Both a comma and a point are read as the decimal mark.
    QTest::newRow("in order") << "0" << "12,5" << 0.0 << 12.5;
    QTest::newRow("point as mark") << "1.5" << "3" << 1.5 << 3.0;
    // Swapped bounds are put in order.
    QTest::newRow("swapped") << "3" << "1" << 1.0 << 3.0;
    // Equal bounds 2 and 2 become 2 and 4.
    QTest::newRow("equal") << "2" << "2" << 2.0 << 4.0;
    // Texts that are not numbers give 0 and 5.
    QTest::newRow("not numbers") << "a" << "b" << 0.0 << 5.0;
    // Both bounds at zero give 0 and 1.
    QTest::newRow("both zero") << "0" << "0" << 0.0 << 1.0;
  }

  void keyboardQuantityGoesToTheAbscissa() {
    QFETCH(QString, mini);
    QFETCH(QString, maxi);
    SampleStore& g = store();
    g.mondeX.Nom = "x";
    g.mondeX.Unite = "u";
    g.mondeX.mini = -1.5;
    g.mondeX.maxi = 8;
    show();
    QCOMPARE(dlg_->EditNom->text(), QString("x"));
    QCOMPARE(dlg_->EditUnite->text(), QString("u"));
    // -1.5 is shown with the comma set by format_ in init.
    QCOMPARE(dlg_->EditMin->text(), QString("-1,5"));
    QCOMPARE(dlg_->EditMax->text(), QString("8"));
    clickItem(dlg_->ModeAcqRG, modeItem(maClavier));
    dlg_->EditNom->setText("V");
    dlg_->EditUnite->setText("mL");
    dlg_->EditMin->setText(mini);
    dlg_->EditMax->setText(maxi);
    QTest::mouseClick(dlg_->OKBtn, Qt::LeftButton);
    QCOMPARE(engine().mode().ModeAcq, maClavier);
    QCOMPARE(QString::fromStdString(g.mondeX.Nom), QString("V"));
    QCOMPARE(QString::fromStdString(g.mondeX.Unite), QString("mL"));
    QTEST(g.mondeX.mini, "miniApres");
    QTEST(g.mondeX.maxi, "maxiApres");
  }

  void keyboardQuantityIsLeftAloneInOtherModes() {
    SampleStore& g = store();
    g.mondeX.Nom = "t";
    g.mondeX.maxi = 120;
    show();
    dlg_->EditNom->setText("V");
    dlg_->EditMax->setText("3");
    QTest::mouseClick(dlg_->OKBtn, Qt::LeftButton);
    // Outside the keyboard mode, OK leaves the name and the bounds of the abscissa alone.
    QCOMPARE(QString::fromStdString(g.mondeX.Nom), QString("t"));
    QCOMPARE(g.mondeX.maxi, 120.0);
  }

  void masterAbscissaAndBeep() {
    AcquisitionEngine& e = engine();
    SampleStore& g = store();
    // Beep code 4 keeps the current mode; the list shows it as "Main".
    e.setMode({e.mode().ModeAcq, 4});
    g.AbscisseMaitre = amIndex;
    show();
    QCOMPARE(dlg_->SoundCB->currentText(), QString("Main"));
    QCOMPARE(dlg_->AbscisseMaitreRG->itemIndex(), int(amIndex));
    clickItem(dlg_->ModeAcqRG, modeItem(maAppareilMaitre));
    clickItem(dlg_->AbscisseMaitreRG, "Appareil");
    dlg_->SoundCB->setCurrentIndex(dlg_->SoundCB->findText("Exclamation"));
    // Choosing "Exclamation" writes code 3 to the engine before OK.
    QCOMPARE(e.mode().CodeBeep, 3);  // at once
    QTest::mouseClick(dlg_->SoundBtn, Qt::LeftButton);
    QTest::mouseClick(dlg_->OKBtn, Qt::LeftButton);
    QCOMPARE(g.AbscisseMaitre, amVoie0);

    // Any other mode takes the time as abscissa; the beep chosen stays.
    show();
    QCOMPARE(dlg_->AbscisseMaitreRG->itemIndex(), int(amVoie0));
    dlg_->SoundCB->setCurrentIndex(0);
    clickItem(dlg_->ModeAcqRG, modeItem(maIncrement));
    QTest::mouseClick(dlg_->CancelBtn, Qt::LeftButton);
    // The beep was written when chosen, so Cancel keeps code 0.
    QCOMPARE(e.mode().CodeBeep, 0);
    QCOMPARE(g.AbscisseMaitre, amVoie0);  // Cancel: not the OK steps
    show();
    clickItem(dlg_->ModeAcqRG, modeItem(maIncrement));
    QTest::mouseClick(dlg_->OKBtn, Qt::LeftButton);
    // OK in a mode other than the master device one sets the time as the abscissa.
    QCOMPARE(g.AbscisseMaitre, amTemps);
  }

  void burettePort() {
    TburetteRS232& b = *catalogue_.Burette;
    b.ComNumber = 7;
    b.prefixe = "02";
    show();
    // The group shows the burette's current port, COM7, when the dialog opens.
    QCOMPARE(dlg_->ComPortsBuretteRS232->item(dlg_->ComPortsBuretteRS232->itemIndex()), QString("COM7"));
    QVERIFY(!dlg_->modification);  // filling the group is not a click
    clickItem(dlg_->ModeAcqRG, modeItem(maBuretteRS232));
    clickItem(dlg_->ComPortsBuretteRS232, "COM3");
    QVERIFY(dlg_->modification);
    QCOMPARE(int(b.ComNumber), 7);  // taken by OK
    QTest::mouseClick(dlg_->OKBtn, Qt::LeftButton);
    QCOMPARE(int(b.ComNumber), 3);
    // After OK on COM3 the burette's prefix reads "01", not the "02" set above.
    QCOMPARE(b.prefixe, ByteString("01"));
    QCOMPARE(engine().mode().ModeAcq, maBuretteRS232);
    // Sets the shared burette back to the port the other tests expect.
    b.ComNumber = 1;
  }

  void buretteTestIdentifiesTheBurette_data() {
    QTest::addColumn<bool>("trace");
    QTest::newRow("traced") << true;
    QTest::newRow("not traced") << false;
  }

  void buretteTestIdentifiesTheBurette() {
    QFETCH(bool, trace);
    TburetteRS232& b = *catalogue_.Burette;
    show();
    QCOMPARE(dlg_->TestBuretteLabel->text(), QString("Port Com de la burette non testé"));
    QCOMPARE(dlg_->TestBuretteBtn->text(), QString("Test"));
    QCOMPARE(dlg_->configBuretteBtn->text(), QString("Configuration du dosage"));
    QCOMPARE(dlg_->configBuretteBtn->toolTip(), QString("Réglage des paramètres du dosage (sensibilité ...) "));
    clickItem(dlg_->ModeAcqRG, modeItem(maBuretteRS232));
    // COM5 is the link played by instrument-sim, which answers as the burette.
    clickItem(dlg_->ComPortsBuretteRS232, "COM5");
    dlg_->TraceCB->setChecked(trace);
    QTest::mouseClick(dlg_->TestBuretteBtn, Qt::LeftButton);
    QCOMPARE(dlg_->TestBuretteLabel->text(), QString("TITRONIC basic V1.00"));
    QVERIFY(dlg_->TestBuretteBtn->isEnabled());
    // The burette is bound to the port at once, before OK.
    QCOMPARE(int(b.ComNumber), 5);
    QCOMPARE(b.boundPort(), 5);
    QVERIFY(engine().ports().isOpen(5));
    QVERIFY(b.erreurInit.empty());
    // The trace files are looked for in dir_, which initTestCase made the current folder; with the
    // switch off neither file may exist.
    const QString base = QString::fromStdString(traceFileBase(5, engine().indexFichierTrace()));
    QCOMPARE(QFileInfo::exists(dir_.filePath(base + ".trc")), trace);
    QCOMPARE(QFileInfo::exists(dir_.filePath(base + ".log")), trace);
    dlg_->reject();
    // Unbinding and resetting the port keeps the shared burette from carrying this binding into
    // later tests.
    b.unbind();
    b.ComNumber = 1;
    QFile::remove(dir_.filePath(base + ".trc"));
    QFile::remove(dir_.filePath(base + ".log"));
  }

  void buretteTestWithoutAPort() {
    TburetteRS232& b = *catalogue_.Burette;
    // A file for port 6 so that COM6 is listed when the dialog is shown.
    QFile absent(dir_.filePath("com6"));
    QVERIFY(absent.open(QIODevice::WriteOnly));
    absent.close();
    show();
    clickItem(dlg_->ModeAcqRG, modeItem(maBuretteRS232));

    // The port went away after the list was made.
    clickItem(dlg_->ComPortsBuretteRS232, "COM6");
    // Removed after listing, so the test opens a port whose path no longer exists.
    QVERIFY(absent.remove());
    QTest::mouseClick(dlg_->TestBuretteBtn, Qt::LeftButton);
    QCOMPARE(dlg_->TestBuretteLabel->text(), QString("Problème voie série Burette"));
    QVERIFY(dlg_->TestBuretteBtn->isEnabled());
    QCOMPARE(int(b.ComNumber), 6);

    // No port chosen: the burette is left alone.
    dlg_->ComPortsBuretteRS232->setItemIndex(-1);
    QTest::mouseClick(dlg_->TestBuretteBtn, Qt::LeftButton);
    QCOMPARE(dlg_->TestBuretteLabel->text(), QString("Pas de voie série sélectionnée"));
    QCOMPARE(int(b.ComNumber), 6);
    dlg_->reject();
    b.unbind();
    b.ComNumber = 1;
  }

  void dosingSettingsForChannelZerosDevice() {
    TburetteRS232& b = *catalogue_.Burette;
    Tappareil conductimetre;
    conductimetre.UniteGrandeur = "mS";
    show();
    QString unite = "?";
    // Registers what to do with the dosing dialog when it opens from configBuretteBtn: read a
    // unit, then close it with Cancel.
    answer_.dialog<TBuretteRS232Dlg>([&unite](TBuretteRS232Dlg* burette) {
      unite = burette->UniteLabel1->text();
      burette->reject();
    });
    QTest::mouseClick(dlg_->configBuretteBtn, Qt::LeftButton);
    // With no channel bound, the dosing dialog gets no unit.
    QCOMPARE(unite, QString());  // no channel: no unit

    // Channel 0 is given a device measuring in mS, so its unit reaches the dosing dialog.
    engine().setChannels(std::vector<Tappareil*>{&conductimetre});
    const double stable = b.ecartStable;
    answer_.dialog<TBuretteRS232Dlg>([&unite](TBuretteRS232Dlg* burette) {
      unite = burette->UniteLabel2->text();
      burette->reject();
    });
    QTest::mouseClick(dlg_->configBuretteBtn, Qt::LeftButton);
    QCOMPARE(unite, QString("mS"));
    // Cancel in the dosing dialog leaves the burette's settings unchanged.
    QCOMPARE(b.ecartStable, stable);  // Abandon
    QVERIFY(dlg_->isVisible());
    // Unbinds the local device before it goes out of scope.
    engine().setChannels(std::vector<Tappareil*>{});
  }

  void helpTopicsOfTheModeAndOfTheDosingSettings() {
    show();
    QTest::mouseClick(dlg_->HelpBtn, Qt::LeftButton);
    // The help topics come through the callback given in makeDialog: 4 for this dialog, then 13
    // from the dosing dialog's help button.
    QCOMPARE(aides_, std::vector<int>{4});
    QVERIFY(dlg_->isVisible());
    answer_.dialog<TBuretteRS232Dlg>([](TBuretteRS232Dlg* burette) {
      QTest::mouseClick(burette->HelpBtn, Qt::LeftButton);
      burette->reject();
    });
    QTest::mouseClick(dlg_->configBuretteBtn, Qt::LeftButton);
    QCOMPARE(aides_, (std::vector<int>{4, 13}));
  }

  void traceSwitchIsKeptInTheSettings() {
    show();
    // init removed RS232.conf, so the switch shows its default.
    QVERIFY(dlg_->TraceCB->isChecked());  // absent from the settings: on
    dlg_->TraceCB->setChecked(false);
    QTest::mouseClick(dlg_->CancelBtn, Qt::LeftButton);  // written whatever the result
    QVERIFY(!engine().trace());
    QVERIFY(settings_->flush());
    // Read back with a default of true, so false can only come from the file.
    QCOMPARE(QtSettingsStore(dir_.filePath("RS232.conf")).readBool("FichierTrace", "Actif", true), false);

    // A new run of the program starts from the stored switch.
    dlg_.reset();
    acquisition_.reset();
    settings_.reset();
    makeDialog();
    show();
    QVERIFY(!dlg_->TraceCB->isChecked());
    dlg_->TraceCB->setChecked(true);
    QTest::mouseClick(dlg_->OKBtn, Qt::LeftButton);
    QVERIFY(engine().trace());
    QVERIFY(reglages_.TraceActif);
    QVERIFY(settings_->flush());
    // Read back with a default of false this time, so true can only come from the file.
    QCOMPARE(QtSettingsStore(dir_.filePath("RS232.conf")).readBool("FichierTrace", "Actif", false), true);
  }

 private:
  AcquisitionEngine& engine() { return *acquisition_->engine; }
  SampleStore& store() { return acquisition_->store; }

  void makeDialog() {
    settings_ = std::make_unique<QtSettingsStore>(dir_.filePath("RS232.conf"));
    // The window settings come from the file, which init may have removed, so the defaults apply
    // then.
    reglages_ = WindowSettings::read(*settings_);
    acquisition_ = std::make_unique<WindowlessEngine>(
        std::map<int, Text>{{3, dir_.filePath("com3").toStdString()},
                            {5, dir_.filePath("com5").toStdString()},
                            {6, dir_.filePath("com6").toStdString()},
                            {7, dir_.filePath("com7").toStdString()}},
        dir_.filePath("RS232.txt").toStdString(), catalogue_.Burette.get());
    // Each test starts at Δt 1 s for 120 s; the minimum is set to 1 s in a second call that keeps
    // those values.
    engine().setTimeBase({1000, 120, engine().timeBase().DeltatMinMs});
    engine().setTimeBase({engine().timeBase().DeltatMs, engine().timeBase().DureeMesure, 1000});
    aides_.clear();
    // The dialog is built over this test's engine, store, ports and settings; help requests go
    // into aides_ instead of a help viewer.
    dlg_ = std::make_unique<TBalayageDlg>(ModeDialogServices{engine(), store(), acquisition_->ports, catalogue_, *settings_,
                                                             reglages_, shell_, [this](int topic) { aides_.push_back(topic); }});
  }

  void show() {
    // open() shows the dialog without waiting for it to close, so the test can drive it; waiting
    // for exposure makes the clicks land on a drawn window.
    dlg_->open();
    QVERIFY(QTest::qWaitForWindowExposed(dlg_.get()));
  }

  // Declared first so the folder outlives every member that uses its files; sim_, declared last,
  // is destroyed first and its destructor stops instrument-sim.
  QTemporaryDir dir_;
  QtShell shell_;
  DeviceCatalogue catalogue_;
  std::unique_ptr<ScopedFormatSettings> format_;
  std::unique_ptr<QtSettingsStore> settings_;
  WindowSettings reglages_;
  std::unique_ptr<WindowlessEngine> acquisition_;
  std::unique_ptr<TBalayageDlg> dlg_;
  std::vector<int> aides_;  // the help topics asked for
  // Answers the message boxes and nested dialogs the tests arm it for, and keeps the texts of the
  // messages it answered.
  BoxAnswerer answer_;
  SimulatedInstruments sim_;
};

QTEST_MAIN(TBalayageDlgTest)
#include "TBalayageDlgTest.moc"
