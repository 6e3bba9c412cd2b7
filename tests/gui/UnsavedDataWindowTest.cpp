// Points a teacher has not saved yet, in the main window: every way of
// starting again asks before it empties them, closing offers to save them,
// the saved file takes the type chosen in the dialog, an abscissa far out of
// range is not taken by a mere Enter, and "Ajuster" brings the axes back to
// the points.
#include "MainWindowBench.h"
#include "BoxAnswerer.h"
#include "acquisition/ChannelPanel.h"
#include "dialogs/TBalayageDlg.h"
#include "dialogs/TChoixConfigDlg.h"
#include "plot/PlotBox.h"

#include <QComboBox>
#include <QFile>
#include <QFileDialog>
#include <QGroupBox>
#include <QLineEdit>
#include <QMenu>
#include <QPushButton>
#include <QToolButton>

#include <functional>

using namespace acq;

namespace {

// Types `name` in the save dialog's name field and chooses the type `filter`
// in its list, as a user does, then saves.
void saveAs(QWidget* box, const QString& name, int filter) {
  auto* d = qobject_cast<QFileDialog*>(box);
  QVERIFY(d != nullptr);
  auto* types = d->findChild<QComboBox*>("fileTypeCombo");
  QVERIFY(types != nullptr);
  QCOMPARE(types->currentIndex(), 0);
  for (int k = 0; k < filter; ++k) QTest::keyClick(types, Qt::Key_Down);
  QCOMPARE(d->selectedNameFilter(), types->itemText(filter));
  auto* field = d->findChild<QLineEdit*>("fileNameEdit");
  QVERIFY(field != nullptr);
  field->setText(name);
  static_cast<QDialog*>(d)->accept();
}

}  // namespace

class UnsavedDataWindowTest : public QObject {
  Q_OBJECT

 private slots:
  void initTestCase() { QVERIFY(bench_.start()); }
  void cleanupTestCase() { bench_.stop(); }
  void init() { bench_.make(); }
  void cleanup() { bench_.reset(); }

  void startingAgainAsksFirst_data() {
    QTest::addColumn<QString>("chemin");
    QTest::newRow("Fichier > Gestion appareils") << "gestion";
    QTest::newRow("click on the keyboard group") << "clavier";
    QTest::newRow("a new acquisition asked by Curvalis") << "curvalis";
  }

  // Unsaved points: the question comes before anything else; No keeps the
  // points and opens nothing, Yes goes on and the points go.
  void startingAgainAsksFirst() {
    QFETCH(QString, chemin);
    TCinetiqueMain& w = *bench_.window;
    QVERIFY(bench_.troisPointsClavier());
    const std::function<void()> geste = [&] {
      if (chemin == "gestion") w.FichierAppareilsItem->trigger();
      if (chemin == "clavier") QTest::mouseClick(w.ClavierGB, Qt::LeftButton, {}, QPoint(20, 8));
      if (chemin == "curvalis") w.postDemandeDonnees();  // queued, as the link's orders are
    };
    QStringList ouverts;  // what showed: the question's text or the dialog's class
    const auto repond = [&ouverts](QMessageBox::StandardButton choix) {
      return [&ouverts, choix](QWidget* box) {
        if (auto* m = qobject_cast<QMessageBox*>(box)) {
          ouverts << m->text();
          m->button(choix)->click();
        } else {
          ouverts << box->metaObject()->className();
          box->close();
        }
      };
    };
    answer_.next(repond(QMessageBox::No));
    geste();
    QTRY_COMPARE(ouverts, QStringList{"Suppression des données"});
    QCOMPARE(w.store().NbrePoints, 3);
    QVERIFY(!w.engine().dataSaved());
    QVERIFY(w.engine().pollingTimer().enabled());

    ouverts.clear();
    answer_.next(repond(QMessageBox::Yes));
    if (chemin != "curvalis") {  // the dialog that follows: OK
      answer_.next([](QWidget* box) {
        if (auto* d = qobject_cast<TBalayageDlg*>(box))
          d->OKBtn->click();
        else
          box->close();
      });
    }
    geste();
    QTRY_COMPARE(w.store().NbrePoints, 0);
    QCOMPARE(ouverts.value(0), QString("Suppression des données"));
  }

  // Closing with unsaved points: "Enregistrer", "Quitter sans enregistrer"
  // or "Annuler". Cancelled, the window stays and goes on acquiring.
  void closingOffersToSave() {
    TCinetiqueMain& w = *bench_.window;
    QVERIFY(bench_.troisPointsClavier());
    QStringList boutons;
    answer_.next([&boutons](QWidget* box) {
      auto* m = qobject_cast<QMessageBox*>(box);
      QVERIFY(m != nullptr);
      for (QAbstractButton* b : m->buttons()) boutons << b->text();
      QCOMPARE(m->text(), QString("Données non sauvées, quitter ?"));
      QCOMPARE(m->defaultButton()->text(), QString("Enregistrer"));
      QTest::keyClick(m, Qt::Key_Escape);
    });
    QVERIFY(!w.close());
    QVERIFY(w.isVisible());
    boutons.sort();
    QCOMPARE(boutons, (QStringList{"Annuler", "Enregistrer", "Quitter sans enregistrer"}));
    QVERIFY2(w.engine().pollingTimer().enabled(), "the acquisition goes on");
    QCOMPARE(w.store().NbrePoints, 3);

    // "Enregistrer": the save dialog, then the window closes with its data saved.
    const QString nom = bench_.dir.filePath("avant-de-quitter");
    answer_.next([](QWidget* box) {
      auto* m = qobject_cast<QMessageBox*>(box);
      QVERIFY(m != nullptr);
      for (QAbstractButton* b : m->buttons())
        if (b->text() == "Enregistrer") b->click();
    });
    answer_.next([nom](QWidget* box) { saveAs(box, nom, 1); });
    QVERIFY(w.close());
    QVERIFY(QFile::exists(nom + ".txt"));
    QVERIFY(w.engine().dataSaved());
  }

  void quittingWithoutSavingCloses() {
    TCinetiqueMain& w = *bench_.window;
    QVERIFY(bench_.troisPointsClavier());
    answer_.next([](QWidget* box) {
      for (QAbstractButton* b : static_cast<QMessageBox*>(box)->buttons())
        if (b->text() == "Quitter sans enregistrer") b->click();
    });
    QVERIFY(w.close());
    QVERIFY(!w.isVisible());
  }

  void savedFileTakesTheChosenType_data() {
    QTest::addColumn<int>("type");
    QTest::addColumn<QString>("extension");
    QTest::addColumn<QByteArray>("debut");
    QTest::newRow("Curvalis (*.cw3)") << 0 << ".CW3" << QByteArray("QUIMBREL CURVALIS WINDOWS 1.0\r\n");
    QTest::newRow("Tableur ASCII (*.txt)") << 1 << ".txt" << QByteArray("V\tpH\r\nmL\t\r\n0\t4.01\r\n");
    QTest::newRow("Tableur CSV (*.csv)") << 2 << ".csv" << QByteArray("V\tpH\nmL\t\n0\t4.01\n");
  }

  // A name typed without extension gets the one of the type chosen, and the
  // file is written in that type.
  void savedFileTakesTheChosenType() {
    QFETCH(int, type);
    QFETCH(QString, extension);
    QFETCH(QByteArray, debut);
    TCinetiqueMain& w = *bench_.window;
    QVERIFY(bench_.troisPointsClavier());
    const QString nom = bench_.dir.filePath(QString("mesures-%1").arg(type));
    answer_.next([nom, type](QWidget* box) { saveAs(box, nom, type); });
    w.FileSaveItem->setEnabled(true);
    w.FileSaveItem->trigger();
    QFile f(nom + extension);
    QVERIFY2(f.open(QIODevice::ReadOnly), qPrintable(f.fileName()));
    const QByteArray contenu = f.readAll();
    QVERIFY2(contenu.startsWith(debut), contenu.left(80).constData());
    QVERIFY(w.engine().dataSaved());
    for (const char* autre : {".CW3", ".txt", ".csv"})
      if (extension != autre) QVERIFY2(!QFile::exists(nom + autre), autre);
  }

  // 1E308 typed for an axis of 0..20 mL: Enter on the question answers
  // "Non", and nothing changes.
  void farAbscissaIsNotTakenByEnter() {
    TCinetiqueMain& w = *bench_.window;
    QVERIFY(bench_.troisPointsClavier());
    bool defautNon = false;
    answer_.next([&defautNon](QWidget* box) {
      auto* m = qobject_cast<QMessageBox*>(box);
      QVERIFY(m != nullptr);
      defautNon = m->defaultButton() != nullptr && m->defaultButton() == m->button(QMessageBox::No);
      QTest::keyClick(m, Qt::Key_Return);
    });
    QTest::keyClicks(w.ClavierEdit, "1E308");
    QTest::keyClick(w.ClavierEdit, Qt::Key_Return);
    QCOMPARE(answer_.texts.last(), QString("1E308 > maxi=20\r\nVous confirmez ?"));
    QVERIFY(defautNon);
    QCOMPARE(w.store().NbrePoints, 3);
    QCOMPARE(w.store().mondeX.maxi, 20.0);
    QCOMPARE(w.ClavierEdit->text(), QString("1E308"));
  }

  // Confirmed anyway, then undone: "Ajuster" (the button, or the axis'
  // context menu) brings the axes back round the points and the values.
  void ajusterBringsTheAxesBack() {
    TCinetiqueMain& w = *bench_.window;
    QVERIFY(bench_.troisPointsClavier());
    answer_.yes();
    QTest::keyClicks(w.ClavierEdit, "1E308");
    QTest::keyClick(w.ClavierEdit, Qt::Key_Return);
    QCOMPARE(w.store().NbrePoints, 4);
    QVERIFY(w.store().mondeX.maxi > 1e307);
    w.button(MainCommand::UndoBtn)->click();
    QCOMPARE(w.store().NbrePoints, 3);
    QVERIFY(w.store().mondeX.maxi > 1e307);
    w.store().mondeY[0].SetMinMax(-500, 3000);

    // The abscissa's context menu fits the abscissa only.
    auto* ajusterBtn = w.findChild<QToolButton*>("AjusterBtn");
    QVERIFY(ajusterBtn != nullptr);
    QVERIFY(ajusterBtn->isEnabled());
    const PixelRect c = w.graphe().LimiteCourbe;
    QTest::mouseMove(w.Oscillo, QPoint((c.left + c.right) / 2, c.bottom + 10));
    const QPoint surAxe((c.left + c.right) / 2, c.bottom + 10);
    QContextMenuEvent clic(QContextMenuEvent::Mouse, surAxe, w.Oscillo->mapToGlobal(surAxe));
    QCoreApplication::sendEvent(w.Oscillo, &clic);
    auto* menu = w.findChild<QMenu*>("AxeMenu");
    QVERIFY(menu != nullptr);
    QTRY_VERIFY(menu->isVisible());
    QCOMPARE(menu->actions().value(0)->text(), QString("Ajuster"));
    menu->actions()[0]->trigger();
    menu->hide();
    QCOMPARE(w.store().mondeX.mini, 0.0);
    QCOMPARE(w.store().mondeX.maxi, 10.0);
    QCOMPARE(w.store().mondeY[0].maxi, 3000.0);

    // The button fits every axis: the pH's round 4.01.
    QTest::mouseClick(ajusterBtn, Qt::LeftButton);
    QCOMPARE(w.store().mondeY[0].mini, 3.6);
    QCOMPARE(w.store().mondeY[0].maxi, 4.6);
    QCOMPARE(w.store().mondeX.maxi, 10.0);
    // The points are on the plot again, within the curves' area.
    const int x = w.graphe().scaleX.PosWindow(10);
    const int y = w.graphe().scaleY[0].PosWindow(4.01);
    QVERIFY(x >= c.left && x <= c.right && y >= c.top && y <= c.bottom);
    MainWindowBench::shot("ajuster");
  }

 private:
  MainWindowBench bench_;
  BoxAnswerer answer_;
};

QTEST_MAIN(UnsavedDataWindowTest)
#include "UnsavedDataWindowTest.moc"
