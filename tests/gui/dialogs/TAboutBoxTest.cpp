// The About box on its own: its texts, and its three buttons
// opening the program's pages through the desktop (caught here by a URL
// handler), "Liste Curvalis" being the default button that also closes it.
#include "WindowTestKit.h"
#include "dialogs/AboutLinks.h"
#include "dialogs/TAboutBox.h"
#include "shell/QtShell.h"

#include <QApplication>
#include <QDesktopServices>
#include <QLabel>
#include <QPushButton>
#include <QTest>
#include <QUrl>

#include <memory>

using namespace acq;

// Stands for the desktop's browser: records the addresses it is asked to open.
class UrlRecorder : public QObject {
  Q_OBJECT

 public slots:
  void open(const QUrl& url) { opened.push_back(url.toString()); }

 public:
  QStringList opened;
};

class TAboutBoxTest : public QObject {
  Q_OBJECT

 private slots:
  void initTestCase() {
    QDesktopServices::setUrlHandler("https", &browser_, "open");
  }

  void cleanupTestCase() { QDesktopServices::unsetUrlHandler("https"); }

  void init() {
    box_ = std::make_unique<TAboutBox>(shell_);
    browser_.opened.clear();
  }

  void cleanup() {
    box_.reset();
  }

  void showsNameAndVersion() {
    openBox();
    QVERIFY(saveShot(box_.get(), "about-box"));
    QCOMPARE(box_->windowTitle(), QString("A propos"));
    QCOMPARE(box_->Version->text(), QString("Version 3.31 du 04/04/2025"));
    QCOMPARE(box_->Comments->text(), QString("Acquisition avec appareils à sortie RS232/USB"));
    QVERIFY(!box_->ProductName->text().isEmpty());
    QVERIFY(!box_->ProgramIcon->pixmap().isNull());
    QCOMPARE(box_->BitBtn1->text(), QString("Version à jour"));
    QCOMPARE(box_->BitBtn2->text(), QString("Liste Curvalis"));
    QCOMPARE(box_->BitBtn3->text(), QString("Site auteur"));
    QCOMPARE(box_->OKButton->text(), QString("OK"));
  }

  void buttonsOpenTheirPages_data() {
    QTest::addColumn<QString>("bouton");
    QTest::addColumn<QString>("adresse");
    QTest::addColumn<bool>("ferme");
    QTest::newRow("Version à jour") << "BitBtn1" << QString::fromUtf8(kLatestVersionAddress) << false;
    QTest::newRow("Liste Curvalis") << "BitBtn2" << QString::fromUtf8(kUsersListAddress) << true;
    QTest::newRow("Site auteur") << "BitBtn3" << QString::fromUtf8(kAuthorSiteAddress) << false;
  }

  void buttonsOpenTheirPages() {
    QFETCH(QString, bouton);
    QFETCH(QString, adresse);
    QFETCH(bool, ferme);
    openBox();
    QPushButton* b = bouton == "BitBtn1" ? box_->BitBtn1 : bouton == "BitBtn2" ? box_->BitBtn2 : box_->BitBtn3;
    QTest::mouseClick(b, Qt::LeftButton);
    QCOMPARE(browser_.opened, QStringList{adresse});
    QCOMPARE(box_->isVisible(), !ferme);
    if (ferme) QCOMPARE(box_->result(), int(QDialog::Accepted));
  }

  void addressesAreDistinctPages() {
    const QStringList adresses{QString::fromUtf8(kLatestVersionAddress), QString::fromUtf8(kUsersListAddress),
                               QString::fromUtf8(kAuthorSiteAddress)};
    for (const QString& a : adresses)
      QVERIFY2(QUrl(a, QUrl::StrictMode).isValid() && a.startsWith("https://"), qPrintable(a));
    QCOMPARE(QSet<QString>(adresses.begin(), adresses.end()).size(), 3);
  }

  void enterChoosesTheUsersList() {
    openBox();
    QVERIFY(box_->BitBtn2->isDefault());
    QTest::keyClick(box_.get(), Qt::Key_Return);
    QCOMPARE(browser_.opened, QStringList{QString::fromUtf8(kUsersListAddress)});
    QVERIFY(!box_->isVisible());
  }

  void tabGoesThroughTheButtonsInOrder() {
    openBox();
    box_->activateWindow();
    box_->BitBtn1->setFocus();
    QTRY_COMPARE(QApplication::focusWidget(), box_->BitBtn1);
    QCOMPARE(tabChain(4), QStringList({"BitBtn2", "BitBtn3", "OKButton", "BitBtn1"}));
  }

  void okClosesWithoutOpening() {
    openBox();
    QTest::mouseClick(box_->OKButton, Qt::LeftButton);
    QVERIFY(!box_->isVisible());
    QCOMPARE(box_->result(), int(QDialog::Accepted));
    QVERIFY(browser_.opened.isEmpty());
  }

 private:
  void openBox() {
    box_->open();
    QVERIFY(QTest::qWaitForWindowExposed(box_.get()));
  }

  QtShell shell_;
  UrlRecorder browser_;
  std::unique_ptr<TAboutBox> box_;
};

QTEST_MAIN(TAboutBoxTest)
#include "TAboutBoxTest.moc"
