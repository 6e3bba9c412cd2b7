// A disk that fills up during a run, played with a file-size limit on this
// process: the journal RS232.txt and a data file written while it is full.
// No recorded point may be lost and no half-written file passed off as saved.
#include "FaultBench.h"

#include "link/DataFiles.h"
#include "platform/FileIo.h"

#include <QDir>

#include <csignal>
#include <sys/resource.h>

using namespace acq;
using namespace acq::testing;

namespace {

// Files written by this process cannot grow past `bytes` while it lives: a
// disk that is full from there on (writes fail with EFBIG instead of a signal).
class FileSizeLimit {
 public:
  explicit FileSizeLimit(rlim_t bytes) {
    previousHandler_ = std::signal(SIGXFSZ, SIG_IGN);
    ::getrlimit(RLIMIT_FSIZE, &previous_);
    rlimit limit = previous_;
    limit.rlim_cur = bytes;
    active_ = ::setrlimit(RLIMIT_FSIZE, &limit) == 0;
  }
  ~FileSizeLimit() { lift(); }
  bool active() const { return active_; }
  void lift() {
    if (!active_) return;
    ::setrlimit(RLIMIT_FSIZE, &previous_);
    std::signal(SIGXFSZ, previousHandler_);
    active_ = false;
  }

 private:
  rlimit previous_{};
  void (*previousHandler_)(int) = nullptr;
  bool active_ = false;
};


}  // namespace

class FullDiskTest : public QObject {
  Q_OBJECT

 private slots:
  void aFullDiskLosesNoPointAndNoSavedFile();
};

// The disk fills up after the journal's first points: the failure is shown
// once, the run goes on with every point in the store, the journal keeps only
// whole lines and catches up once there is room again. A data file saved
// meanwhile is reported as not saved and the one saved before stays whole.
void FullDiskTest::aFullDiskLosesNoPointAndNoSavedFile() {
  FaultBench bench(false);
  QVERIFY(bench.ready());
  QVERIFY(bench.prepareTimeScan(120));
  bench.engine->start();
  QVERIFY(bench.serveUntil([&] { return bench.journalContent().count('\n') >= 6; }, 10000));

  const Text dataPath = (bench.dir() + "/dosage.cw3").toStdString();
  PageInfo page;
  page.Memo = {"Suivi du pH d'une solution tampon pendant l'ajout d'eau distillée",
               "Groupe 3, paillasse 7, sonde étalonnée à pH 4 et pH 7 avant la séance"};
  QVERIFY(writeNewDataFile(dataPath, bench.data(), page, "/opt/acquilab/Acquilab64", 45641.5).ok);
  const ByteString saved = readFileBytes(dataPath).value_or("");
  const int avant = bench.store.NbrePoints;
  const qint64 journalSize = bench.journalContent().size();
  QVERIFY(static_cast<qint64>(saved.size()) > journalSize + 10);

  FileSizeLimit full(static_cast<rlim_t>(journalSize + 10));
  QVERIFY(full.active());
  const Text message = "Erreur d'écriture de " + bench.journalPath().toStdString() + " (fichier trop grand)";
  QVERIFY(bench.serveUntil([&] { return !bench.view.messages.empty(); }, 10000));
  QCOMPARE(bench.view.messages.front(), message);
  QVERIFY(bench.serveUntil([&] { return bench.store.NbrePoints >= avant + 4; }, 10000));
  QCOMPARE(bench.engine->state(), eaEnCours);

  const Outcome nouveau = writeNewDataFile(dataPath, bench.data(), page, "/opt/acquilab/Acquilab64", 45641.6);
  QVERIFY(!nouveau.ok);
  QCOMPARE(nouveau.message, "Erreur d'écriture de " + dataPath + " (fichier trop grand)");
  QCOMPARE(readFileBytes(dataPath).value_or(""), saved);
  QCOMPARE(QDir(bench.dir()).entryList({"dosage*"}, QDir::Files), QStringList{"dosage.cw3"});
  const QByteArray journal = bench.journalContent();
  QVERIFY(journal.endsWith("\r\n"));
  QVERIFY(bench.journalOfStore().startsWith(journal));

  full.lift();
  const int seen = bench.store.NbrePoints;
  QVERIFY(bench.serveUntil([&] { return bench.store.NbrePoints >= seen + 3; }, 10000));
  bench.engine->stop();
  QCOMPARE(bench.journalContent(), bench.journalOfStore());
  QCOMPARE(bench.view.messages.size(), std::size_t{1});
  for (int k = 0; k < bench.store.NbrePoints; ++k) QCOMPARE(valueAt(bench.store, FaultBench::kPhMeter, k), 7.02);
}

QTEST_GUILESS_MAIN(FullDiskTest)

#include "FullDiskTest.moc"
