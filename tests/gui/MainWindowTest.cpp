// The main window driven as a teacher would, on Qt's offscreen platform, with
// instruments played by instrument-sim on pseudo-terminals: a time scan whose
// labels, grid and plot follow the points, keyboard entry with its questions
// and undo, reset, the multimeter view, a marker, the zoom changing the
// duration, the Ctrl+letter Greek letters and the close with unsaved data.
#include "WindowTestKit.h"
#include "BoxAnswerer.h"
#include "GridCells.h"
#include "acquisition/ChannelPanel.h"
#include "acquisition/MultimeterView.h"
#include "widgets/RadioGroup.h"
#include "acquisition/TCinetiqueMain.h"
#include "widgets/UpDown.h"
#include "dialogs/TBalayageDlg.h"
#include "widgets/PortChoice.h"
#include "dialogs/TBuretteRS232Dlg.h"
#include "dialogs/TCfgAppDlg.h"
#include "dialogs/TChoixConfigDlg.h"
#include "dialogs/TChoixAppDlg.h"
#include "instruments/BuiltinCatalogue.h"
#include "instruments/DeviceCatalogue.h"
#include "platform/FormatSettings.h"
#include "platform/MemIniFile.h"
#include "platform/QtSettingsStore.h"
#include "plot/CouleurVoie.h"
#include "plot/PlotBox.h"
#include "shell/GreekKeyFilter.h"
#include "shell/QtShell.h"

#include <QApplication>
#include <QClipboard>
#include <QMenu>
#include <QFile>
#include <QFileDialog>
#include <QFileInfo>
#include <QGroupBox>
#include <QInputDialog>
#include <QListWidget>
#include <QLabel>
#include <QLineEdit>
#include <QMessageBox>
#include <QComboBox>
#include <QProcess>
#include <QRadioButton>
#include <QPushButton>
#include <QSettings>
#include <QTableWidget>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>
#include <QScreen>
#include <QSpinBox>
#include <QToolButton>
#include <QToolTip>

#include <cmath>
#include <functional>
#include <memory>

using namespace acq;

namespace {

// Gathers every distinct colour in the image with the alpha byte masked off, so a colour can be
// compared to a CouleurVoie entry the same way the single-pixel check in
// timeScanShowsLabelsGridAndPlot does. It visits every pixel, which makes it useful for asking
// whether a colour appears anywhere, for example a channel whose values move.
QSet<QRgb> coloursOf(const QImage& image) {
  QSet<QRgb> colours;
  for (int y = 0; y < image.height(); ++y)
    for (int x = 0; x < image.width(); ++x) colours.insert(image.pixel(x, y) & 0xFFFFFFu);
  return colours;
}

}  // namespace

// QTest runs each private slot as a test function, with init() before it and cleanup() after it,
// so each one gets a new window. The catalogue, the simulator and the temporary folder live for
// the whole run, and the Tappareil objects in the catalogue are shared between tests.
class MainWindowTest : public QObject {
  Q_OBJECT

 private slots:
  // Runs once: the catalogue is loaded into the test's folder and the simulated instruments are
  // started on links inside that folder, which init() maps to COM1, COM2 and COM3.
  void initTestCase() {
    QVERIFY(dir_.isValid());
    QVERIFY(loadBuiltinCatalogue(catalogue_, shell_, dir_.path()));
    // The pH meter gives the constant 4.01 that the label and grid checks below wait for. The
    // burette's link is COM3, which titrationDrivesTheBurette assigns to the catalogue's burette.
    QVERIFY(sim_.start({"--device", "Jenway IC 7300 (A)", "--value", "ramp:0.5:0.01", "--link", dir_.filePath("com1"),
                        "--device", "Hanna pH 30x (pH)", "--value", "constant:4.01", "--link", dir_.filePath("com2"),
                        "--burette", "--fill-time", "0", "--link", dir_.filePath("com3")}));
    // Installed on the application rather than on one window, so the standalone QLineEdit in
    // ctrlLettersTypeGreek receives the Ctrl+letter translation too.
    app_.installEventFilter(&greek_);
  }

  // Stops the simulated instruments only after every test function has closed its window.
  void cleanupTestCase() {
    sim_.stop();
  }

  // Each test opens a new store on the same RS232.conf path, so whatever a window writes there at
  // close is what the next window starts from.
  void init() {
    settings_ = std::make_unique<QtSettingsStore>(dir_.filePath("RS232.conf"));
    // Port numbers 1 to 3 are mapped to the simulator's links. The help folder is empty, which is
    // why timeScanShowsLabelsGridAndPlot finds HelpBtn hidden.
    window_ = std::make_unique<TCinetiqueMain>(MainWindowServices{
        catalogue_, *settings_, shell_,
        {{1, dir_.filePath("com1").toStdString()},
         {2, dir_.filePath("com2").toStdString()},
         {3, dir_.filePath("com3").toStdString()}},
        ""});
    window_->show();
    QVERIFY(QTest::qWaitForWindowExposed(window_.get()));
  }

  void cleanup() {
    window_->engine().setDataSaved(true);  // nothing to ask at the end of a test
    // The window is destroyed before the settings store it was built on, so the store is still
    // alive while the window is torn down.
    window_.reset();
    settings_.reset();
  }

  // The ports are asked side by side: the period box's minimum is the
  // slowest port's delays plus the margin, and its tooltip names that port.
  void periodBoxNamesTheSlowestPort() {
    TCinetiqueMain& w = *window_;
    const std::vector<Tappareil*> voies = devices();
    // The delays belong to the shared catalogue entries. They are put back straight after
    // setAppareils, so the period box has to take its minimum during that call.
    const int avant0 = voies[0]->Delai, avant1 = voies[1]->Delai;
    // With 1500 ms and 2500 ms polled side by side, the slower port sets the pace: 2500 ms plus
    // the margin gives the 3 s minimum, and the tooltip names COM2.
    voies[0]->Delai = 1500;
    voies[1]->Delai = 2500;
    w.setAppareils(voies, maTemps);
    voies[0]->Delai = avant0;
    voies[1]->Delai = avant1;
    QCOMPARE(w.DeltatSE->minimum(), 3);  // one after the other: 5
    QCOMPARE(w.DeltatSE->toolTip(),
             QString("Période la plus courte : 3 s, le temps de réponse du port le plus lent (COM2 : 2500 ms) plus la marge"));
    // Only when ACQUILAB_TOOLTIP_SHOT is set: the tooltip is shown under the box, given 300 ms to
    // appear, and the whole screen is saved to that path.
    if (const QString shot = qEnvironmentVariable("ACQUILAB_TOOLTIP_SHOT"); !shot.isEmpty()) {
      QToolTip::showText(w.DeltatSE->mapToGlobal(QPoint(4, w.DeltatSE->height())), w.DeltatSE->toolTip(), w.DeltatSE);
      QTest::qWait(300);
      QVERIFY(w.screen()->grabWindow(0).save(shot));
    }
  }

  void timeScanShowsLabelsGridAndPlot() {
    TCinetiqueMain& w = *window_;
    // Before any device is chosen, nothing can be recorded. "Curvalis" is visible but disabled,
    // and the burette's button is hidden.
    QVERIFY(!w.button(MainCommand::EnregistreBtn)->isEnabled());
    QVERIFY(w.button(MainCommand::CurSaveBtn)->isVisible() && !w.button(MainCommand::CurSaveBtn)->isEnabled());
    QVERIFY2(!w.button(MainCommand::BuretteBtn)->isVisible(), "\"Dosage\" belongs to a titration");
    QVERIFY(!w.HelpBtn->isVisible());  // no help folder given
    w.engine().setTimeBase({1000, 120, w.engine().timeBase().DeltatMinMs});
    w.setAppareils(devices(), maTemps);
    QCOMPARE(w.engine().state(), eaAttente);
    // Two devices show the first two channel panels. The third panel stays hidden.
    QVERIFY(w.groupBoxs[0]->isVisible() && w.groupBoxs[1]->isVisible() && !w.groupBoxs[2]->isVisible());
    QCOMPARE(w.groupBoxs[0]->title(), QString("Jenway IC 7300 (A)"));
    // Column 0 of the grid is the abscissa, so the channels start at column 1. Each header is the
    // name, a line break, then the unit, which is empty here.
    QCOMPARE(gridHeader(w, 1), QString("A\n"));
    QCOMPARE(gridHeader(w, 2), QString("pH\n"));
    // Waits for the first reading from the simulator. The record button is enabled once the label
    // shows it.
    QTRY_COMPARE_WITH_TIMEOUT(w.groupBoxs[1]->labelWidget()->text(), QString("pH=4.01 "), 10000);
    QVERIFY(w.PanelTemps->isVisible());
    QVERIFY(w.button(MainCommand::EnregistreBtn)->isEnabled());

    // The click starts the run (eaEnCours) and enables Stop. The test waits up to 15 s for three
    // points.
    QTest::mouseClick(w.button(MainCommand::EnregistreBtn), Qt::LeftButton);
    QCOMPARE(w.engine().state(), eaEnCours);
    QVERIFY(w.button(MainCommand::StopBtn)->isEnabled());
    QTRY_VERIFY_WITH_TIMEOUT(w.store().NbrePoints >= 3, 15000);
    // Row 0 is at time 0, and column 2, the pH channel, shows the simulator's constant.
    QCOMPARE(gridCell(w, 0, 0), QString("0"));
    QCOMPARE(gridCell(w, 0, 2), QString("4.01"));
    QVERIFY(!gridCell(w, 2, 1).isEmpty());
    QVERIFY(w.groupBoxs[0]->labelWidget()->text().startsWith("A="));

    // The points are on the plot in their channels' colours, drawn as they came.
    const QImage image = w.Oscillo->image();
    // The pixel at point 1 of the pH channel, placed through the graph's own X scale and that
    // channel's Y scale, must carry channel 1's colour.
    const int x = w.graphe().scaleX.PosWindow(w.store().mondeX.valeur[1]);
    const int y = w.graphe().scaleY[1].PosWindow(4.01);
    QCOMPARE(image.pixel(x, y) & 0xFFFFFFu, CouleurVoie[1]);
    // Channel 0's values are not constant, so its position is not computed; the test only checks
    // that its colour is drawn somewhere.
    QVERIFY(coloursOf(image).contains(CouleurVoie[0]));

    // scripts/screenshot.sh keeps a picture of the window during the run.
    if (const QString shot = qEnvironmentVariable("ACQUILAB_SCREENSHOT"); !shot.isEmpty()) {
      QTRY_VERIFY_WITH_TIMEOUT(w.store().NbrePoints >= 12, 30000);
      QVERIFY(w.grab().save(shot));
    }
    // Stop ends the run (eaTerminee) and enables the reset button. The last row of the grid is
    // filled.
    QTest::mouseClick(w.button(MainCommand::StopBtn), Qt::LeftButton);
    QCOMPARE(w.engine().state(), eaTerminee);
    QVERIFY(w.button(MainCommand::ResetBtn)->isEnabled());
    const int rows = w.store().NbrePoints;
    QVERIFY(!gridCell(w, rows - 1, 0).isEmpty());

    // "RàZ" asks before deleting three points or more.
    answer_.no();
    // At least three points exist at this stage, so the reset asks first. The answer No leaves the
    // count unchanged.
    QTest::mouseClick(w.button(MainCommand::ResetBtn), Qt::LeftButton);
    QCOMPARE(w.store().NbrePoints, rows);
    answer_.yes();
    // Yes empties the store and the grid and puts the state back to eaAttente.
    QTest::mouseClick(w.button(MainCommand::ResetBtn), Qt::LeftButton);
    QCOMPARE(answer_.texts.last(), QString("Suppression de toutes les données"));
    QCOMPARE(w.store().NbrePoints, 0);
    QVERIFY(gridCell(w, 0, 0).isEmpty());
    QCOMPARE(w.engine().state(), eaAttente);
  }

  void keyboardEntryAsksOutsideTheRangeAndUndoes() {
    TCinetiqueMain& w = *window_;
    // Only the pH meter, in keyboard mode. The range 0..10 makes 12 out of range.
    w.setAppareils({devices()[1]}, maClavier);
    w.store().mondeX.SetMinMax(0, 10);
    QCOMPARE(w.engine().state(), eaClavier);
    QVERIFY(w.ClavierGB->isVisible());
    QTRY_VERIFY(!w.PanelTemps->isVisible());
    QTRY_COMPARE_WITH_TIMEOUT(w.groupBoxs[0]->labelWidget()->text(), QString("pH=4.01 "), 10000);

    QTest::keyClicks(w.ClavierEdit, "x1/2");  // letters and '/' are dropped
    QCOMPARE(w.ClavierEdit->text(), QString("12"));
    // No rejects the value but leaves it in the field, so it can be corrected.
    answer_.no();
    QTest::keyClick(w.ClavierEdit, Qt::Key_Return);
    QCOMPARE(answer_.texts.last(), QString("12 > maxi=10\r\nVous confirmez ?"));
    QCOMPARE(w.store().NbrePoints, 0);
    QCOMPARE(w.ClavierEdit->text(), QString("12"));

    // Yes records the point and widens the range: after 12 is entered against a maxi of 10, maxi
    // becomes 13.0. The field is cleared for the next value.
    answer_.yes();
    QTest::keyClick(w.ClavierEdit, Qt::Key_Return);
    QCOMPARE(w.store().NbrePoints, 1);
    QCOMPARE(w.store().mondeX.maxi, 13.0);
    QCOMPARE(w.ClavierEdit->text(), QString());
    QCOMPARE(gridCell(w, 0, 0), QString("12"));
    QCOMPARE(gridCell(w, 0, 1), QString("4.01"));

    // The comma is read as a decimal separator, so "2,5" is stored as 2.5. The Valider button
    // records the value just as Return does.
    QTest::keyClicks(w.ClavierEdit, "2,5");
    QTest::mouseClick(w.ValideClavierBtn, Qt::LeftButton);
    QCOMPARE(w.store().NbrePoints, 2);
    QCOMPARE(w.store().mondeX.valeur[1], 2.5);
    QVERIFY(w.button(MainCommand::UndoBtn)->isEnabled());

    // "1e" is not a number. The keypad Enter key also validates, shows "Nombre mal écrit" and
    // records nothing.
    QTest::keyClicks(w.ClavierEdit, "1e");
    answer_.ok();
    QTest::keyClick(w.ClavierEdit, Qt::Key_Enter);
    QCOMPARE(answer_.texts.last(), QString("Nombre mal écrit"));
    QCOMPARE(w.store().NbrePoints, 2);

    // Undo removes the last point, 2.5, and empties its row. The data still count as unsaved.
    QTest::mouseClick(w.button(MainCommand::UndoBtn), Qt::LeftButton);
    QCOMPARE(w.store().NbrePoints, 1);
    QVERIFY(gridCell(w, 1, 0).isEmpty());
    QVERIFY(!w.engine().dataSaved());
  }

  void dataGoToAFileAPageAndTheClipboard() {
    TCinetiqueMain& w = *window_;
    w.setAppareils({devices()[1]}, maClavier);
    w.store().mondeX.SetMinMax(0, 10);
    QTRY_COMPARE_WITH_TIMEOUT(w.groupBoxs[0]->labelWidget()->text(), QString("pH=4.01 "), 10000);
    // Three points at abscissae 1, 2 and 3, each reading 4.01.
    for (const char* v : {"1", "2", "3"}) {
      QTest::keyClicks(w.ClavierEdit, v);
      QTest::keyClick(w.ClavierEdit, Qt::Key_Return);
    }
    QCOMPARE(w.store().NbrePoints, 3);
    w.FilePopupMenu->popup(QPoint(0, 0));  // the menu's rules apply as it drops down
    QVERIFY(w.FileSaveItem->isEnabled());
    // The page command stays disabled until the data have been saved to a file once. PagePermise
    // is true after that save.
    QVERIFY(!w.FilePageItem->isEnabled());
    w.FilePopupMenu->hide();

    // A name typed without extension gets the default one and the .cw3 form.
    const QString base = dir_.filePath("essai");
    // The next dialog is the file dialog. A name without extension is typed into its field, and
    // the file is expected as essai.CW3 with an upper-case extension.
    answer_.next([base](QWidget* box) {
      auto* d = qobject_cast<QFileDialog*>(box);
      QVERIFY(d != nullptr);
      QCOMPARE(d->windowTitle(), QString("Sauvegarde données"));
      // The name typed in the dialog's own field, as a user does (selectFile
      // would wait for the folder to be listed).
      auto* name = d->findChild<QLineEdit*>("fileNameEdit");
      QVERIFY(name != nullptr);
      name->setText(base);
      static_cast<QDialog*>(d)->accept();
    });
    w.FileSaveItem->trigger();
    QFile saved(base + ".CW3");
    QVERIFY(saved.open(QIODevice::ReadOnly));
    const QByteArray cw3 = saved.readAll();
    saved.close();
    QVERIFY(cw3.startsWith("QUIMBREL CURVALIS WINDOWS 1.0\r\n"));
    // The block header gives the point count, 3, followed by one "abscissa value" line per point
    // with CRLF line ends.
    QVERIFY(cw3.contains("&3 VALEUR VAR\r\n1 4.01\r\n2 4.01\r\n3 4.01\r\n"));
    QVERIFY(w.engine().dataSaved());
    QVERIFY(w.PagePermise);

    // A fourth point marks the data unsaved again. The page command is now enabled, and the same
    // file then holds a block of four points.
    QTest::keyClicks(w.ClavierEdit, "4");
    QTest::keyClick(w.ClavierEdit, Qt::Key_Return);
    QVERIFY(!w.engine().dataSaved());
    w.FilePopupMenu->popup(QPoint(0, 0));
    QVERIFY(w.FilePageItem->isEnabled());
    w.FilePopupMenu->hide();
    w.FilePageItem->trigger();
    QVERIFY(saved.open(QIODevice::ReadOnly));
    QVERIFY(saved.readAll().contains("&4 VALEUR VAR\r\n"));
    saved.close();

    // The clipboard is cleared first so the check can only succeed through the copy button.
    QApplication::clipboard()->clear();
    w.button(MainCommand::CopyBtn)->click();
    QVERIFY(QApplication::clipboard()->text().contains("4.01"));

    // A file that cannot be written is said, and the data stay unsaved.
    w.engine().setDataSaved(false);
    answer_.ok();
    QVERIFY(!w.enregistreFichier(dir_.filePath("absent/essai.txt").toStdString()));
    QCOMPARE(answer_.texts.last(), "Erreur d'écriture de " + dir_.filePath("absent/essai.txt") + " (fichier ou dossier inexistant)");
    QVERIFY(!w.engine().dataSaved());
  }

  // A run longer than a .cw3 page has carried: the box says so and offers the
  // spreadsheet forms; the form taken is written whole, under its extension.
  void aLongRunOffersTheFormsThatCarryEveryPoint() {
    TCinetiqueMain& w = *window_;
    w.setAppareils({devices()[1]}, maTemps);
    SampleStore& s = w.store();
    // Abscissae 0.5·k and values 4 + k/1000. The last point, k = 2999, is 1499.5 and 6.999, the
    // line checked for in the .txt file.
    constexpr int kPoints = 3000;
    for (int k = 0; k < kPoints; ++k) {
      s.setAbscissa(static_cast<std::size_t>(k), 0.5 * k);
      const double v[] = {4 + k / 1000.0};
      QVERIFY(s.writePoint(v));
      s.commitPoint();
    }
    // Sets up the next message box to be answered by clicking the button with this exact caption.
    const auto clique = [this](const QString& caption) {
      answer_.next([caption](QWidget* box) {
        for (QAbstractButton* b : static_cast<QMessageBox*>(box)->buttons())
          if (b->text() == caption) b->click();
      });
    };
    const QString cw3 = dir_.filePath("long.cw3");
    // Cancel in the box that warns about the point count writes nothing, in either form, and the
    // call returns false.
    answer_.next([](QWidget* box) { static_cast<QMessageBox*>(box)->button(QMessageBox::Cancel)->click(); });
    QVERIFY(!w.enregistreFichier(cw3.toStdString()));
    QVERIFY(answer_.texts.last().contains("3000 points"));
    QVERIFY(!QFileInfo::exists(cw3) && !QFileInfo::exists(dir_.filePath("long.txt")));

    // Choosing the spreadsheet form writes long.txt instead of the requested long.cw3: the
    // extension is replaced and no .cw3 file appears.
    clique("Tableur ASCII (.txt)");
    QVERIFY(w.enregistreFichier(cw3.toStdString()));
    QFile txt(dir_.filePath("long.txt"));
    QVERIFY(txt.open(QIODevice::ReadOnly));
    const QList<QByteArray> lignes = txt.readAll().split('\n');
    // Splitting on '\n' gives 2 header lines, 3000 points and one empty piece after the final line
    // end, 3003 in all. Each line keeps the '\r' of its CRLF.
    QCOMPARE(lignes.size(), 2 + kPoints + 1);  // names, units, the points, after the last line end
    QCOMPARE(lignes[2 + kPoints - 1], QByteArray("1499.5\t6.999\r"));
    QVERIFY(!QFileInfo::exists(cw3));

    // Choosing to keep the .cw3 form writes all 3000 points into the one block.
    clique("Curvalis (.cw3) quand même");
    QVERIFY(w.enregistreFichier(cw3.toStdString()));
    QFile fichier(cw3);
    QVERIFY(fichier.open(QIODevice::ReadOnly));
    QVERIFY(fichier.readAll().contains("&3000 VALEUR VAR"));
  }

  void devicesAndModeChosenThroughTheDialogs() {
    TCinetiqueMain& w = *window_;
    // A new window has no channel, so its state is eaNone.
    QCOMPARE(w.engine().state(), eaNone);
    // Two instruments of different kinds on two ports.
    answer_.next([](QWidget* box) {
      auto* d = qobject_cast<TChoixAppDlg*>(box);
      QVERIFY(d != nullptr);
      // Picks the kind's radio button, selects the device in the combo and adds it, then chooses
      // its port in the port group of tab `tab`, one tab per added device.
      const auto add = [d](const QString& kind, const QString& name, int tab, const QString& port) {
        radio(d->GrandeurCombo, kind)->click();
        const int item = d->ListeAppareilCombo->findText(name);
        QVERIFY(item >= 0);
        d->ListeAppareilCombo->setCurrentIndex(item);
        d->AddBtn->click();
        radio(d->Coms[tab], port)->click();
      };
      // Added first, the pH meter becomes channel 0 on COM2. The spectrophotometer becomes channel
      // 1 on COM1.
      add("pH", "Hanna pH 30x (pH)", 0, "COM2");
      add("absorbance", "Jenway IC 7300 (A)", 1, "COM1");
      d->OKBtn->click();
    });
    w.AddAppareilBtn->click();
    QCOMPARE(w.engine().NbreVoies(), 2);
    QCOMPARE(w.engine().device(0)->NomAppareil, Text("Hanna pH 30x (pH)"));
    QCOMPARE(w.engine().device(1)->NomAppareil, Text("Jenway IC 7300 (A)"));
    QCOMPARE(w.engine().state(), eaAttente);
    QTRY_COMPARE_WITH_TIMEOUT(w.groupBoxs[0]->labelWidget()->text(), QString("pH=4.01 "), 10000);
    QTRY_VERIFY_WITH_TIMEOUT(w.groupBoxs[1]->labelWidget()->text().startsWith("A="), 10000);

    // The selection reopened shows the two; a removal then Cancel changes no channel.
    answer_.next([](QWidget* box) {
      auto* d = qobject_cast<TChoixAppDlg*>(box);
      QVERIFY(d != nullptr);
      QCOMPARE(d->selection().count(), 2);
      d->DelBtns[0]->click();
      QCOMPARE(d->selection().count(), 1);
      d->CancelBtn->click();
    });
    w.AddAppareilBtn->click();
    QCOMPARE(w.engine().NbreVoies(), 2);
    QCOMPARE(w.engine().device(0)->NomAppareil, Text("Hanna pH 30x (pH)"));
    QCOMPARE(w.engine().state(), eaAttente);

    // Cancel leaves the polling as it was.
    answer_.next([](QWidget* box) {
      auto* d = qobject_cast<TBalayageDlg*>(box);
      QVERIFY(d != nullptr);
      radio(d->ModeAcqRG, "Entrée clavier")->click();
      d->CancelBtn->click();
    });
    w.ModeAcqBtn->click();
    QCOMPARE(w.engine().mode().ModeAcq, maTemps);
    QCOMPARE(w.engine().state(), eaAttente);
    QVERIFY(w.engine().pollingTimer().enabled());
    QCOMPARE(w.engine().NbreVoies(), 2);

    // OK in the space-bar mode rebuilds the acquisition; three presses, three points.
    answer_.next([](QWidget* box) {
      auto* d = qobject_cast<TBalayageDlg*>(box);
      QVERIFY(d != nullptr);
      radio(d->ModeAcqRG, "Frappe de la barre d'espace")->click();
      d->OKBtn->click();
    });
    w.ModeAcqBtn->click();
    QCOMPARE(w.engine().mode().ModeAcq, maIncrement);
    QCOMPARE(w.engine().state(), eaIncrement);
    QTRY_COMPARE_WITH_TIMEOUT(w.groupBoxs[0]->labelWidget()->text(), QString("pH=4.01 "), 10000);
    // Before each press the test waits for channel 1 to hold a reading rather than NaN. Three
    // presses give abscissae 0, 1 and 2.
    for (int k = 0; k < 3; ++k) {
      QTRY_VERIFY_WITH_TIMEOUT(!std::isnan(w.engine().channel(1).ValeurCourante), 10000);
      QTest::keyClick(&w, Qt::Key_Space);
    }
    QCOMPARE(w.store().NbrePoints, 3);
    QCOMPARE(gridCell(w, 2, 0), QString("2"));
    QCOMPARE(gridCell(w, 2, 1), QString("4.01"));

    // With points not saved, the mode command asks first; No keeps everything.
    answer_.no();
    w.ModeAcqBtn->click();
    QCOMPARE(answer_.texts.last(), QString("Suppression des données"));
    QCOMPARE(w.store().NbrePoints, 3);

    // Yes is queued before the mode dialog opens. The dialog sets keyboard entry with V in mL over
    // -0,5..20,5, and the comma entries are read as -0.5 and 20.5.
    answer_.yes();
    answer_.next([](QWidget* box) {
      auto* d = qobject_cast<TBalayageDlg*>(box);
      QVERIFY(d != nullptr);
      radio(d->ModeAcqRG, "Entrée clavier")->click();
      d->EditNom->setText("V");
      d->EditUnite->setText("mL");
      d->EditMin->setText("-0,5");
      d->EditMax->setText("20,5");
      d->OKBtn->click();
    });
    w.ModeAcqBtn->click();
    QCOMPARE(w.engine().mode().ModeAcq, maClavier);
    QCOMPARE(w.engine().state(), eaClavier);
    QCOMPARE(w.store().NbrePoints, 0);
    QTRY_VERIFY(w.ClavierGB->isVisible());
    QCOMPARE(w.store().mondeX.Nom, Text("V"));
    QCOMPARE(w.store().mondeX.mini, -0.5);
    QCOMPARE(w.store().mondeX.maxi, 20.5);
  }

  void channelPanelOpensItsSettings() {
    TCinetiqueMain& w = *window_;
    // The maximum is kept so it can be restored at the end, since the entry is shared through the
    // catalogue.
    const double maxi = devices()[1]->ValMaxi;  // the catalogue's, shared with the other tests
    w.setAppareils({devices()[1]}, maIncrement);
    QTRY_COMPARE_WITH_TIMEOUT(w.groupBoxs[0]->labelWidget()->text(), QString("pH=4.01 "), 10000);
    // In the space-bar mode, each click on the record button takes one point.
    for (int k = 0; k < 3; ++k) w.button(MainCommand::EnregistreBtn)->click();
    QCOMPARE(w.store().NbrePoints, 3);

    // A display change keeps the points and the run.
    answer_.next([](QWidget* box) {
      auto* d = qobject_cast<TCfgAppDlg*>(box);
      QVERIFY(d != nullptr);
      QCOMPARE(d->voieApp, 0);
      QVERIFY(d->verif);
      d->EditMax->setText("12");
      d->OKBtn->click();
    });
    // A click in the panel's title area opens the settings dialog for channel 0. Changing only the
    // maximum keeps the points, the state and the polling.
    QTest::mouseClick(w.groupBoxs[0], Qt::LeftButton, {}, QPoint(150, 8));
    QCOMPARE(w.store().NbrePoints, 3);
    QCOMPARE(w.store().mondeY[0].maxi, 12.0);
    QCOMPARE(w.engine().state(), eaIncrement);
    QVERIFY(w.engine().pollingTimer().enabled());

    // Another port asks before losing the points; Yes rebuilds the channels.
    answer_.next([this](QWidget* box) {
      auto* d = qobject_cast<TCfgAppDlg*>(box);
      QVERIFY(d != nullptr);
      radio(d->Comports, "COM1")->click();
      answer_.yes();
      d->OKBtn->click();
    });
    QTest::mouseClick(w.groupBoxs[0]->labelWidget(), Qt::LeftButton);
    QCOMPARE(answer_.texts.last(), QString("Pertes des données courantes ?"));
    // After the port change the channel is on COM1 and the store is empty.
    QCOMPARE(int(w.engine().device(0)->ComNumber), 1);
    QCOMPARE(w.store().NbrePoints, 0);
    // devices() puts the shared pH meter back on COM2, and the saved maximum is restored, for the
    // tests that follow.
    devices();  // the pH meter back on COM2 for the next tests
    devices()[1]->ValMaxi = maxi;
  }

  void deviceFileManagerFromTheFileMenu() {
    TCinetiqueMain& w = *window_;
    w.setAppareils({devices()[1]}, maIncrement);
    QTRY_COMPARE_WITH_TIMEOUT(w.groupBoxs[0]->labelWidget()->text(), QString("pH=4.01 "), 10000);
    w.button(MainCommand::EnregistreBtn)->click();
    QCOMPARE(w.store().NbrePoints, 1);
    QVERIFY(w.FichierAppareilsItem->isVisible());
    // The size before the command is kept so that texts.value(avant) is the first message the
    // command raises.
    const qsizetype avant = answer_.texts.size();
    answer_.yes();  // the point is not saved: lost only with the user's word
    answer_.next([](QWidget* box) {
      auto* d = qobject_cast<TChoixConfigDlg*>(box);
      QVERIFY(d != nullptr);
      QVERIFY(d->ListBoxAppareil->count() > 10);  // the built-in catalogue
      d->ExitBtn->click();
    });
    w.FichierAppareilsItem->trigger();
    QCOMPARE(answer_.texts.value(avant), QString("Suppression des données"));
    QCOMPARE(w.store().NbrePoints, 0);  // the acquisition starts again
    QCOMPARE(w.engine().state(), eaIncrement);
    QCOMPARE(w.engine().NbreVoies(), 1);
  }

  void multimeterGivesTheWindowToTheChannels() {
    TCinetiqueMain& w = *window_;
    // One button shows the multimeter view and a second click hides it again.
    QToolButton* multi = w.button(MainCommand::PleinEcranBtn);
    w.setAppareils({devices()[1]}, maTemps);
    QVERIFY(multi->isEnabled());
    multi->click();
    QTRY_VERIFY(!w.Oscillo->isVisible());
    QVERIFY(!w.PanelGrid->isVisible() && !w.PanelDuree->isVisible() && !w.XUpDown->isVisible());
    // One channel: its tile takes the whole place, its value half its height
    // at most.
    auto* vue = w.findChild<MultimeterView*>("Multimetre");
    QVERIFY(vue != nullptr && vue->isVisible());
    // With a single channel, the multimeter view takes over three quarters of the window's width
    // and its tile fills the height. The value is at least a quarter of the view's height and at
    // most three quarters of the tile's height.
    QTRY_VERIFY(vue->width() > w.width() * 3 / 4);
    QVERIFY2(vue->tileRect(0).height() > vue->height() * 3 / 4, "one channel takes the whole height");
    QVERIFY(vue->valuePixelSize(0) > vue->height() / 4);
    QVERIFY(vue->valuePixelSize(0) <= vue->tileRect(0).height() * 3 / 4);

    multi->click();
    QTRY_VERIFY(w.Oscillo->isVisible());
    // Back to the plot, the channel panel and the channel column return to 60 and 210 pixels.
    QCOMPARE(w.groupBoxs[0]->height(), 60);
    QCOMPARE(w.PanelVoies->width(), 210);
  }

  void markerAndZoom() {
    TCinetiqueMain& w = *window_;
    w.setAppareils({devices()[1]}, maTemps);
    QTRY_COMPARE_WITH_TIMEOUT(w.groupBoxs[0]->labelWidget()->text(), QString("pH=4.01 "), 10000);
    QCOMPARE(w.engine().timeBase().DureeMesure, 120);
    // One step down on the X control halves the duration from 120 to 60, and the X axis maximum
    // follows it.
    w.XUpDown->step(false);
    QCOMPARE(w.engine().timeBase().DureeMesure, 60);
    QCOMPARE(w.store().mondeX.maxi, 60.0);
    w.YUpDown->step(true);
    QCOMPARE(w.store().mondeY[0].maxi, 28.0);

    // The marker command stays disabled until a run starts. Recording here starts the time run.
    QVERIFY(!w.button(MainCommand::RepereBtn)->isEnabled());
    w.button(MainCommand::EnregistreBtn)->click();
    QVERIFY(w.button(MainCommand::RepereBtn)->isEnabled());
    answer_.input("ajout de soude");
    w.button(MainCommand::RepereBtn)->click();
    // The texts list records the input dialog as its title and its label separated by '|'.
    QCOMPARE(answer_.texts.last(), QString("Création d'un repère|Signification"));
    QCOMPARE(w.graphe().ListeRepere.size(), std::size_t{1});
    QCOMPARE(QString::fromStdString(w.graphe().ListeRepere[0].Text), QString("ajout de soude"));
    // Stops the run that was started for the marker.
    w.engine().stop();
  }

  void portGroupListsTheMappedPorts() {
    TCinetiqueMain& w = *window_;
    RadioGroup rg;
    PortChoice choix(w.ports());
    // Filling for COM2 lists the mapped ports and selects COM2. numero() turns an index back into
    // a port number.
    choix.fill(rg, 2);
    QCOMPARE(rg.title(), QString("Voie série"));
    QVERIFY(rg.count() >= 2);
    QCOMPARE(rg.item(0), QString("COM1"));
    QCOMPARE(rg.item(rg.itemIndex()), QString("COM2"));
    QCOMPARE(choix.numero(rg.itemIndex()), 2);
    // Index -1, meaning no selection, falls back to port 1. A port that is not mapped, 77, selects
    // index 0, which is COM1.
    QCOMPARE(choix.numero(-1), 1);
    choix.fill(rg, 77);
    QCOMPARE(rg.itemIndex(), 0);
    QCOMPARE(choix.numero(0), 1);
  }

  void ctrlLettersTypeGreek() {
    QLineEdit edit;
    edit.show();
    QVERIFY(QTest::qWaitForWindowExposed(&edit));
    // Through the application-wide filter, Ctrl+M types μ and Ctrl+Shift+W types Ω.
    QTest::keyClick(&edit, Qt::Key_M, Qt::ControlModifier);
    QTest::keyClick(&edit, Qt::Key_W, Qt::ControlModifier | Qt::ShiftModifier);
    QTest::keyClick(&edit, Qt::Key_C, Qt::ControlModifier);  // nothing selected: chi
    QCOMPARE(edit.text(), QString("μΩχ"));
    edit.selectAll();
    QTest::keyClick(&edit, Qt::Key_C, Qt::ControlModifier);  // a selection: copied
    QCOMPARE(edit.text(), QString("μΩχ"));
  }

  void closingWithUnsavedDataAsksAndSavesTheSettings() {
    TCinetiqueMain& w = *window_;
    w.setAppareils(devices(), maClavier);
    w.engine().setDataSaved(false);
    // Returns a handler that clicks the box button captioned `bouton`, for use with
    // answer_.next().
    const auto clique = [](const QString& bouton) {
      return [bouton](QWidget* box) {
        for (QAbstractButton* b : static_cast<QMessageBox*>(box)->buttons())
          if (b->text() == bouton) b->click();
      };
    };
    // "Annuler" refuses the close: the window stays visible and the acquisition keeps polling.
    answer_.next(clique("Annuler"));
    QVERIFY(!w.close());
    QVERIFY(w.isVisible());
    QCOMPARE(answer_.texts.last(), QString("Données non sauvées, quitter ?"));
    QVERIFY2(w.engine().pollingTimer().enabled(), "the acquisition goes on");

    // Quitting without saving closes the window and writes the recent devices to RS232.conf in
    // channel order, along with the trace-file index.
    answer_.next(clique("Quitter sans enregistrer"));
    QVERIFY(w.close());
    QSettings stored(dir_.filePath("RS232.conf"), QSettings::IniFormat);
    QCOMPARE(stored.value("AppareilRecent/Nombre").toString(), QString("2"));
    QCOMPARE(stored.value("AppareilRecent/N0").toString(), QString("Hanna pH 30x (pH)"));
    QCOMPARE(stored.value("AppareilRecent/N1").toString(), QString("Jenway IC 7300 (A)"));
    QCOMPARE(stored.value("FichierTrace/Index").toString(), QString::number(w.reglages().indexFichierTrace));
    // Once closed, the channels no longer hold a serial port, and COM1 is no longer open.
    QVERIFY(!w.engine().channel(0).VoieSerie);  // the channels gave their ports back
    QVERIFY(!w.engine().ports().isOpen(devices()[0]->ComNumber));
  }

  // The burette on COM3, the pH meter on COM2: the burette is set up, filled,
  // and each stable reading is a point at the volume delivered.
  void titrationDrivesTheBurette() {
    TCinetiqueMain& w = *window_;
    // The catalogue's burette is put on COM3, the simulated burette's link.
    TburetteRS232& b = *w.catalogue().Burette;
    b.ComNumber = 3;
    w.setAppareils({devices()[1]}, maBuretteRS232);
    QCOMPARE(w.engine().mode().ModeAcq, maBuretteRS232);
    QCOMPARE(w.engine().state(), eaAttente);
    QVERIFY(b.identification.find('T') != Text::npos);
    QVERIFY(w.button(MainCommand::BuretteBtn)->isVisible());
    QTRY_VERIFY(!w.PanelTemps->isVisible());
    // In titration mode the abscissa is the delivered volume, V in mL, and the time panel is
    // hidden.
    QCOMPARE(gridHeader(w, 0), QString("V\nmL"));
    QTRY_COMPARE_WITH_TIMEOUT(w.groupBoxs[0]->labelWidget()->text(), QString("pH=4.01 "), 10000);

    QTest::mouseClick(w.button(MainCommand::EnregistreBtn), Qt::LeftButton);
    QCOMPARE(w.engine().state(), eaEnCours);
    // The first two points are at 0 and 0.01 mL. The duration panel shows the volume instead of a
    // time.
    QTRY_VERIFY_WITH_TIMEOUT(w.store().NbrePoints >= 2, 20000);
    QCOMPARE(w.store().mondeX.valeur[0], 0.0);
    QCOMPARE(w.store().mondeX.valeur[1], 0.01);
    QCOMPARE(gridCell(w, 1, 0), QString("0.01"));
    QVERIFY(w.PanelDuree->text().startsWith("V="));

    // "Dosage" edits the burette's settings for channel 0's quantity.
    QString unite = "?";
    // The burette dialog is closed with reject() after its unit label has been read. The run must
    // still be going on afterwards.
    answer_.dialog<TBuretteRS232Dlg>([&unite](TBuretteRS232Dlg* d) {
      unite = d->UniteLabel1->text();
      d->reject();
    });
    QTest::mouseClick(w.button(MainCommand::BuretteBtn), Qt::LeftButton);
    QCOMPARE(unite, QString(""));  // a pH has no unit
    QCOMPARE(w.engine().state(), eaEnCours);

    QTest::mouseClick(w.button(MainCommand::StopBtn), Qt::LeftButton);
    // Leaving titration mode hides the burette's button again.
    w.setAppareils(devices(), maTemps);
    QTRY_VERIFY(!w.button(MainCommand::BuretteBtn)->isVisible());
  }

 private:
  // The spectrophotometer on COM1, the pH meter on COM2, as simulated.
  std::vector<Tappareil*> devices() {
    Tappareil* a = catalogue_.TrouveAppareil("Jenway IC 7300 (A)");
    Tappareil* pH = catalogue_.TrouveAppareil("Hanna pH 30x (pH)");
    a->ComNumber = 1;
    pH->ComNumber = 2;
    return {a, pH};
  }

  // Binds to the QApplication that QTEST_MAIN creates before this object, so it is valid from
  // construction.
  QApplication& app_ = *qApp;
  ScopedFormatSettings format_{'.'};
  QTemporaryDir dir_;
  QtShell shell_;
  DeviceCatalogue catalogue_;
  SimulatedInstruments sim_;
  GreekKeyFilter greek_;
  // Declared after settings_ and catalogue_, so a window still alive when the test object is
  // destroyed goes before them.
  std::unique_ptr<QtSettingsStore> settings_;
  std::unique_ptr<TCinetiqueMain> window_;
  BoxAnswerer answer_;
};

// Creates the application, runs the slots in declaration order and returns the number of failures.
QTEST_MAIN(MainWindowTest)
#include "MainWindowTest.moc"
