// The main window and its journal, on Qt's offscreen platform: a run a crash
// left in RS232.txt offered at start and, on Yes, loaded into the grid and
// the plot ready to be saved; on No kept aside; no question without one; a
// second window on the same journal told that it is held.
#include "WindowTestKit.h"
#include "BoxAnswerer.h"
#include "GridCells.h"
#include "acquisition/TCinetiqueMain.h"
#include "instruments/DeviceCatalogue.h"
#include "platform/FormatSettings.h"
#include "platform/QtSettingsStore.h"
#include "plot/PlotBox.h"
#include "shell/QtShell.h"

#include <QApplication>
#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QMessageBox>
#include <QTableWidget>
#include <QTemporaryDir>
#include <QTest>
#include <QToolButton>

#include <memory>

using namespace acq;

namespace {

bool writeFile(const QString& path, const QByteArray& bytes) {
  QFile f(path);
  return f.open(QIODevice::WriteOnly | QIODevice::Truncate) && f.write(bytes) == bytes.size();
}

// A journal of three points on a pH meter and a thermometer, cut in the
// middle of its fourth line, as a power cut leaves it.
const QByteArray kJournalCoupe =
    "Appareils RS232 3.20 10/01/2024\r\nt\tpH\tT\r\ns\t\t\xB0" "C\r\n"
    "0\t7.01\t20.5\r\n2\t7.02\t20.6\r\n4\t7.04\t20.8\r\n6\t7.0";

}  // namespace

class JournalWindowTest : public QObject {
  Q_OBJECT

 private slots:
  void init() {
    dir_ = std::make_unique<QTemporaryDir>();
    QVERIFY(dir_->isValid());
    catalogue_ = std::make_unique<DeviceCatalogue>();
    QVERIFY(loadBuiltinCatalogue(*catalogue_, shell_, dir_->path()));
    settings_ = std::make_unique<QtSettingsStore>(dir_->filePath("RS232.conf"));
    answer_.texts.clear();
  }

  void cleanup() {
    for (auto& w : windows_) w->engine().setDataSaved(true);
    windows_.clear();
    settings_.reset();
    catalogue_.reset();
    dir_.reset();
  }

  // Yes: the three whole points become the window's, in the grid and on the
  // plot, the run stands ended and unsaved, and the journal's file is kept
  // aside under a dated name.
  void interruptedRunRecovered() {
    leaveInterruptedRun();
    QWidget* prompt = nullptr;
    answer_.next([&prompt](QWidget* box) {
      prompt = box;
      if (const QString shot = qEnvironmentVariable("ACQUILAB_SHOTS"); !shot.isEmpty())
        box->grab().save(shot + "/recovery-prompt.png");
      static_cast<QMessageBox*>(box)->button(QMessageBox::Yes)->click();
    });
    TCinetiqueMain& w = show();
    QTRY_VERIFY_WITH_TIMEOUT(prompt != nullptr, 10000);
    QCOMPARE(answer_.texts.last(),
             QString("Une acquisition a été interrompue le 03/05/2024 à 14:22 : récupérer ses 3 points ?"));

    QCOMPARE(w.store().NbrePoints, 3);
    QCOMPARE(w.engine().NbreVoies(), 2);
    QCOMPARE(w.engine().state(), eaTerminee);
    QVERIFY(!w.engine().dataSaved());
    QCOMPARE(gridHeader(w, 0), QString("t\ns"));
    QCOMPARE(gridHeader(w, 1), QString("pH\n"));
    QCOMPARE(gridHeader(w, 2), QString("T\n°C"));
    const char* const rows[3][3] = {{"0", "7.01", "20.5"}, {"2", "7.02", "20.6"}, {"4", "7.04", "20.8"}};
    for (int r = 0; r < 3; ++r)
      for (int c = 0; c < 3; ++c) QCOMPARE(gridCell(w, r, c), QString(rows[r][c]));
    QCOMPARE(w.Grid->model()->rowCount() > 3 ? gridCell(w, 3, 0) : QString(), QString());
    QVERIFY(w.button(MainCommand::CurSaveBtn)->isEnabled());
    QVERIFY(!w.button(MainCommand::EnregistreBtn)->isEnabled());
    QVERIFY(w.button(MainCommand::ResetBtn)->isEnabled());

    // The window as the user sees it (painted), kept when asked for.
    const QPixmap vue = w.grab();
    if (const QString shot = qEnvironmentVariable("ACQUILAB_SHOTS"); !shot.isEmpty())
      QVERIFY(vue.save(shot + "/recovered-run.png"));
    // The plot shows the points: the pH curve's colour on its second point.
    const QImage image = w.Oscillo->image();
    const int x = w.graphe().scaleX.PosWindow(2);
    const int y = w.graphe().scaleY[0].PosWindow(7.02);
    QVERIFY(image.rect().contains(x, y));
    bool drawn = false;
    for (int dx = -2; dx <= 2 && !drawn; ++dx)
      for (int dy = -2; dy <= 2 && !drawn; ++dy) drawn = (image.pixel(x + dx, y + dy) & 0xFFFFFFu) != 0xFFFFFFu;
    QVERIFY2(drawn, "no point drawn where the second pH point is");

    QVERIFY(!QFile::exists(journal()));
    QVERIFY(!QFile::exists(journal() + ".encours"));
    QCOMPARE(keptRuns().size(), 1);
  }

  // No: nothing is loaded and the kept file stays for later (acquilab-cli
  // recover); the next start does not ask again.
  void interruptedRunDeclined() {
    leaveInterruptedRun();
    answer_.no();
    TCinetiqueMain& w = show();
    QTRY_COMPARE_WITH_TIMEOUT(answer_.texts.size(), qsizetype{1}, 10000);
    QVERIFY(answer_.texts.last().startsWith("Une acquisition a été interrompue le "));
    QCOMPARE(w.store().NbrePoints, 0);
    QVERIFY(w.engine().state() != eaTerminee);
    QCOMPARE(keptRuns().size(), 1);
    QVERIFY(!QFile::exists(journal() + ".encours"));

    windows_.clear();
    show();
    QTRY_VERIFY_WITH_TIMEOUT(QFile::exists(journal() + ".lock"), 10000);
    QVERIFY(QApplication::activeModalWidget() == nullptr);
    QCOMPARE(answer_.texts.size(), qsizetype{1});
  }

  // A journal whose run ended (no marker) is not offered and stays in place.
  void finishedRunNotOffered() {
    QVERIFY(writeFile(journal(), kJournalCoupe));
    show();
    QTRY_VERIFY_WITH_TIMEOUT(QFile::exists(journal() + ".lock"), 10000);
    QVERIFY(QApplication::activeModalWidget() == nullptr);
    QVERIFY(answer_.texts.isEmpty());
    QVERIFY(QFile::exists(journal()));
    QVERIFY(keptRuns().isEmpty());
  }

  // A second window on the same journal is told who holds it, and does not
  // take the first window's interrupted run.
  void secondWindowTold() {
    show();
    QTRY_VERIFY_WITH_TIMEOUT(QFile::exists(journal() + ".lock"), 10000);
    leaveInterruptedRun();
    answer_.ok();
    show();
    QTRY_COMPARE_WITH_TIMEOUT(answer_.texts.size(), qsizetype{1}, 10000);
    QCOMPARE(answer_.texts.last(), QString("Le journal %1 est déjà utilisé par un autre programme (processus %2) : "
                                           "cette fenêtre n'y copiera pas ses points.")
                                       .arg(journal())
                                       .arg(QCoreApplication::applicationPid()));
    QVERIFY(QFile::exists(journal() + ".encours"));
    QVERIFY(keptRuns().isEmpty());
  }

 private:
  QString journal() const { return dir_->filePath("RS232.txt"); }
  QStringList keptRuns() const { return QDir(dir_->path()).entryList({"RS232-*.txt"}, QDir::Files); }

  // The journal of a run cut short on 3 May 2024 at 14:22, still marked.
  void leaveInterruptedRun() {
    QVERIFY(writeFile(journal(), kJournalCoupe));
    QVERIFY(writeFile(journal() + ".encours", "acquisition en cours\r\n"));
    QFile f(journal());
    QVERIFY(f.open(QIODevice::ReadWrite));
    QVERIFY(f.setFileTime(QDateTime(QDate(2024, 5, 3), QTime(14, 22, 40)), QFileDevice::FileModificationTime));
  }

  TCinetiqueMain& show() {
    windows_.push_back(std::make_unique<TCinetiqueMain>(MainWindowServices{*catalogue_, *settings_, shell_, {}, ""}));
    TCinetiqueMain& w = *windows_.back();
    w.show();
    [&] { QVERIFY(QTest::qWaitForWindowExposed(&w)); }();
    return w;
  }

  ScopedFormatSettings format_{'.'};
  QtShell shell_;
  std::unique_ptr<QTemporaryDir> dir_;
  std::unique_ptr<DeviceCatalogue> catalogue_;
  std::unique_ptr<QtSettingsStore> settings_;
  std::vector<std::unique_ptr<TCinetiqueMain>> windows_;
  BoxAnswerer answer_;
};

QTEST_MAIN(JournalWindowTest)
#include "JournalWindowTest.moc"
