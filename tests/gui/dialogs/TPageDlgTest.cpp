// The page dialog on its own, driven as a user would: constants and comment
// typed and confirmed reach the page information it edits (and from there a
// data file), Cancel leaves it alone, the "Curvalis" form of the
// dialog, and the texts offered again at the next showing.
#include "WindowTestKit.h"
#include "widgets/RadioGroup.h"
#include "dialogs/TPageDlg.h"
#include "link/DataFiles.h"
#include "platform/Cp1252.h"
#include "platform/FormatSettings.h"
#include "plot/SampleStore.h"

#include <QFile>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTemporaryDir>
#include <QTest>

#include <memory>

using namespace acq;

namespace {

// Types `text` into `widget` key by key; QTest::keyClicks only types ASCII.
void typeText(QWidget* widget, const QString& text) {
  // Characters from U+0080 up have no key to press, so they are sent as the event's text with
  // Key_unknown.
  for (const QChar c : text) {
    if (c.unicode() < 0x80)
      QTest::keyClick(widget, c.toLatin1());
    else
      QTest::sendKeyEvent(QTest::Click, widget, Qt::Key_unknown, QString(c), Qt::NoModifier);
  }
}

}  // namespace

class TPageDlgTest : public QObject {
  Q_OBJECT

 private slots:
  void initTestCase() { QVERIFY(dir_.isValid()); }

  void init() {
    // page_ is reset before the dialog is built over it. OK writes into this same object, which
    // the tests then read directly.
    page_ = PageInfo{};
    dlg_ = std::make_unique<TPageDlg>(page_);
  }

  void cleanup() { dlg_.reset(); }

  void okCountsTheFilledInConstants_data() {
    QTest::addColumn<QString>("nom1");
    QTest::addColumn<QString>("valeur1");
    QTest::addColumn<QString>("nom2");
    QTest::addColumn<QString>("valeur2");
    QTest::addColumn<QString>("valeur1Apres");
    QTest::addColumn<QString>("valeur2Apres");
    QTest::addColumn<bool>("const1");
    QTest::addColumn<bool>("const2");
    QTest::addColumn<int>("nbreConst");
    // A metric prefix is rewritten as a power of ten on OK: 2m becomes 2E-3, 5µ becomes 5E-6, 12k
    // becomes 12E+3. A value with no symbol, or that is not a number, is not counted and is left
    // as typed. 1,5 with a comma is counted.
    QTest::newRow("temperature") << "T" << "25" << "" << "" << "25" << "" << true << false << 1;
    QTest::newRow("milli prefix") << "c" << "2m" << "" << "" << "2E-3" << "" << true << false << 1;
    QTest::newRow("micro prefix, both") << "c" << "5µ" << "V" << "12k" << "5E-6" << "12E+3" << true << true << 2;
    QTest::newRow("no symbol") << "" << "3" << "" << "" << "3" << "" << false << false << 0;
    QTest::newRow("not a number") << "x" << "abc" << "y" << "1,5" << "abc" << "1,5" << false << true << 1;
  }

  void okCountsTheFilledInConstants() {
    QFETCH(QString, nom1);
    QFETCH(QString, valeur1);
    QFETCH(QString, nom2);
    QFETCH(QString, valeur2);
    openDialog();
    typeText(dlg_->EditNom1, nom1);
    // The degree sign goes through typeText's non-ASCII path and is stored as typed.
    typeText(dlg_->EditUnite1, "°C");
    typeText(dlg_->EditValeur1, valeur1);
    typeText(dlg_->EditNom2, nom2);
    typeText(dlg_->EditValeur2, valeur2);
    QTest::mouseClick(dlg_->OKBtn, Qt::LeftButton);

    QCOMPARE(dlg_->result(), int(QDialog::Accepted));  // closes with OK whatever the constants hold
    QVERIFY(!dlg_->isVisible());
    // The value boxes themselves are rewritten on OK, not only the page.
    QTEST(dlg_->EditValeur1->text(), "valeur1Apres");
    QTEST(dlg_->EditValeur2->text(), "valeur2Apres");
    const PageInfo& page = page_;
    QTEST(page.Const1, "const1");
    QTEST(page.Const2, "const2");
    QTEST(int(page.NbreConst), "nbreConst");
    QTEST(QString::fromStdString(page.EditValeur1), "valeur1Apres");
    QCOMPARE(QString::fromStdString(page.EditNom1), nom1);
    QCOMPARE(QString::fromStdString(page.EditUnite1), QString("°C"));
  }

  void symbolsHoldEightCharacters() {
    openDialog();
    // Typing stops at eight characters. A pasted text is cut to eight as well, λ counting as one.
    typeText(dlg_->EditNom1, "abcdefghij");
    dlg_->EditNom2->insert("λ123456789");  // as a paste
    QCOMPARE(dlg_->EditNom1->text(), QString("abcdefgh"));
    QCOMPARE(dlg_->EditNom2->text(), QString("λ1234567"));
    typeText(dlg_->EditUnite1, "mol.L-1.s-1");  // units are not limited
    QCOMPARE(dlg_->EditUnite1->text(), QString("mol.L-1.s-1"));
  }

  // The comment's lines and the constants go into a data file as typed.
  void pageReachesTheDataFile() {
    ScopedFormatSettings point('.');
    openDialog();
    typeText(dlg_->EditNom2, "c");
    typeText(dlg_->EditUnite2, "mol/L");
    typeText(dlg_->EditValeur2, "2m");
    dlg_->Memo->setFocus();
    typeText(dlg_->Memo, "dosage à 25 °C");
    QTest::keyClick(dlg_->Memo, Qt::Key_Return);
    typeText(dlg_->Memo, "solution B");
    QTest::keyClick(dlg_->Memo, Qt::Key_Return);  // a final line end adds no line
    QTest::mouseClick(dlg_->OKBtn, Qt::LeftButton);
    QCOMPARE(page_.Memo, (std::vector<Text>{"dosage à 25 °C", "solution B"}));

    const QString nom = dir_.filePath("page.cw3");
    // With no samples at all, the file still carries the page's constant and comment.
    const Outcome ecrit =
        writeNewDataFile(nom.toStdString(), AcquiredData{store_, {}}, page_, "acquilab", 45000.5);
    QVERIFY2(ecrit.ok, ecrit.message.c_str());
    QFile f(nom);
    QVERIFY(f.open(QIODevice::ReadOnly));
    // The file is read as CP-1252 and decoded so the accented comment can be matched.
    const QString texte = QString::fromStdString(cp1252::decode(f.readAll().toStdString()));
    // The constant typed in row 2 appears in the file under '£1 NOM CONST' with its unit. Each
    // comment line is written with a leading apostrophe, and the value is already in power-of-ten
    // form.
    QVERIFY2(texte.contains("£1 NOM CONST\r\nc\r\n£1 UNITE CONST\r\nmol/L\r\n"), qPrintable(texte));
    QVERIFY2(texte.contains("£2 GRANDEURS\r\n'dosage à 25 °C\r\n'solution B\r\n"), qPrintable(texte));
    QVERIFY2(texte.contains("&1 VALEUR CONST\r\n2E-3\r\n"), qPrintable(texte));
  }

  void cancelLeavesThePageAsItWas() {
    openDialog();
    typeText(dlg_->EditNom1, "T");
    typeText(dlg_->EditValeur1, "25");
    // A first OK sets constant 1 to T = 25.
    QTest::mouseClick(dlg_->OKBtn, Qt::LeftButton);

    openDialog();
    dlg_->EditValeur1->clear();
    typeText(dlg_->EditValeur1, "abc");
    typeText(dlg_->Memo, "brouillon");
    // Cancel after editing the value and the comment leaves page_ as the first OK left it.
    QTest::mouseClick(dlg_->CancelBtn, Qt::LeftButton);
    QCOMPARE(dlg_->result(), int(QDialog::Rejected));
    const PageInfo& page = page_;
    QCOMPARE(page.EditValeur1, Text("25"));
    QVERIFY(page.Const1);
    QCOMPARE(page.NbreConst, 1);
    QVERIFY(page.Memo.empty());

    openDialog();  // what a data file would get is what the dialog offers
    QCOMPARE(dlg_->EditValeur1->text(), QString("25"));
    QVERIFY(dlg_->Memo->toPlainText().isEmpty());
  }

  // The texts of the last OK come back, and so does a symbol the transfer
  // renamed in the window's page information meanwhile.
  void nextShowingOffersThePage() {
    openDialog();
    typeText(dlg_->EditNom1, "t");
    typeText(dlg_->EditUnite1, "s");
    typeText(dlg_->EditValeur1, "30");
    dlg_->Memo->setPlainText("ligne 1\n\nligne 3");
    QTest::mouseClick(dlg_->OKBtn, Qt::LeftButton);
    // The dialog reads page_ again at each showing, so this rename appears at the next open.
    page_.EditNom1 = "t0";

    openDialog();
    QCOMPARE(dlg_->EditNom1->text(), QString("t0"));
    QCOMPARE(dlg_->EditUnite1->text(), QString("s"));
    QCOMPARE(dlg_->EditValeur1->text(), QString("30"));
    QCOMPARE(dlg_->Memo->toPlainText(), QString("ligne 1\n\nligne 3"));
    QTest::mouseClick(dlg_->OKBtn, Qt::LeftButton);
    // An empty middle line is kept as an empty entry, not dropped.
    QCOMPARE(page_.Memo, (std::vector<Text>{"ligne 1", "", "ligne 3"}));
    QCOMPARE(page_.EditNom1, Text("t0"));
  }

  void tabFollowsTheConstantsRowByRow() {
    openDialog();
    dlg_->activateWindow();
    // Focus starts on the first symbol box. Tab then crosses each row before going to the next,
    // ending on the comment.
    QTRY_COMPARE(QApplication::focusWidget(), dlg_->EditNom1);
    QCOMPARE(tabChain(6),
             QStringList({"EditUnite1", "EditValeur1", "EditNom2", "EditUnite2", "EditValeur2", "Memo"}));
  }

  void curvalisFormShowsTheChoice() {
    TPageDlg& d = *dlg_;
    QCOMPARE(d.NewPageCB->title(), QString("Données vers Curvalis"));
    QCOMPARE(d.NewPageCB->count(), 2);
    QCOMPARE(d.NewPageCB->item(0), QString("Nouveau fichier"));
    QCOMPARE(d.NewPageCB->item(1), QString("Nouvelle page"));
    // Before any transfer, the choice is a new file.
    QCOMPARE(d.NewPageCB->itemIndex(), TPageDlg::kNouveauFichier);

    // Transfer mode shows the choice, retitles the window and relabels OK as 'Enregistrer'.
    // Leaving transfer mode hides all of it again.
    d.setTransferMode(true);
    openDialog();
    QVERIFY(saveShot(dlg_.get(), "page-transfer"));
    QVERIFY(d.NewPageCB->isVisible());
    QCOMPARE(d.OKBtn->text(), QString("Enregistrer"));
    QCOMPARE(d.windowTitle(), QString("Enregistre les données courantes dans Curvalis"));
    QVERIFY(!d.newPageChosen());
    const auto radios = d.NewPageCB->findChildren<QRadioButton*>();
    QCOMPARE(radios.size(), 2);
    QVERIFY(radios[0]->y() == radios[1]->y());  // two columns: side by side
    for (QRadioButton* r : radios)
      if (r->text() == "Nouvelle page") QTest::mouseClick(r, Qt::LeftButton);
    QVERIFY(d.newPageChosen());
    QTest::mouseClick(d.OKBtn, Qt::LeftButton);
    QCOMPARE(d.result(), int(QDialog::Accepted));
    QVERIFY(d.newPageChosen());  // the choice stays for the next transfer

    d.setTransferMode(false);
    openDialog();
    QVERIFY(!d.NewPageCB->isVisible());
    QCOMPARE(d.OKBtn->text(), QString("OK"));
    QVERIFY(d.windowTitle() != QString("Enregistre les données courantes dans Curvalis"));
  }

 private:
  // Shows the dialog modally without blocking the test.
  void openDialog() {
    dlg_->open();
    // The test waits until the window is on screen, so that key and mouse events reach it.
    QVERIFY(QTest::qWaitForWindowExposed(dlg_.get()));
  }

  QTemporaryDir dir_;
  PageInfo page_;
  // The store stays empty: the data file in pageReachesTheDataFile is written without samples.
  SampleStore store_;
  std::unique_ptr<TPageDlg> dlg_;
};

QTEST_MAIN(TPageDlgTest)
#include "TPageDlgTest.moc"
