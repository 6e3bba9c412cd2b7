// The window in the language of the system or of the settings: captions of
// the main window, of two dialogs and of Qt's own buttons, the help pages of
// the language, and files that stay the same whatever the language. The
// system's language comes from the test's environment (LANG), the one the
// test expects from ACQUILAB_EXPECTED_LANGUAGE ("fr" or "en").
#include "MainWindowBench.h"
#include "dialogs/TAboutBox.h"
#include "dialogs/TBalayageDlg.h"
#include "platform/LanguageChoice.h"
#include "platform/Translate.h"
#include "shell/HelpWindow.h"
#include "shell/QtTranslations.h"

#include <QFile>
#include <QMenu>
#include <QMessageBox>
#include <QSettings>
#include <QTimer>
#include <QToolButton>
#include <QtTest>

using namespace acq;

namespace {

// The captions that tell the languages apart, in French and in English.
struct Captions {
  const char* fichier;
  const char* mode;
  const char* acquerir;
  const char* dosage;
  const char* sauveConfig;
  const char* modeDlg;
  const char* aPropos;
  const char* oui;  // Qt's own Yes button
  const char* aideSommaire;
};
constexpr Captions kFrancais{"Fichier", "Mode acquisition", "Acquérir", "Dosage", "Enregistre configuration",
                             "Mode d'acquisition", "A propos", "&Oui", "Sommaire"};
constexpr Captions kAnglais{"File", "Acquisition mode", "Acquire", "Titration", "Save configuration",
                            "Acquisition mode", "About", "&Yes", "Contents"};

// The ids of a help page's parts, in their order.
QStringList anchors(const QString& html) {
  QStringList ids;
  const QRegularExpression id(" id=\"([^\"]+)\"");
  for (auto it = id.globalMatch(html); it.hasNext();) ids << it.next().captured(1);
  return ids;
}

QString pageFrancaise(const char* page) {
  QFile f(QString(ACQUILAB_HELP_DIR) + "/" + page);
  return f.open(QIODevice::ReadOnly) ? QString::fromUtf8(f.readAll()) : QString();
}

Language expectedSystemLanguage() {
  return qEnvironmentVariable("ACQUILAB_EXPECTED_LANGUAGE") == "fr" ? Language::French : Language::English;
}

}  // namespace

class LanguageWindowTest : public QObject {
  Q_OBJECT

 private slots:
  void initTestCase() { QVERIFY(bench_.start()); }
  void cleanupTestCase() {
    bench_.stop();
    installeTraductions(Language::French);
  }
  void cleanup() { bench_.reset(); }

  // The language of the settings' "Langue" section, else of the system,
  // gives the captions of the window, its dialogs and Qt's own buttons.
  void captionsFollowTheLanguage_data() {
    QTest::addColumn<QString>("reglage");
    QTest::addColumn<bool>("anglais");
    const bool systeme = expectedSystemLanguage() == Language::English;
    QTest::newRow("system") << QString() << systeme;
    QTest::newRow("setting fr") << "fr" << false;
    QTest::newRow("setting en") << "en" << true;
    QTest::newRow("setting unknown: system") << "de" << systeme;
  }
  void captionsFollowTheLanguage() {
    QFETCH(QString, reglage);
    QFETCH(bool, anglais);
    const QString fichier = "langue-" + QString(QTest::currentDataTag()).replace(' ', '_') + ".ini";
    if (!reglage.isEmpty()) {
      QSettings ini(bench_.dir.filePath(fichier), QSettings::IniFormat);
      ini.setValue("Langue/Langue", reglage);
    }
    QtSettingsStore reglages(bench_.dir.filePath(fichier));
    const Language langue = langueDuSysteme(reglages);
    QCOMPARE(langue == Language::English, anglais);
    QVERIFY(installeTraductions(langue) || !anglais);  // the English texts are built in
    const Captions& c = anglais ? kAnglais : kFrancais;

    TCinetiqueMain& w = bench_.make(fichier);
    QCOMPARE(w.FileBtn->text(), QString::fromUtf8(c.fichier));
    QCOMPARE(w.ModeAcqBtn->text(), QString::fromUtf8(c.mode));
    QCOMPARE(w.button(MainCommand::EnregistreBtn)->text(), QString::fromUtf8(c.acquerir));
    QCOMPARE(w.button(MainCommand::BuretteBtn)->text(), QString::fromUtf8(c.dosage));
    QCOMPARE(w.SauveConfigItem->text(), QString::fromUtf8(c.sauveConfig));
    TBalayageDlg& mode = *w.BalayageDlg;
    QCOMPARE(mode.windowTitle(), QString::fromUtf8(c.modeDlg));
    TAboutBox aPropos(w.shell(), &w);
    QCOMPARE(aPropos.windowTitle(), QString::fromUtf8(c.aPropos));
    HelpWindow aide(ACQUILAB_HELP_DIR, bench_.shell);
    QCOMPARE(aide.SommaireBtn->text(), QString::fromUtf8(c.aideSommaire));
    // With ACQUILAB_SHOT_DIR set, the window and the two dialogs as images.
    if (const QString dossier = qEnvironmentVariable("ACQUILAB_SHOT_DIR"); !dossier.isEmpty()) {
      const QString langue = anglais ? "en" : "fr";
      mode.show();
      aPropos.show();
      QVERIFY(QTest::qWaitForWindowExposed(&mode));
      QVERIFY(w.grab().save(dossier + "/main-" + langue + ".png"));
      QVERIFY(mode.grab().save(dossier + "/mode-" + langue + ".png"));
      QVERIFY(aPropos.grab().save(dossier + "/about-" + langue + ".png"));
    }
    // The core's messages go through the same translations.
    QCOMPARE(QString::fromStdString(coreTr("acq::MultimeterView", "Pas de réponse")),
             anglais ? QString("No reply") : QString::fromUtf8("Pas de réponse"));

    // Qt's own Yes button: French needs Qt's translations installed.
    QStringList boutons;
    QTimer::singleShot(50, [&boutons] {
      if (auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget())) {
        for (QAbstractButton* b : box->buttons()) boutons << b->text();
        box->reject();
      }
    });
    bench_.shell.Confirmation("?");
    if (anglais || QFile::exists(QLibraryInfo::path(QLibraryInfo::TranslationsPath) + "/qtbase_fr.qm"))
      QVERIFY2(boutons.contains(QString::fromUtf8(c.oui)), qPrintable(boutons.join(", ")));
  }

  // A message of the core shown in the window: an instrument that does not
  // answer is said in the language installed.
  void noReplyInTheLanguage_data() {
    QTest::addColumn<bool>("anglais");
    QTest::newRow("fr") << false;
    QTest::newRow("en") << true;
  }
  void noReplyInTheLanguage() {
    QFETCH(bool, anglais);
    installeTraductions(anglais ? Language::English : Language::French);
    TCinetiqueMain& w = bench_.make("langue-pas-de-reponse.ini");
    w.setAppareils({bench_.pH(), bench_.muet()}, maTemps);
    QTRY_VERIFY_WITH_TIMEOUT(
        w.LabelPb->text().startsWith(anglais ? QString("No reply") : QString::fromUtf8("Pas de réponse")), 10000);
    QTRY_VERIFY_WITH_TIMEOUT(w.groupBoxs[0]->labelWidget()->text().startsWith("pH="), 10000);
    MainWindowBench::shot(anglais ? "pas-de-reponse-en" : "pas-de-reponse-fr");
  }

  // The help window opens the pages of the language.
  void helpPagesOfTheLanguage_data() {
    QTest::addColumn<bool>("anglais");
    QTest::newRow("fr") << false;
    QTest::newRow("en") << true;
  }
  void helpPagesOfTheLanguage() {
    QFETCH(bool, anglais);
    const Language langue = anglais ? Language::English : Language::French;
    const QString dossier = dossierAide(ACQUILAB_HELP_DIR, langue);
    QCOMPARE(QFileInfo(dossier).fileName(), anglais ? QString("en") : QFileInfo(ACQUILAB_HELP_DIR).fileName());
    for (const char* page : {"index.html", "topic-4.html", "topic-9.html", "topic-13.html", "topic-14.html"}) {
      QFile f(dossier + "/" + page);
      QVERIFY2(f.open(QIODevice::ReadOnly), page);
      const QString html = QString::fromUtf8(f.readAll());
      const QRegularExpression lang("<html lang=\"([a-z]+)\"");
      QCOMPARE(lang.match(html).captured(1), anglais ? QString("en") : QString("fr"));
      // A page in English has every part of the French one: the window's
      // help buttons open pages at these anchors.
      QCOMPARE(anchors(html), anchors(pageFrancaise(page)));
    }
  }

  // A configuration file and a data file written in French and in English
  // hold the same bytes: tags, keys and names do not follow the language.
  void filesDoNotDependOnTheLanguage() {
    QByteArray config[2], donnees[2];
    for (const Language langue : {Language::French, Language::English}) {
      const int i = langue == Language::English;
      installeTraductions(langue);
      TCinetiqueMain& w = bench_.make("fichiers.ini");
      QVERIFY(bench_.troisPointsClavier());
      const QString nom = bench_.dir.filePath(QString("fichiers-%1").arg(i));
      w.SauveConfig((nom + ".rs2").toStdString());
      QVERIFY(w.enregistreFichier((nom + ".txt").toStdString()));
      for (auto [suffixe, contenu] : {std::pair{".rs2", &config[i]}, std::pair{".txt", &donnees[i]}}) {
        QFile f(nom + suffixe);
        QVERIFY2(f.open(QIODevice::ReadOnly), qPrintable(f.fileName()));
        *contenu = f.readAll();
      }
      bench_.reset();
    }
    QVERIFY(!config[0].isEmpty());
    QVERIFY(!donnees[0].isEmpty());
    QCOMPARE(config[1], config[0]);
    QCOMPARE(donnees[1], donnees[0]);
  }

 private:
  MainWindowBench bench_;
};

QTEST_MAIN(LanguageWindowTest)
#include "LanguageWindowTest.moc"
