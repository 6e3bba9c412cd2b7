// The main window on the screen it is given (run by the test command on a
// 1600 x 900 screen at scale factors 1, 1.5 and 2, and on Qt's default one):
// it fits the screen at its first start, with nine channels too, and comes
// back where it was left; its help opens in the program's own help window;
// Qt's own texts are French; the help button has the desktop's help icon.
#include "MainWindowBench.h"
#include "BoxAnswerer.h"
#include "dialogs/TBalayageDlg.h"
#include "shell/HelpWindow.h"
#include "shell/QtTranslations.h"

#include <QDialogButtonBox>
#include <QFileDialog>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QScreen>
#include <QSettings>
#include <QSpinBox>
#include <QStatusBar>
#include <QTextBrowser>
#include <QToolButton>
#include <QTreeWidget>

using namespace acq;

namespace {

// The window with its frame lies on the screen's free area, and so does the
// far corner of its status bar (where the clock and the hints are).
void checkOnScreen(TCinetiqueMain& w) {
  const QRect libre = w.screen()->availableGeometry();
  QVERIFY2(libre.contains(w.frameGeometry()),
           qPrintable(QString("window %1,%2 %3x%4 on %5x%6")
                          .arg(w.frameGeometry().x()).arg(w.frameGeometry().y())
                          .arg(w.frameGeometry().width()).arg(w.frameGeometry().height())
                          .arg(libre.width()).arg(libre.height())));
  QStatusBar* barre = w.findChild<QStatusBar*>("StatusBar");
  QVERIFY(barre != nullptr && barre->isVisible());
  QVERIFY(libre.contains(barre->mapToGlobal(barre->rect().bottomRight())));
  // The duration, the period and the point count are on screen, not behind
  // the tool bar's extension arrow.
  for (QWidget* champ : std::initializer_list<QWidget*>{w.DureeEdit, w.DeltatSE, w.NombreLabel}) {
    QVERIFY(champ->isVisible());
    QVERIFY(w.rect().contains(QRect(champ->mapTo(&w, QPoint(0, 0)), champ->size())));
  }
}

}  // namespace

class ScreenWindowTest : public QObject {
  Q_OBJECT

 private slots:
  void initTestCase() {
    QVERIFY(bench_.start());
    QVERIFY(installeTraductionsQt());  // as the program does at its start
  }
  void cleanupTestCase() { bench_.stop(); }
  void cleanup() { bench_.reset(); }

  // A first start (no settings yet) fits the screen, and so does the
  // window once nine channels fill it.
  void firstStartFitsTheScreen() {
    TCinetiqueMain& w = bench_.make("premiere.ini", ACQUILAB_HELP_DIR);
    checkOnScreen(w);
    QVERIFY(w.width() >= std::min(1200, w.screen()->availableGeometry().width() * 3 / 4));
    std::vector<Tappareil*> neuf;
    for (const auto& appareil : bench_.catalogue.ListeAppareils) {
      Tappareil* a = appareil.get();
      if (neuf.size() == 9) break;
      if (a->isOrigalys || a->isSysam || a->EnvoiDirect) continue;
      a->ComNumber = 2;
      neuf.push_back(a);
    }
    QCOMPARE(neuf.size(), std::size_t{9});
    w.setAppareils(neuf, maTemps);
    QCoreApplication::processEvents();
    checkOnScreen(w);
    QVERIFY(w.groupBoxs[8]->isVisibleTo(&w));
    MainWindowBench::shot("neuf-voies");
  }

  // Closed, the window's size and place are kept; the next start puts it
  // back there. A place left on a screen that is gone comes back on this one.
  void windowComesBackWhereItWas() {
    TCinetiqueMain& w = bench_.make("retour.ini");
    const QRect libre = w.screen()->availableGeometry();
    const QSize taille(libre.width() * 2 / 3, libre.height() * 2 / 3);
    w.resize(taille);
    w.move(libre.topLeft() + QPoint(30, 20));
    QTRY_COMPARE(w.pos(), libre.topLeft() + QPoint(30, 20));
    // At least the window's smallest size, once its layout has followed.
    QTRY_COMPARE(w.size(), w.size().expandedTo(w.minimumSize()).expandedTo(w.minimumSizeHint()));
    const QSize laissee = w.size();
    QVERIFY(laissee.width() == taille.width() && laissee.height() >= taille.height());
    QVERIFY(w.close());
    bench_.reset();

    TCinetiqueMain& w2 = bench_.make("retour.ini");
    QCOMPARE(w2.size(), laissee);
    QCOMPARE(w2.pos(), libre.topLeft() + QPoint(30, 20));
    QVERIFY(w2.close());
    bench_.reset();

    QSettings stored(bench_.dir.filePath("retour.ini"), QSettings::IniFormat);
    stored.setValue("Fenetre/Gauche", 5000);
    stored.sync();
    checkOnScreen(bench_.make("retour.ini"));
  }

  // "Aide": the program's help window at its contents, with the pages and
  // their sections, "Précédent" and a search through the pages.
  void helpOpensInTheProgramsWindow() {
    TCinetiqueMain& w = bench_.make("aide.ini", ACQUILAB_HELP_DIR);
    QVERIFY(w.HelpBtn->isVisible());
    QTest::mouseClick(w.HelpBtn, Qt::LeftButton);
    HelpWindow* aide = w.aide();
    QVERIFY(aide != nullptr);
    QTRY_VERIFY(aide->isVisible());
    QCOMPARE(aide->pageCourante(), QString("index.html"));
    QVERIFY(aide->Navigateur->toPlainText().contains("Une acquisition en cinq étapes"));
    QCOMPARE(aide->Sommaire->topLevelItemCount(), 5);
    QCOMPARE(aide->Sommaire->topLevelItem(1)->text(0), QString("Mode d'acquisition"));
    QVERIFY(aide->Sommaire->topLevelItem(0)->childCount() > 5);
    QVERIFY(aide->NavigateurBtn->isVisible());  // the web browser stays an option
    QVERIFY(aide->width() <= w.screen()->availableGeometry().width());
    QVERIFY(aide->height() <= w.screen()->availableGeometry().height());

    const QTreeWidgetItem* mode = aide->Sommaire->topLevelItem(1);
    QTest::mouseClick(aide->Sommaire->viewport(), Qt::LeftButton, {},
                      aide->Sommaire->visualItemRect(mode).center());
    QCOMPARE(aide->pageCourante(), QString("topic-4.html"));
    QVERIFY(aide->PrecedentBtn->isEnabled());
    QTest::mouseClick(aide->PrecedentBtn, Qt::LeftButton);
    QCOMPARE(aide->pageCourante(), QString("index.html"));

    // A word of another page: that page, with the word selected.
    QTest::keyClicks(aide->RechercheEdit, "Titronic");
    QTest::keyClick(aide->RechercheEdit, Qt::Key_Return);
    QCOMPARE(aide->Navigateur->textCursor().selectedText().toLower(), QString("titronic"));
    QVERIFY(!aide->cherche("zzqqx"));
    QVERIFY(aide->RechercheLabel->text().contains("introuvable"));
    MainWindowBench::shot("aide");
  }

  // The mode dialog's "Help" shows its page while the dialog waits, in a
  // window the dialog does not block.
  void helpOverAModalDialog() {
    TCinetiqueMain& w = bench_.make("aide2.ini", ACQUILAB_HELP_DIR);
    QString page;
    bool parDessus = false;
    answer_.dialog<TBalayageDlg>([&](TBalayageDlg* d) {
      d->HelpBtn->click();
      HelpWindow* aide = w.aide();
      QVERIFY(aide != nullptr);
      page = aide->pageCourante();
      parDessus = aide->isVisible() && aide->parentWidget() == d;
      d->CancelBtn->click();
    });
    w.ModeAcqBtn->click();
    QCOMPARE(page, QString("topic-4.html"));
    QVERIFY(parDessus);
  }

  // Qt's own buttons and file dialogs say what the program says: French.
  void qtTextsAreFrench() {
    TCinetiqueMain& w = bench_.make("langue.ini");
    QStringList textes;
    answer_.next([&textes](QWidget* box) {
      auto* m = static_cast<QMessageBox*>(box);
      textes << m->button(QMessageBox::Yes)->text() << m->button(QMessageBox::No)->text();
      m->button(QMessageBox::No)->click();
    });
    w.shell().Confirmation("Suppression des données");
    QCOMPARE(textes, (QStringList{"&Oui", "&Non"}));

    QString enregistrer;
    answer_.next([&enregistrer](QWidget* box) {
      auto* d = qobject_cast<QFileDialog*>(box);
      QVERIFY(d != nullptr);
      enregistrer = d->findChild<QDialogButtonBox*>()->button(QDialogButtonBox::Save)->text();
      d->reject();
    });
    w.SaveItemClick();
    QCOMPARE(enregistrer, QString("&Enregistrer"));
  }

  // The help button shows the desktop theme's help icon (a question mark
  // where there is no theme), not the style's dialog-help picture.
  void helpButtonHasAHelpIcon() {
    TCinetiqueMain& w = bench_.make("icone.ini", ACQUILAB_HELP_DIR);
    const QImage icone = w.HelpBtn->icon().pixmap(32).toImage();
    const QImage ancienne = w.style()->standardIcon(QStyle::SP_DialogHelpButton).pixmap(32).toImage();
    QVERIFY(!icone.isNull());
    QVERIFY(icone != ancienne);
    const QIcon theme = QIcon::fromTheme("help-contents", QIcon::fromTheme("help-browser"));
    const QImage attendue = theme.isNull() ? w.style()->standardIcon(QStyle::SP_MessageBoxQuestion).pixmap(32).toImage()
                                           : theme.pixmap(32).toImage();
    QCOMPARE(icone, attendue);
    MainWindowBench::shot("bouton-aide");
  }

 private:
  MainWindowBench bench_;
  BoxAnswerer answer_;
};

QTEST_MAIN(ScreenWindowTest)
#include "ScreenWindowTest.moc"
