// The About box on a real main window: its texts, and its three buttons
// opening the program's pages through the desktop (caught here by a URL
// handler), "Liste Curvalis" being the default button that also closes it.
#include "WindowTestKit.h"
#include "acquisition/TCinetiqueMain.h"
#include "dialogs/AboutLinks.h"
#include "dialogs/TAboutBox.h"
#include "instruments/BuiltinCatalogue.h"
#include "instruments/DeviceCatalogue.h"
#include "platform/MemIniFile.h"
#include "platform/QtSettingsStore.h"
#include "shell/QtShell.h"

#include <QDesktopServices>
#include <QLabel>
#include <QPushButton>
#include <QTemporaryDir>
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
    QVERIFY(dir_.isValid());
    QVERIFY(loadBuiltinCatalogue(catalogue_, shell_, dir_.path()));
    QDesktopServices::setUrlHandler("https", &browser_, "open");
  }

  void cleanupTestCase() { QDesktopServices::unsetUrlHandler("https"); }

  void init() {
    settings_ = std::make_unique<QtSettingsStore>(dir_.filePath("RS232.conf"));
    window_ = std::make_unique<TCinetiqueMain>(MainWindowServices{catalogue_, *settings_, shell_, {}, ""});
    window_->show();
    QVERIFY(QTest::qWaitForWindowExposed(window_.get()));
    box_ = std::make_unique<TAboutBox>(*window_);
    browser_.opened.clear();
  }

  void cleanup() {
    box_.reset();
    window_->engine().setDataSaved(true);
    window_.reset();
    settings_.reset();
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

  QTemporaryDir dir_;
  QtShell shell_;
  UrlRecorder browser_;
  DeviceCatalogue catalogue_;
  std::unique_ptr<QtSettingsStore> settings_;
  std::unique_ptr<TCinetiqueMain> window_;
  std::unique_ptr<TAboutBox> box_;
};

QTEST_MAIN(TAboutBoxTest)
#include "TAboutBoxTest.moc"
