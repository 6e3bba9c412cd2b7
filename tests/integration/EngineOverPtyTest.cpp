// The acquisition engine on the Qt serial ports, timers and event loop, with
// real pseudo-terminals: the test plays a pH meter that answers each request
// and a balance that sends on its own. A short time scan ends by itself with
// its points in the store and the journal; a meter unplugged mid-run leaves
// the program running, the balance live and the recorded points intact.
#include "PseudoTerminal.h"

#include "acquisition/AcquisitionEngine.h"
#include "acquisition/MeasurementJournal.h"
#include "acquisition/WindowlessView.h"
#include "instruments/BuiltinCatalogue.h"
#include "platform/MemIniFile.h"
#include "platform/PortTable.h"
#include "platform/QtTiming.h"

#include <QDeadlineTimer>
#include <QElapsedTimer>
#include <QFile>
#include <QTemporaryDir>
#include <QTest>

#include <array>
#include <cmath>
#include <ctime>
#include <functional>
#include <memory>
#include <vector>

using namespace acq;

namespace {

// The window as the engine sees it: the windowless view keeps the labels,
// the "Pas de réponse" text, the state and the messages.
using RecordingView = WindowlessView;

double processCpuSeconds() {
  timespec t{};
  clock_gettime(CLOCK_PROCESS_CPUTIME_ID, &t);
  return static_cast<double>(t.tv_sec) + static_cast<double>(t.tv_nsec) / 1e9;
}

// The pH meter on COM1 answers "+07.02\r" to each "pH?" request; the balance
// on COM2 sends a new mass every 300 ms. Both are definitions of the built-in
// catalogue; their reply delays are shortened so that a 1 s period is allowed.
class Bench {
 public:
  static constexpr int kPhMeter = 0;
  static constexpr int kBalance = 1;

  Bench() {
    MemIniFile ini;
    ini.setBytes(builtinCatalogue());
    phMeter_.LitIni("Hanna pH 30x (pH)", ini);
    balance_.LitIni("Ohaus Pioneer", ini);
    phMeter_.ComNumber = 1;
    balance_.ComNumber = 2;
    phMeter_.Delai = 300;
    balance_.Delai = 300;
    ports_.setMapping(1, phPty.slavePath().toStdString());
    ports_.setMapping(2, balancePty.slavePath().toStdString());
    settings_.journalPath = (dir_.path() + "/RS232.txt").toStdString();
    engine = std::make_unique<AcquisitionEngine>(
        EngineServices{ports_, timers_, clock_, pump_, view, store}, settings_);
    engine->setTrace(false);
    const std::array<Tappareil*, 2> voies{&phMeter_, &balance_};
    engine->setChannels(voies);
    sinceBalance_.start();
  }

  bool ready() const { return phPty.ok() && balancePty.ok() && dir_.isValid(); }

  // Binds the channels for a time scan and waits until both show a value.
  bool prepareTimeScan(int dureeSecondes) {
    engine->setMode({maTemps, engine->mode().CodeBeep});
    engine->setTimeBase({1000, dureeSecondes, engine->timeBase().DeltatMinMs});
    engine->prepare();
    return engine->scanTimeBase().wholeSecondMinimum() == 1000 && engine->channel(kPhMeter).VoieSerieOK && engine->channel(kBalance).VoieSerieOK &&
           serveUntil([&] { return !view.label(kPhMeter).empty() && !view.label(kBalance).empty(); }, 5000);
  }

  // Plays the instruments and handles the program's events until `done` or
  // the deadline; whether `done` came.
  bool serveUntil(const std::function<bool()>& done, int timeoutMs) {
    const QDeadlineTimer deadline(timeoutMs);
    while (!done()) {
      if (deadline.hasExpired()) return false;
      serve();
    }
    return true;
  }

  // One slice of about 20 ms of both instruments' lives.
  void serve() {
    if (phPlugged_) {
      requests_ += phPty.read(64, 10);
      for (qsizetype cr = requests_.indexOf('\r'); cr >= 0; cr = requests_.indexOf('\r')) {
        if (requests_.left(cr).contains("pH?")) phPty.write("+07.02\r");
        requests_.remove(0, cr + 1);
      }
    }
    if (sinceBalance_.elapsed() >= 300) {
      sinceBalance_.restart();
      ++masses_;
      balancePty.write(QByteArray("    12.") + QByteArray::number(3400 + masses_ % 100) + " g  \r\n");
    }
    balancePty.read(64, 10);  // the balance is never asked anything: a pause that handles events
  }

  void unplugPhMeter() {
    phPlugged_ = false;
    phPty.closeMaster();
  }

  // What the journal file holds, and what it should hold for the store.
  QByteArray journalContent() const {
    QFile file(QString::fromStdString(settings_.journalPath));
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
  }
  QByteArray journalOfStore() {
    const std::array<Tappareil*, 2> voies{&phMeter_, &balance_};
    Text all = MeasurementJournal::headerText(store.mondeX, voies);
    for (int k = 0; k < store.NbrePoints; ++k) all += MeasurementJournal::pointLine(store, static_cast<std::size_t>(k));
    return QByteArray::fromStdString(all);
  }

  PseudoTerminal phPty;
  PseudoTerminal balancePty;
  RecordingView view;
  SampleStore store;
  std::unique_ptr<AcquisitionEngine> engine;

 private:
  QTemporaryDir dir_;
  Tappareil phMeter_;
  Tappareil balance_;
  PortTable ports_{{}, PortTable::SystemPorts::Ignored};
  QtTimerFactory timers_;
  QtClock clock_;
  QtEventPump pump_;
  EngineSettings settings_;
  bool phPlugged_ = true;
  QByteArray requests_;
  QElapsedTimer sinceBalance_;
  int masses_ = 0;
};

double valueAt(const SampleStore& store, int voie, int k) {
  return store.mondeY[static_cast<std::size_t>(voie)].valeur[static_cast<std::size_t>(k)];
}

}  // namespace

class EngineOverPtyTest : public QObject {
  Q_OBJECT

 private slots:
  void aShortTimeScanEndsByItselfWithItsPointsInTheJournal() {
    Bench bench;
    QVERIFY(bench.ready());
    QVERIFY(bench.prepareTimeScan(3));
    bench.engine->start();
    QCOMPARE(bench.view.etat(), eaEnCours);

    QVERIFY(bench.serveUntil([&] { return bench.view.etat() == eaTerminee; }, 8000));
    const int n = bench.store.NbrePoints;
    QVERIFY2(n >= 3 && n <= 5, qPrintable(QString::number(n)));
    for (int k = 0; k < n; ++k) {
      QCOMPARE(valueAt(bench.store, Bench::kPhMeter, k), 7.02);
      const double masse = valueAt(bench.store, Bench::kBalance, k);
      QVERIFY2(masse >= 12.34 && masse < 12.35, qPrintable(QString::number(masse)));
      if (k > 0) QVERIFY(bench.store.mondeX.valeur[static_cast<std::size_t>(k)] >
                         bench.store.mondeX.valeur[static_cast<std::size_t>(k - 1)]);
    }
    QCOMPARE(bench.journalContent(), bench.journalOfStore());
    QVERIFY(bench.view.shownMessages().empty());
  }

  void anUnpluggedMeterLeavesTheRunAliveAndItsPointsKept() {
    Bench bench;
    QVERIFY(bench.ready());
    QVERIFY(bench.prepareTimeScan(60));
    bench.engine->start();
    QVERIFY(bench.serveUntil([&] { return bench.store.NbrePoints >= 3; }, 6000));

    bench.unplugPhMeter();
    const int avant = bench.store.NbrePoints;
    std::vector<std::array<double, 3>> points;
    for (int k = 0; k < avant; ++k)
      points.push_back({bench.store.mondeX.valeur[static_cast<std::size_t>(k)], valueAt(bench.store, 0, k),
                        valueAt(bench.store, 1, k)});

    // The meter is shown as silent, the balance's label still follows it.
    QVERIFY(bench.serveUntil([&] { return bench.view.noReplyText() == "Pas de réponse"; }, 4000));
    const Text masse = bench.view.label(Bench::kBalance);
    QVERIFY(bench.serveUntil([&] { return bench.view.label(Bench::kBalance) != masse; }, 2000));

    // Two seconds of a silent meter cost little processor time: no busy loop.
    const double cpuAvant = processCpuSeconds();
    QElapsedTimer wall;
    wall.start();
    bench.serveUntil([] { return false; }, 2000);
    const double cpu = processCpuSeconds() - cpuAvant;
    const double secondes = static_cast<double>(wall.elapsed()) / 1000.0;
    QVERIFY2(cpu < 0.5 * secondes, qPrintable(QString("%1 s of processor in %2 s").arg(cpu).arg(secondes)));
    QCOMPARE(bench.view.noReplyText(), Text("Pas de réponse"));
    QCOMPARE(bench.view.etat(), eaEnCours);

    bench.engine->stop();
    QCOMPARE(bench.view.etat(), eaTerminee);
    QVERIFY(bench.store.NbrePoints >= avant);
    for (int k = 0; k < avant; ++k) {
      QCOMPARE(bench.store.mondeX.valeur[static_cast<std::size_t>(k)], points[static_cast<std::size_t>(k)][0]);
      QCOMPARE(valueAt(bench.store, 0, k), points[static_cast<std::size_t>(k)][1]);
      QCOMPARE(valueAt(bench.store, 1, k), points[static_cast<std::size_t>(k)][2]);
    }
    QCOMPARE(bench.journalContent(), bench.journalOfStore());
  }
};

QTEST_GUILESS_MAIN(EngineOverPtyTest)

#include "EngineOverPtyTest.moc"
