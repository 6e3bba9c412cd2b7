// The fields a teacher types in: durations written as people write them, in
// the main window's duration field and in the mode dialog's, a refused
// duration said once; Ctrl+letter keeps its usual meaning in number and time
// fields and types Greek where symbols and units are written.
#include "MainWindowBench.h"
#include "BoxAnswerer.h"
#include "TypedEntry.h"
#include "dialogs/TBalayageDlg.h"

#include <QClipboard>
#include <QFile>
#include <QRegularExpression>
#include <QLineEdit>
#include <QSpinBox>

#include <functional>
#include <memory>

using namespace acq;
using acq::testing::typeAndEnter;
using acq::testing::typeInto;

class EntryFieldsWindowTest : public QObject {
  Q_OBJECT

 private slots:
  void initTestCase() { QVERIFY(bench_.start()); }
  void cleanupTestCase() { bench_.stop(); }
  void init() {
    TCinetiqueMain& w = bench_.make();
    w.activateWindow();
    QVERIFY(QTest::qWaitForWindowActive(&w));
  }
  void cleanup() { bench_.reset(); }

  void durationsAsPeopleWriteThem_data() {
    QTest::addColumn<bool>("dialogue");
    QTest::addColumn<QString>("texte");
    QTest::addColumn<int>("secondes");
    QTest::addColumn<QString>("affiche");
    for (bool dialogue : {false, true}) {
      const char* ou = dialogue ? "mode dialog" : "main window";
      QTest::addRow("%s: 0:00:30", ou) << dialogue << "0:00:30" << 30 << "00:00:30";
      QTest::addRow("%s: 2:00", ou) << dialogue << "2:00" << 7200 << "02:00:00";
      QTest::addRow("%s: 30 s", ou) << dialogue << "30 s" << 30 << "00:00:30";
      QTest::addRow("%s: 5 mn", ou) << dialogue << "5 mn" << 300 << "00:05:00";
      QTest::addRow("%s: 2 min", ou) << dialogue << "2 min" << 120 << "00:02:00";
      QTest::addRow("%s: 1 h 30", ou) << dialogue << "1 h 30" << 5400 << "01:30:00";
    }
  }

  // Typed key by key then Enter: the duration taken, shown as a time, and
  // no box.
  void durationsAsPeopleWriteThem() {
    QFETCH(bool, dialogue);
    QFETCH(QString, texte);
    QFETCH(int, secondes);
    QFETCH(QString, affiche);
    TCinetiqueMain& w = *bench_.window;
    w.setAppareils({bench_.pH()}, maTemps);
    BoxWatcher boites;
    QString montre;
    if (dialogue) {
      answer_.dialog<TBalayageDlg>([&](TBalayageDlg* d) {
        typeAndEnter(d->Duree, texte);
        montre = d->Duree->text();
        d->OKBtn->click();
      });
      w.ModeAcqBtn->click();
    } else {
      typeAndEnter(w.DureeEdit, texte);
      montre = w.DureeEdit->text();
    }
    QCOMPARE(boites.texts, QStringList());
    QCOMPARE(w.engine().timeBase().DureeMesure, secondes);
    QCOMPARE(montre, affiche);
    QCOMPARE(w.DureeEdit->text(), affiche);
  }

  void timeBaseIsOneTruth_data() {
    QTest::addColumn<QString>("chemin");
    QTest::newRow("main window's fields") << "fenetre";
    QTest::newRow("mode dialog, OK") << "ok";
    QTest::newRow("mode dialog, Cancel") << "annuler";
    // An instrument that takes up to 1.5 s to answer allows 2 s at the
    // shortest (whole seconds): the period it needs is the period,
    // everywhere, without typing it.
    QTest::newRow("instruments that need 2 s") << "lents";
  }

  // δt 2 s and 30 s typed where a teacher types them: the main window and the
  // mode dialog both say N=15, the points come every 2 s, and the saved
  // configuration says Deltat=2.
  void timeBaseIsOneTruth() {
    QFETCH(QString, chemin);
    TCinetiqueMain& w = *bench_.window;
    // The catalogue's entry is shared by the other tests: its delay is put
    // back on every way out.
    acq::Tappareil* pH = bench_.pH();
    const std::unique_ptr<acq::Tappareil, std::function<void(acq::Tappareil*)>> delaiRemis(
        pH, [delai = pH->Delai](acq::Tappareil* a) { a->Delai = delai; });
    if (chemin == "lents") {
      pH->Delai = 1500;
      w.setAppareils({pH}, maTemps);
    } else
      w.setAppareils({bench_.pH()}, maTemps);
    QString dialogue;
    if (chemin == "lents") {
      typeAndEnter(w.DureeEdit, "30 s");
    } else if (chemin == "fenetre") {
      typeInto(w.DeltatSE->findChild<QLineEdit*>(), "2");
      typeAndEnter(w.DureeEdit, "30 s");
    } else {
      answer_.dialog<TBalayageDlg>([&](TBalayageDlg* d) {
        typeInto(d->DeltatSpin->findChild<QLineEdit*>(), "2");
        typeAndEnter(d->Duree, "30 s");
        dialogue = d->NombreLabel->text();
        (chemin == "ok" ? d->OKBtn : d->CancelBtn)->click();
      });
      w.ModeAcqBtn->click();
      QCOMPARE(dialogue, QString("N=15"));
    }
    QCOMPARE(w.DeltatSE->valueMs(), 2000);
    QCOMPARE(w.DureeEdit->text(), QString("00:00:30"));
    QCOMPARE(w.NombreLabel->text(), QString("N=15"));
    answer_.dialog<TBalayageDlg>([&](TBalayageDlg* d) {
      dialogue = QString("%1 %2 %3").arg(d->NombreLabel->text(), d->DeltatSpin->text(), d->Duree->text());
      d->CancelBtn->click();
    });
    w.ModeAcqBtn->click();
    QCOMPARE(dialogue, QString("N=15 2 00:00:30"));
    QCOMPARE(w.NombreLabel->text(), QString("N=15"));

    QTRY_VERIFY_WITH_TIMEOUT(w.button(MainCommand::EnregistreBtn)->isEnabled(), 10000);
    QTest::mouseClick(w.button(MainCommand::EnregistreBtn), Qt::LeftButton);
    QCOMPARE(w.engine().pollingTimer().interval(), 2000);
    QTRY_VERIFY_WITH_TIMEOUT(w.store().NbrePoints >= 3, 15000);
    QTest::mouseClick(w.button(MainCommand::StopBtn), Qt::LeftButton);
    for (int k = 1; k < 3; ++k) {
      const double t = w.store().mondeX.valeur[static_cast<std::size_t>(k)];
      QVERIFY2(t >= 2.0 * k && t <= 2.0 * k + 1, qPrintable(QString("point %1 at %2 s").arg(k).arg(t)));
    }

    const QString fichier = bench_.dir.filePath("base-de-temps.rs2");
    w.SauveConfig(fichier.toStdString());
    QFile f(fichier);
    QVERIFY(f.open(QIODevice::ReadOnly));
    const QString texte = QString::fromLatin1(f.readAll());
    QVERIFY2(texte.contains(QRegularExpression("^Deltat=2\\r?$", QRegularExpression::MultilineOption)), qPrintable(texte));
    QVERIFY2(texte.contains(QRegularExpression("^Duree=30\\r?$", QRegularExpression::MultilineOption)), qPrintable(texte));
  }

  // A duration that cannot be read is said once: on Enter, not again when
  // the field is left; the field then shows the duration in force.
  void refusedDurationIsSaidOnce() {
    TCinetiqueMain& w = *bench_.window;
    w.setAppareils({bench_.pH()}, maTemps);
    const int avant = w.engine().timeBase().DureeMesure;
    BoxWatcher boites;
    typeAndEnter(w.DureeEdit, "30 s 2 min");
    QCOMPARE(boites.texts, QStringList{"'30 s 2 min' n'est pas une heure correcte"});
    QCOMPARE(w.engine().timeBase().DureeMesure, avant);
    w.activateWindow();
    QVERIFY(QTest::qWaitForWindowActive(&w));
    QVERIFY(w.DureeEdit->hasFocus());
    w.DeltatSE->setFocus();
    QTRY_VERIFY(w.DeltatSE->hasFocus());
    QCOMPARE(boites.texts.size(), 1);
    QCOMPARE(w.DureeEdit->text(), QString("00:02:00"));
  }

  void ctrlLettersInNumberFields_data() {
    QTest::addColumn<QString>("champ");
    QTest::newRow("main window: duration") << "DureeEdit";
    QTest::newRow("main window: keyboard abscissa") << "ClavierEdit";
    QTest::newRow("main window: period") << "DeltatSE";
  }

  // Ctrl+S types nothing (it typed sigma, after which the window would not
  // close); Ctrl+A selects all, Ctrl+C copies, Ctrl+X cuts, Ctrl+V pastes,
  // Ctrl+Z undoes, as everywhere.
  void ctrlLettersInNumberFields() {
    QFETCH(QString, champ);
    TCinetiqueMain& w = *bench_.window;
    w.setAppareils({bench_.pH()}, champ == "ClavierEdit" ? maClavier : maTemps);
    QLineEdit* edit = champ == "DeltatSE" ? w.DeltatSE->findChild<QLineEdit*>() : w.findChild<QLineEdit*>(champ);
    QVERIFY(edit != nullptr);
    edit->setFocus();
    QTRY_VERIFY(edit->hasFocus());
    if (champ == "ClavierEdit") QTest::keyClicks(edit, "12.5");
    const QString texte = edit->text();
    QVERIFY(!texte.isEmpty());
    edit->end(false);
    QTest::keyClick(edit, Qt::Key_S, Qt::ControlModifier);
    QCOMPARE(edit->text(), texte);
    QTest::keyClick(edit, Qt::Key_A, Qt::ControlModifier);
    QCOMPARE(edit->selectedText(), texte);
    QApplication::clipboard()->clear();
    QTest::keyClick(edit, Qt::Key_C, Qt::ControlModifier);
    QCOMPARE(QApplication::clipboard()->text(), texte);
    QTest::keyClick(edit, Qt::Key_X, Qt::ControlModifier);
    QCOMPARE(edit->text(), QString());
    QTest::keyClick(edit, Qt::Key_Z, Qt::ControlModifier);
    QCOMPARE(edit->text(), texte);
    edit->end(false);
    QTest::keyClick(edit, Qt::Key_V, Qt::ControlModifier);
    QVERIFY2(edit->text().startsWith(texte) && edit->text() != texte, qPrintable(edit->text()));
    QVERIFY2(!edit->text().contains(QChar(0x03C3)) && !edit->text().contains(QChar(0x03B1)), "no Greek letter typed");
    QTest::keyClick(edit, Qt::Key_Z, Qt::ControlModifier);
    QCOMPARE(edit->text(), texte);

    // Nothing in the way of closing.
    BoxWatcher boites;
    QVERIFY(w.close());
    QCOMPARE(boites.texts, QStringList());
  }

  void tabLeavesAFilteredField_data() {
    QTest::addColumn<QString>("champ");
    QTest::newRow("duration") << "DureeEdit";
    QTest::newRow("keyboard abscissa") << "ClavierEdit";
  }

  // The fields that drop characters they cannot hold still let Tab and
  // Shift+Tab through: the keyboard is never trapped in them.
  void tabLeavesAFilteredField() {
    QFETCH(QString, champ);
    TCinetiqueMain& w = *bench_.window;
    w.setAppareils({bench_.pH()}, champ == "ClavierEdit" ? maClavier : maTemps);
    w.activateWindow();
    QVERIFY(QTest::qWaitForWindowActive(&w));
    auto* edit = w.findChild<QLineEdit*>(champ);
    QVERIFY(edit != nullptr);
    for (const Qt::Key touche : {Qt::Key_Tab, Qt::Key_Backtab}) {
      edit->setFocus();
      QTRY_VERIFY(edit->hasFocus());
      const QString texte = edit->text();
      QTest::keyClick(edit, touche, touche == Qt::Key_Backtab ? Qt::ShiftModifier : Qt::NoModifier);
      QTRY_VERIFY2(!edit->hasFocus(), qPrintable(champ));
      QCOMPARE(edit->text(), texte);
    }
  }

  // In the mode dialog: the bounds of the keyboard quantity are numbers, its
  // unit is where μ is typed with Ctrl+M.
  void ctrlLettersInTheModeDialog() {
    TCinetiqueMain& w = *bench_.window;
    w.setAppareils({bench_.pH()}, maTemps);
    QString unite, mini, selection;
    answer_.dialog<TBalayageDlg>([&](TBalayageDlg* d) {
      d->EditUnite->setFocus();
      d->EditUnite->clear();
      QTest::keyClick(d->EditUnite, Qt::Key_M, Qt::ControlModifier);
      QTest::keyClick(d->EditUnite, Qt::Key_S);
      unite = d->EditUnite->text();
      d->EditMin->setFocus();
      d->EditMin->setText("0,5");
      QTest::keyClick(d->EditMin, Qt::Key_S, Qt::ControlModifier);
      mini = d->EditMin->text();
      QTest::keyClick(d->EditMin, Qt::Key_A, Qt::ControlModifier);
      selection = d->EditMin->selectedText();
      d->CancelBtn->click();
    });
    w.ModeAcqBtn->click();
    QCOMPARE(unite, QString::fromUtf8("μs"));
    QCOMPARE(mini, QString("0,5"));
    QCOMPARE(selection, QString("0,5"));
  }

 private:
  MainWindowBench bench_;
  BoxAnswerer answer_;
};

QTEST_MAIN(EntryFieldsWindowTest)
#include "EntryFieldsWindowTest.moc"
