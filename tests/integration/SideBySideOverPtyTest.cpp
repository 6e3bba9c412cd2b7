// The polling cycle over real pseudo-terminals, instruments played by
// instrument-sim: the ports are asked side by side, the channels sharing a
// port in their order, each value stamped when its reply completes; a slow
// port holds back no other, a silent one is said without stopping the others.
#include "PseudoTerminal.h"
#include "RecordingView.h"

#include "acquisition/AcquisitionEngine.h"
#include "instruments/BuiltinCatalogue.h"
#include "platform/FormatSettings.h"
#include "platform/MemIniFile.h"
#include "platform/PortTable.h"
#include "platform/QtTiming.h"

#include <QDeadlineTimer>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <QTest>

#include <algorithm>
#include <cmath>
#include <map>
#include <memory>
#include <span>
#include <vector>

using namespace acq;
using namespace acq::testing;

namespace {

constexpr char kPH[] = "Hanna pH 30x (pH)";

// One simulated instrument: its COM number, its values and how slowly it talks.
struct SimDevice {
  int com;
  QString values;   // instrument-sim's --value
  int byteGapMs;    // 0: the reply at once
};

// instrument-sim playing `devices`, each on a link COMn in a temporary folder,
// and an engine scanning `channels` (their COM numbers) every second with
// the program's Qt ports, timers and event loop. Silent COM numbers are
// pseudo-terminals nobody answers on. `paced`: the instruments talk at their
// lines' baud rate, and do not hear a request while they talk.
class Bench {
 public:
  Bench(const std::vector<SimDevice>& devices, const std::vector<int>& silent, bool paced = false) {
    QVERIFY(dir.isValid());
    QStringList args;
    if (paced) args << "--paced";
    for (const SimDevice& d : devices) {
      const QString link = dir.filePath(QStringLiteral("COM%1").arg(d.com));
      args << "--device" << kPH << "--value" << d.values << "--link" << link << "--com" << QString::number(d.com);
      if (d.byteGapMs > 0) args << "--byte-gap" << QString::number(d.byteGapMs);
      mapping[d.com] = link.toStdString();
    }
    for (int com : silent) {
      muets.push_back(std::make_unique<PseudoTerminal>());
      QVERIFY(muets.back()->ok());
      mapping[com] = muets.back()->slavePath().toStdString();
    }
    sim.setProgram(QStringLiteral(INSTRUMENT_SIM));
    sim.setArguments(args);
    sim.start();
    QVERIFY(sim.waitForStarted(10000));
    for (const SimDevice& d : devices) QTRY_VERIFY_WITH_TIMEOUT(QFileInfo::exists(QString::fromStdString(mapping[d.com])), 10000);
    catalogue.setBytes(builtinCatalogue());
    ports = std::make_unique<PortTable>(mapping, PortTable::SystemPorts::Ignored);
  }
  ~Bench() {
    if (engine) engine->releaseChannels();
    sim.terminate();
    sim.waitForFinished(10000);
  }

  // Channel i on COM coms[i] (each its own copy of the pH meter), a 1 s scan;
  // `trace`: port traces on; `atACycleEnd`: started the moment a cycle of the
  // waiting instruments ends, else at once.
  void start(const std::vector<int>& coms, bool trace, bool atACycleEnd = false) {
    for (int com : coms) {
      devices.push_back(std::make_unique<Tappareil>());
      devices.back()->LitIni(kPH, catalogue);
      devices.back()->ComNumber = static_cast<std::uint16_t>(com);
      devices.back()->Delai = 100;
    }
    std::vector<Tappareil*> voies;
    for (auto& d : devices) voies.push_back(d.get());
    EngineSettings settings;
    settings.journalPath = dir.filePath("RS232.txt").toStdString();
    engine = std::make_unique<AcquisitionEngine>(EngineServices{*ports, timers, clock, pump, view, store}, settings);
    engine->setTrace(trace);
    engine->setChannels(std::span<Tappareil* const>(voies.data(), voies.size()));
    engine->setMode({maTemps, engine->mode().CodeBeep});
    engine->setTimeBase({1000, 60, engine->timeBase().DeltatMinMs});
    engine->prepare();
    QVERIFY(engine->timeBase().DeltatMinMs <= 1000);
    QCOMPARE(engine->timeBase().DeltatMs, 1000);
    if (atACycleEnd) {
      // Each event handled as it comes: the start follows the end at once.
      const QDeadlineTimer deadline(10000);
      for (const bool ended : {false, true})
        while (engine->replied() != ended && !deadline.hasExpired())
          QCoreApplication::processEvents(QEventLoop::WaitForMoreEvents);
      QVERIFY(engine->replied());
    }
    engine->start();
  }

  const ChannelState& channel(int i) const { return engine->channel(i); }

  QTemporaryDir dir;
  std::map<int, Text> mapping;
  std::vector<std::unique_ptr<PseudoTerminal>> muets;
  QProcess sim;
  MemIniFile catalogue;
  std::vector<std::unique_ptr<Tappareil>> devices;
  std::unique_ptr<PortTable> ports;
  QtTimerFactory timers;
  QtClock clock;
  QtEventPump pump;
  RecordingView view;
  SampleStore store;
  std::unique_ptr<AcquisitionEngine> engine;
};

// Milliseconds since midnight of a trace line's "HH:mm:ss.zzz".
int traceTime(const QString& line) {
  const QTime t = QTime::fromString(line.left(12), QStringLiteral("HH:mm:ss.zzz"));
  return t.isValid() ? t.msecsSinceStartOfDay() : -1;
}

// The times of the trace lines of `file` that contain `what`.
std::vector<int> traceTimes(const QString& file, const QString& what) {
  std::vector<int> times;
  QFile f(file);
  if (!f.open(QIODevice::ReadOnly)) return times;
  for (const QByteArray& line : f.readAll().split('\n'))
    if (QString::fromUtf8(line).contains(what)) times.push_back(traceTime(QString::fromUtf8(line)));
  return times;
}

}  // namespace

class SideBySideOverPtyTest : public QObject {
  Q_OBJECT

 private slots:
  void overlappingRepliesGoToTheirOwnChannels();
  void channelsSharingAPortKeepTheirOrder();
  void aSlowPortDoesNotHoldBackAFastOne();
  void aSilentPortIsSaidWhileTheOthersAreRead();
  void aScanStartedAsACycleEndsHasItsFirstPoint();
};

// Two instruments that talk slowly (one byte every 40 ms: a reply lasts
// about 300 ms) on two ports: both requests go out before either reply is
// complete, so the replies overlap on the wires, and each channel records
// its own instrument's value. The traces, written out while the run goes
// on, say when each value came.
void SideBySideOverPtyTest::overlappingRepliesGoToTheirOwnChannels() {
  ScopedFormatSettings format{'.'};
  Bench b({{1, "constant:4.01", 40}, {2, "constant:9.21", 40}}, {});
  const QString avant = QDir::currentPath();
  QVERIFY(QDir::setCurrent(b.dir.path()));  // the traces go to the current folder
  b.start({1, 2}, true);
  QTRY_VERIFY_WITH_TIMEOUT(b.store.NbrePoints >= 3, 15000);
  const QString trace1 = b.dir.filePath(QString::fromStdString(traceFileBase(1, 0)) + ".trc");
  const QString trace2 = b.dir.filePath(QString::fromStdString(traceFileBase(2, 0)) + ".trc");
  // Read while the ports are open: the end of each cycle wrote them out.
  const std::vector<int> envois2 = traceTimes(trace2, "Envoi");
  const std::vector<int> valeurs1 = traceTimes(trace1, "Valeur voie 1 : ");
  const std::vector<int> valeurs2 = traceTimes(trace2, "Valeur voie 2 : ");
  b.engine->stop();
  QVERIFY(QDir::setCurrent(avant));
  for (int k = 0; k < b.store.NbrePoints; ++k) {
    QCOMPARE(b.store.mondeY[0].valeur[static_cast<std::size_t>(k)], 4.01);
    QCOMPARE(b.store.mondeY[1].valeur[static_cast<std::size_t>(k)], 9.21);
  }
  QVERIFY2(valeurs1.size() >= 3 && valeurs2.size() >= 3, "each value noted in its port's trace");
  // COM1's values came less than 800 ms after a request on COM2: COM2 was
  // asked while COM1's reply was on the wire (one after the other, COM2's
  // request would follow COM1's value, and the one before come 1 s earlier).
  int chevauchements = 0;
  for (int v : valeurs1)
    if (std::any_of(envois2.begin(), envois2.end(), [v](int e) { return e <= v && v - e < 800; })) ++chevauchements;
  QVERIFY2(chevauchements >= 2, qPrintable(QString("overlaps: %1 of %2").arg(chevauchements).arg(valeurs1.size())));
}

// Channels 0, 1 and 3 on COM1, channel 2 on COM2; COM1's instrument counts
// up by 0.01 at each reply. Channel 1 is next to channel 0 with the same port
// and request: it reads the same reply. Channel 3 is asked in its own turn,
// after them: one reply later, so one more.
void SideBySideOverPtyTest::channelsSharingAPortKeepTheirOrder() {
  ScopedFormatSettings format{'.'};
  Bench b({{1, "ramp:1.00:0.01", 0}, {2, "constant:7.5", 0}}, {});
  b.start({1, 1, 2, 1}, false);
  QTRY_VERIFY_WITH_TIMEOUT(b.store.NbrePoints >= 3, 15000);
  b.engine->stop();
  for (int k = 0; k < b.store.NbrePoints; ++k) {
    const auto kk = static_cast<std::size_t>(k);
    const double v0 = b.store.mondeY[0].valeur[kk];
    QCOMPARE(b.store.mondeY[1].valeur[kk], v0);
    QCOMPARE(b.store.mondeY[2].valeur[kk], 7.5);
    QVERIFY2(std::fabs(b.store.mondeY[3].valeur[kk] - (v0 + 0.01)) < 1e-9,
             qPrintable(QString("point %1: %2 then %3").arg(k).arg(v0).arg(b.store.mondeY[3].valeur[kk])));
  }
}

// COM1 talks slowly (a reply of about 600 ms), COM2 at once, and COM2's
// channel comes after COM1's: in every cycle its value is there long before
// the slow one's, in the same cycle (after the slow port's value before).
void SideBySideOverPtyTest::aSlowPortDoesNotHoldBackAFastOne() {
  ScopedFormatSettings format{'.'};
  Bench b({{1, "constant:3.3", 80}, {2, "constant:8.8", 0}}, {});
  b.start({1, 2}, false);
  std::vector<std::pair<std::uint64_t, std::uint64_t>> cycles;  // (slow, fast) at each new slow value
  std::uint64_t lent = b.channel(0).replyCompletedAt;
  const QDeadlineTimer fin(20000);
  while (cycles.size() < 4 && !fin.hasExpired()) {
    QTest::qWait(5);
    if (b.channel(0).replyCompletedAt == lent) continue;
    lent = b.channel(0).replyCompletedAt;
    cycles.emplace_back(lent, b.channel(1).replyCompletedAt);
  }
  b.engine->stop();
  QCOMPARE(cycles.size(), std::size_t{4});
  for (std::size_t k = 1; k < cycles.size(); ++k) {
    // The fast value of this cycle came after the slow value of the cycle
    // before and before this cycle's slow one.
    QVERIFY2(cycles[k].second > cycles[k - 1].first && cycles[k].second < cycles[k].first,
             qPrintable(QString("cycle %1: slow %2, fast %3, slow before %4")
                            .arg(k)
                            .arg(cycles[k].first)
                            .arg(cycles[k].second)
                            .arg(cycles[k - 1].first)));
  }
  QCOMPARE(b.channel(0).ValeurCourante, 3.3);
  QCOMPARE(b.channel(1).ValeurCourante, 8.8);
}

// Channel 0's port never answers: the tick says "Pas de réponse" and names
// it, channel 1's instrument is read every cycle all the same; no point is
// recorded without channel 0's value.
void SideBySideOverPtyTest::aSilentPortIsSaidWhileTheOthersAreRead() {
  ScopedFormatSettings format{'.'};
  Bench b({{2, "ramp:2.00:0.25", 0}}, {1});
  b.start({1, 2}, false);
  QTRY_VERIFY_WITH_TIMEOUT(b.view.noReply == "Pas de réponse", 10000);
  const double premier = b.channel(1).ValeurCourante;
  QTRY_VERIFY_WITH_TIMEOUT(b.channel(1).ValeurCourante >= premier + 0.5, 10000);
  QCOMPARE(b.view.noReply, Text("Pas de réponse"));
  QCOMPARE(b.engine->polledChannel(), 0);
  QVERIFY(std::isnan(b.channel(0).ValeurCourante));
  QCOMPARE(b.store.NbrePoints, 0);
  b.engine->stop();
}

// "Acquérir" the moment the waiting instruments' cycle ends: the reply that
// ended it is complete at its CR, its LF still on the wire (1200 baud: 8 ms a
// byte), and an instrument does not hear a request while it talks. The first
// request waits for the line to be quiet: point 0 is at 0 s, from a reply to
// a request of the run, and no tick says "Pas de réponse".
void SideBySideOverPtyTest::aScanStartedAsACycleEndsHasItsFirstPoint() {
  ScopedFormatSettings format{'.'};
  Bench b({{1, "ramp:1.00:0.01", 0}}, {}, true);
  b.start({1}, false, true);
  const double avant = b.channel(0).ValeurCourante;
  QTRY_VERIFY_WITH_TIMEOUT(b.store.NbrePoints >= 2, 5000);
  b.engine->stop();
  QCOMPARE(b.store.mondeX.valeur[0], 0.0);
  QCOMPARE(b.store.mondeX.valeur[1], 1.0);
  QVERIFY2(std::fabs(b.store.mondeY[0].valeur[0] - (avant + 0.01)) < 1e-9,
           qPrintable(QString("point 0: %1 after %2").arg(b.store.mondeY[0].valeur[0]).arg(avant)));
  QCOMPARE(b.view.noReplySaid, 0);
}

QTEST_GUILESS_MAIN(SideBySideOverPtyTest)

#include "SideBySideOverPtyTest.moc"
