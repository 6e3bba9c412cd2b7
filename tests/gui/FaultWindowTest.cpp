// The window and the start-up facing damaged files and unruly link peers: a
// catalogue without index said and refused, a damaged configuration loaded
// through "Charge configuration" leaving the window usable with its points,
// and link peers that stay silent or flood the window while it acquires.
#include "BoxAnswerer.h"
#include "GridCells.h"
#include "WindowTestKit.h"
#include "../integration/LinkTestKit.h"

#include "acquisition/ChannelPanel.h"
#include "acquisition/TCinetiqueMain.h"
#include "instruments/BuiltinCatalogue.h"
#include "instruments/DeviceCatalogue.h"
#include "platform/FormatSettings.h"
#include "platform/LocalLink.h"
#include "platform/MemIniFile.h"
#include "platform/QtSettingsStore.h"
#include "shell/QtShell.h"

#include <QApplication>
#include <QFile>
#include <QFileDialog>
#include <QLabel>
#include <QLineEdit>
#include <QLocalSocket>
#include <QRandomGenerator>
#include <QTableWidget>
#include <QTemporaryDir>
#include <QTest>
#include <QToolButton>

#include <cmath>
#include <memory>

using namespace acq;

namespace {

// The link's folder of this test only, so that no other test's server meets ours.
const bool privateRuntime = usePrivateLinkFolder();

// The program's boxes, with a record of their texts; a box nobody expects is
// only recorded, so that a test never waits on it.
class StartShell : public QtShell {
 public:
  void showMessage(const Text& message) override {
    messages.push_back(message);
    if (boxExpected) QtShell::showMessage(message);
  }
  bool boxExpected = false;
  std::vector<Text> messages;
};

QByteArray garbage(int size, quint32 seed) {
  QRandomGenerator random(seed);
  QByteArray bytes(size, '\0');
  for (char& c : bytes) c = static_cast<char>(random.bounded(256));
  return bytes;
}

bool writeFile(const QString& path, const QByteArray& bytes) {
  QFile f(path);
  return f.open(QIODevice::WriteOnly | QIODevice::Truncate) && f.write(bytes) == bytes.size();
}

QByteArray builtinText() {
  const ByteString b = builtinCatalogue();
  return QByteArray(b.data(), static_cast<qsizetype>(b.size()));
}

// The good configuration a user loads after a damaged one: the pH meter on
// COM1, one point per press.
const QByteArray kBonneConfig =
    "[Acquisition]\r\nDeltat=1\r\nDuree=20\r\nNvoies=1\r\nMode=1\r\nNom0=Hanna pH 30x (pH)\r\nCOM0=1\r\n";

}  // namespace

class FaultWindowTest : public QObject {
  Q_OBJECT

 private slots:
  void initTestCase() {
    QVERIFY(privateRuntime && dir_.isValid());
    QVERIFY(sim_.start({"--device", "Hanna pH 30x (pH)", "--value", "constant:7.02", "--link", dir_.filePath("com1"),
                        "--device", "Jenway IC 7300 (A)", "--value", "constant:0.5", "--link", dir_.filePath("com2")}));
  }

  // Each test starts from a fresh catalogue: a configuration's device
  // sections change the catalogue's devices in place.
  void init() {
    catalogue_ = std::make_unique<DeviceCatalogue>();
    QVERIFY(loadBuiltinCatalogue(*catalogue_, shell_, dir_.path()));
    settings_ = std::make_unique<QtSettingsStore>(dir_.filePath("RS232.conf"));
    window_ = std::make_unique<TCinetiqueMain>(MainWindowServices{
        *catalogue_, *settings_, shell_,
        {{1, dir_.filePath("com1").toStdString()}, {2, dir_.filePath("com2").toStdString()}}, "",
        service_.toStdString()});
    window_->show();
    QVERIFY(QTest::qWaitForWindowExposed(window_.get()));
  }

  void cleanup() {
    window_->engine().setDataSaved(true);
    window_.reset();
    settings_.reset();
    catalogue_.reset();
  }

  void catalogueAtStart_data() {
    QTest::addColumn<bool>("present");
    QTest::addColumn<QByteArray>("content");
    QTest::addColumn<bool>("inUserFolder");
    QTest::addColumn<bool>("loads");
    QTest::newRow("missing: the built-in copy") << false << QByteArray() << false << true;
    QTest::newRow("empty") << true << QByteArray() << false << false;
    QTest::newRow("binary garbage") << true << garbage(20000, 7) << false << false;
    QTest::newRow("cut in its index") << true << builtinText().left(2000) << false << true;
    QTest::newRow("index naming an absent section") << true << QByteArray("[Index]\r\n0=Fant\xf4me\r\n") << false
                                                    << true;
    QTest::newRow("user's copy empty") << true << QByteArray() << true << false;
  }

  // What the program's start meets: a catalogue that can be used loads
  // without a word; one without index is said, naming the file, and refused
  // (the program then ends before any window).
  void catalogueAtStart() {
    QFETCH(bool, present);
    QFETCH(QByteArray, content);
    QFETCH(bool, inUserFolder);
    QFETCH(bool, loads);
    QTemporaryDir program, user;
    QVERIFY(program.isValid() && user.isValid());
    const QString ini = (inUserFolder ? user : program).filePath("RS232.INI");
    if (present) QVERIFY(writeFile(ini, content));
    if (inUserFolder) QVERIFY(writeFile(program.filePath("RS232.INI"), builtinText()));

    DeviceCatalogue catalogue;
    StartShell shell;
    shell.boxExpected = !loads;
    if (!loads) answer_.ok();
    const bool loaded = catalogue.ChargeCatalogue({program.path().toStdString(), user.path().toStdString()},
                                                  builtinCatalogue(), shell);
    QCOMPARE(loaded, loads);
    if (!loads) {
      QCOMPARE(shell.messages.size(), std::size_t{1});
      QCOMPARE(answer_.texts.last(), "Impossible : " + ini + " non trouvé (aucun appareil dans la section [Index])");
      return;
    }
    QVERIFY(shell.messages.empty());  // silently
    QCOMPARE(catalogue.fromBuiltin, !present);
    QVERIFY(catalogue.Burette != nullptr);
    if (!present) QCOMPARE(catalogue.ListeAppareils.size(), std::size_t{115});
    if (content.startsWith("[Index]")) {
      // Only the index line remains of the device: the defaults of a device file.
      const Tappareil* fantome = catalogue.TrouveAppareil("Fantôme");
      QVERIFY(fantome != nullptr);
      Tappareil defaut;
      defaut.LitIni("Fantôme", MemIniFile());
      QCOMPARE(fantome->Demande, defaut.Demande);
      QCOMPARE(fantome->UniteGrandeur, defaut.UniteGrandeur);
      QCOMPARE(catalogue.ListeAppareils.size(), std::size_t{6});  // with the five USB presets
    } else if (present) {
      QVERIFY(catalogue.TrouveAppareil("BAUSCH Spectronic 501/601 (A)") != nullptr);
      QVERIFY(catalogue.ListeAppareils.size() > 5 && catalogue.ListeAppareils.size() < 115);
    }
  }

  void damagedConfiguration_data() {
    QTest::addColumn<QByteArray>("content");
    QTest::addColumn<bool>("readable");
    QTest::addColumn<int>("mode");
    QTest::addColumn<QStringList>("channels");
    // The warning once the file is read: the keys whose values were replaced.
    QTest::addColumn<QString>("warning");
    const QStringList deux{"Hanna pH 30x (pH)", "Jenway IC 7300 (A)"};
    const QStringList pH{"Hanna pH 30x (pH)"};
    // Unreadable: the state eaNone, the channels and points as they were.
    QTest::newRow("99 channels") << QByteArray("[Acquisition]\r\nNvoies=99\r\nNom0=Hanna pH 30x (pH)\r\n") << false
                                 << int(maIncrement) << deux << QString();
    QTest::newRow("no channel") << QByteArray("[Acquisition]\r\nNvoies=0\r\nMode=3\r\n") << false << int(maIncrement)
                                << deux << QString();
    QTest::newRow("unknown device on a third channel")
        << QByteArray("[Acquisition]\r\nNvoies=3\r\nMode=0\r\nNom0=Hanna pH 30x (pH)\r\nCOM0=1\r\n"
                      "Nom1=Jenway IC 7300 (A)\r\nCOM1=2\r\nNom2=Pas un appareil\r\nCOM2=3\r\n")
        << false << int(maTemps) << deux << QString();
    // Read with the keys' defaults: one channel, its device kept, a time scan.
    QTest::newRow("empty") << QByteArray() << true << int(maTemps) << pH << QString();
    QTest::newRow("binary garbage") << garbage(3000, 11) << true << int(maTemps) << pH << QString();
    QTest::newRow("absurd numbers")
        << QByteArray("[Acquisition]\r\nDeltat=-7\r\nDuree=99999999999999999999\r\nNvoies=1\r\nMode=42\r\n"
                      "Nom0=Hanna pH 30x (pH)\r\nCOM0=0\r\n[Balayage]\r\nBeep=-3\r\nAbscisse=9\r\n")
        << true << int(maTemps) << pH
        << QString("Valeurs hors limites remplacées dans %1 : Deltat=-7 (1), Duree=99999999999999999999 (128), "
                   "Beep=-3 (0), Abscisse=9 (0), Mode=42 (0), COM0=0 (1)");
    QTest::newRow("cut in the channel list")
        << QByteArray("[Acquisition]\r\nDeltat=1\r\nDuree=20\r\nNvoies=2\r\nMode=1\r\nNom0=Hanna pH 30x (pH)\r\n"
                      "COM0=1\r\nNom1=Jenway IC 7")
        << true << int(maIncrement) << deux << QString();
    QTest::newRow("keyboard abscissa upside down and huge")
        << QByteArray("[Acquisition]\r\nNvoies=1\r\nMode=3\r\nNom0=Hanna pH 30x (pH)\r\nCOM0=1\r\n"
                      "[Clavier]\r\nMini=1E308\r\nMaxi=-1E308\r\nNom=V\r\nUnite=mL\r\n")
        << true << int(maClavier) << pH << QString();
  }

  // "Charge configuration" on a damaged file: No to the question keeps the
  // run and its points; Yes gives the documented fallback, never a crash, a
  // file read with replaced values says them once, and the window goes on
  // acquiring once a good file is loaded.
  void damagedConfiguration() {
    QFETCH(QByteArray, content);
    QFETCH(bool, readable);
    QFETCH(int, mode);
    QFETCH(QStringList, channels);
    QFETCH(QString, warning);
    TCinetiqueMain& w = *window_;
    const QString path = dir_.filePath(QString("abime-%1.rs2").arg(++files_));
    QVERIFY(writeFile(path, content));
    threePointsOnTwoChannels();

    chargeConfiguration(path, false);
    QCOMPARE(answer_.texts.last(), QString("Suppression des données"));
    QCOMPARE(w.store().NbrePoints, 3);
    QCOMPARE(w.engine().state(), eaIncrement);
    QCOMPARE(w.engine().NbreVoies(), 2);
    QVERIFY(w.engine().pollingTimer().enabled());

    const qsizetype avant = answer_.texts.size();
    chargeConfiguration(path, true, !warning.isEmpty());
    QCOMPARE(answer_.texts.size(), avant + (warning.isEmpty() ? 1 : 2));  // the question, then the warning
    if (!warning.isEmpty()) QCOMPARE(answer_.texts.last(), warning.arg(path));
    QCOMPARE(int(w.engine().mode().ModeAcq), mode);
    QCOMPARE(channelNames(), channels);
    if (readable) {
      QCOMPARE(w.store().NbrePoints, 0);  // a configuration read starts a new acquisition
      QVERIFY(w.engine().state() != eaNone);
      QVERIFY(w.engine().timeBase().DeltatMs >= 100 && w.engine().timeBase().DeltatMs <= 60000);
      QVERIFY(w.engine().timeBase().DureeMesure >= 1);
    } else {
      QCOMPARE(w.engine().state(), eaNone);
      QCOMPARE(w.store().NbrePoints, 3);  // still there, still to be saved
      QCOMPARE(gridCell(w, 2, 1), QString("7.02"));
      QVERIFY(!w.engine().dataSaved());
    }
    QVERIFY(!w.grab().isNull());  // the plot draws whatever was read

    if (readable && mode == maTemps) {
      QTRY_VERIFY_WITH_TIMEOUT(w.button(MainCommand::EnregistreBtn)->isEnabled(), 10000);
      QTest::mouseClick(w.button(MainCommand::EnregistreBtn), Qt::LeftButton);
      QTRY_VERIFY_WITH_TIMEOUT(w.store().NbrePoints >= 2, 15000);
      w.engine().stop();
      w.engine().setDataSaved(true);
    }

    // A good file afterwards: the window acquires again.
    const QString good = dir_.filePath(QString("bonne-%1.rs2").arg(files_));
    QVERIFY(writeFile(good, kBonneConfig));
    chargeConfiguration(good, true);
    QCOMPARE(w.engine().state(), eaIncrement);
    QCOMPARE(channelNames(), QStringList{"Hanna pH 30x (pH)"});
    QCOMPARE(w.store().NbrePoints, 0);
    QTRY_COMPARE_WITH_TIMEOUT(w.groupBoxs[0]->labelWidget()->text(), QString("pH=7.02 "), 10000);
    w.button(MainCommand::EnregistreBtn)->click();
    QCOMPARE(w.store().NbrePoints, 1);
    QCOMPARE(w.store().mondeY[0].valeur[0], 7.02);
  }

  // Peers that connect and say nothing, or pour megabytes in, while a time
  // scan runs: points keep coming, a proper order is still served, and the
  // unruly peers are dropped without any macro carried out.
  void unrulyLinkPeersDuringATimeScan() {
    TCinetiqueMain& w = *window_;
    Tappareil* pH = catalogue_->TrouveAppareil("Hanna pH 30x (pH)");
    pH->ComNumber = 1;
    w.engine().setTimeBase({1000, 600, w.engine().timeBase().DeltatMinMs});
    w.setAppareils({pH}, maTemps);
    QTRY_VERIFY_WITH_TIMEOUT(w.button(MainCommand::EnregistreBtn)->isEnabled(), 10000);
    QTest::mouseClick(w.button(MainCommand::EnregistreBtn), Qt::LeftButton);
    QTRY_VERIFY_WITH_TIMEOUT(w.store().NbrePoints >= 1, 15000);

    const QByteArray megabytes(8 * 1024 * 1024, 'x');
    RawClient silent(service_.toStdString());
    RawClient headless(service_.toStdString());
    RawClient announced(service_.toStdString());
    RawClient more(service_.toStdString());
    headless.send(megabytes);
    announced.send("EXECUTE ServeurDDE - 8388608\n" + megabytes);
    more.send("EXECUTE ServeurDDE - 5\nFOCUS" + megabytes);
    const int before = w.store().NbrePoints;

    // Points keep coming and an order is answered while the peers are there.
    QTRY_VERIFY_WITH_TIMEOUT(w.store().NbrePoints >= before + 2, 20000);
    w.PagePermise = true;
    QCOMPARE(linkExecute(service_.toStdString(), "ServeurDDE", "", "FOCUS", 10000), LinkResult::Accepted);
    QTRY_VERIFY(!w.PagePermise);
    QCOMPARE(w.engine().state(), eaEnCours);

    QTRY_VERIFY_WITH_TIMEOUT(headless.closed, 20000);
    QTRY_VERIFY_WITH_TIMEOUT(announced.closed, 20000);
    QTRY_VERIFY_WITH_TIMEOUT(more.closed, 20000);
    QTRY_VERIFY_WITH_TIMEOUT(silent.closed, 20000);
    QCOMPARE(headless.received, QByteArray());
    QCOMPARE(announced.received, QByteArray("REFUSED\n"));
    QCOMPARE(more.received, QByteArray("REFUSED\n"));
    QCOMPARE(silent.received, QByteArray());

    const int after = w.store().NbrePoints;
    QTRY_VERIFY_WITH_TIMEOUT(w.store().NbrePoints >= after + 2, 20000);
    QCOMPARE(w.engine().state(), eaEnCours);
    for (int k = 1; k < w.store().NbrePoints; ++k)  // one point per period, none skipped
      QCOMPARE(w.store().mondeX.valeur[static_cast<std::size_t>(k)], double(k));
    w.engine().stop();
  }

 private:
  // The pH meter (COM1) and the spectrophotometer (COM2), one point per
  // press, three points not saved.
  void threePointsOnTwoChannels() {
    TCinetiqueMain& w = *window_;
    Tappareil* pH = catalogue_->TrouveAppareil("Hanna pH 30x (pH)");
    Tappareil* a = catalogue_->TrouveAppareil("Jenway IC 7300 (A)");
    pH->ComNumber = 1;
    a->ComNumber = 2;
    w.setAppareils({pH, a}, maIncrement);
    QTRY_COMPARE_WITH_TIMEOUT(w.groupBoxs[0]->labelWidget()->text(), QString("pH=7.02 "), 10000);
    QTRY_VERIFY_WITH_TIMEOUT(!std::isnan(w.engine().channel(1).ValeurCourante), 10000);
    for (int k = 0; k < 3; ++k) w.button(MainCommand::EnregistreBtn)->click();
    QCOMPARE(w.store().NbrePoints, 3);
    QVERIFY(!w.engine().dataSaved());
  }

  // "Charge configuration" choosing `path`; the question about the points
  // not saved, when it comes, answered with `yes`; `warned`: a warning comes
  // once the file is read, and is closed.
  void chargeConfiguration(const QString& path, bool yes, bool warned = false) {
    TCinetiqueMain& w = *window_;
    const bool question = w.store().NbrePoints > 0 && !w.engine().dataSaved();
    bool chosen = false;
    answer_.next([this, path, yes, question, warned, &chosen](QWidget* box) {
      auto* d = qobject_cast<QFileDialog*>(box);
      if (d == nullptr) {
        box->close();
        return;
      }
      QCOMPARE(d->windowTitle(), QString("Lecture configuration"));
      auto* name = d->findChild<QLineEdit*>("fileNameEdit");
      QVERIFY(name != nullptr);
      name->setText(path);
      if (question)
        answer_.next([this, yes, warned](QWidget* b) {
          static_cast<QMessageBox*>(b)->button(yes ? QMessageBox::Yes : QMessageBox::No)->click();
          if (yes && warned) answer_.ok();
        });
      else if (warned)
        answer_.ok();
      chosen = true;
      static_cast<QDialog*>(d)->accept();
    });
    w.ChargeconfigItemClick();
    QVERIFY(chosen);
  }

  QStringList channelNames() {
    QStringList names;
    const AcquisitionEngine& e = window_->engine();
    for (int i = 0; i < e.NbreVoies(); ++i)
      names << QString::fromStdString(e.device(i)->NomAppareil);
    return names;
  }

  ScopedFormatSettings format_{'.'};
  QTemporaryDir dir_;
  int files_ = 0;
  QString service_ = "acq-fault-test-" + QString::number(QCoreApplication::applicationPid());
  QtShell shell_;
  SimulatedInstruments sim_;
  std::unique_ptr<DeviceCatalogue> catalogue_;
  std::unique_ptr<QtSettingsStore> settings_;
  std::unique_ptr<TCinetiqueMain> window_;
  BoxAnswerer answer_;
};

QTEST_MAIN(FaultWindowTest)
#include "FaultWindowTest.moc"
