// Faults of instruments met in a practical, played on real pseudo-terminals:
// instruments unplugged mid-run and plugged back on the same port, noise,
// NULs and endless lines, a reply handed over one byte at a time. The program
// must go on, keep every point and read the next good reply.
#include "FaultBench.h"

#include <QRandomGenerator>

using namespace acq;
using namespace acq::testing;

namespace {

// What an instrument's rubbish may cost in memory at most.
constexpr std::size_t kBoundBytes = 128 * 1024;

}  // namespace

class FaultOverPtyTest : public QObject {
  Q_OBJECT

 private slots:
  void unpluggedInstrumentsComeBackByThemselves();
  void noiseAndEndlessLinesGiveWayToTheNextGoodReply_data();
  void noiseAndEndlessLinesGiveWayToTheNextGoodReply();
  void noiseFromAnInstrumentSendingOnItsOwnStaysBounded();
  void aReplyArrivingOneByteAtATimeIsRead();
};

// Both instruments unplugged mid-run: the meter is shown silent, no point is
// taken without it, and the points already taken stay. Plugged back on the
// same ports, both are read again without any action of the user, and the
// run goes on.
void FaultOverPtyTest::unpluggedInstrumentsComeBackByThemselves() {
  FaultBench bench;
  QVERIFY(bench.ready());
  QVERIFY(bench.prepareTimeScan(120));
  bench.engine->start();
  QCOMPARE(bench.engine->state(), eaEnCours);
  QVERIFY(bench.serveUntil([&] { return bench.store.NbrePoints >= 3; }, 8000));

  bench.meter.unplug();
  bench.balance.unplug();
  QVERIFY(bench.serveUntil([&] { return bench.view.noReply == "Pas de réponse"; }, 5000));
  const int avant = bench.store.NbrePoints;
  const auto points = pointsOf(bench.store, avant);
  bench.serveUntil([] { return false; }, 1500);
  QCOMPARE(bench.store.NbrePoints, avant);
  QCOMPARE(bench.engine->state(), eaEnCours);

  bench.reply = "+08.15\r";
  bench.massPrefix = "45.";
  bench.meter.plug();
  bench.balance.plug();
  QVERIFY(bench.meter.plugged() && bench.balance.plugged());
  QVERIFY2(bench.serveUntil([&] { return bench.store.NbrePoints >= avant + 2 && bench.view.noReply.empty(); }, 15000),
           qPrintable(QString("%1 points, \"%2\"").arg(bench.store.NbrePoints).arg(QString::fromStdString(bench.view.noReply))));
  QVERIFY2(bench.serveUntil([&] { return bench.label(FaultBench::kBalance).find("0.045") != Text::npos; }, 5000),
           bench.label(FaultBench::kBalance).c_str());
  QCOMPARE(bench.engine->state(), eaEnCours);

  bench.engine->stop();
  QVERIFY(keepsPoints(bench.store, points));
  QCOMPARE(valueAt(bench.store, FaultBench::kPhMeter, bench.store.NbrePoints - 1), 8.15);
  QCOMPARE(bench.journalContent(), bench.journalOfStore());
  QVERIFY(bench.view.messages.empty());
}

// One reply of the meter is replaced by rubbish; the next request gets a good
// reply again, which the channel must read.
void FaultOverPtyTest::noiseAndEndlessLinesGiveWayToTheNextGoodReply_data() {
  QTest::addColumn<QByteArray>("rubbish");
  QRandomGenerator random(20240611);
  QByteArray noise(256 * 1024, '\0');
  for (char& c : noise) c = static_cast<char>(random.bounded(256));
  QTest::newRow("a megabyte without a line end") << QByteArray(1024 * 1024, 'x');
  QTest::newRow("binary noise with NULs and line ends") << noise;
  QTest::newRow("digits without end") << QByteArray(512 * 1024, '7');
}

void FaultOverPtyTest::noiseAndEndlessLinesGiveWayToTheNextGoodReply() {
  QFETCH(QByteArray, rubbish);
  FaultBench bench(false);
  QVERIFY(bench.ready());
  QVERIFY(bench.prepareTimeScan(120));
  bench.engine->start();
  QVERIFY(bench.serveUntil([&] { return bench.store.NbrePoints >= 1; }, 6000));
  const auto points = pointsOf(bench.store, bench.store.NbrePoints);

  bench.reply = "+06.51\r";
  bench.queueReplies({rubbish});
  QVERIFY(bench.serveUntil([&] { return bench.queueEmpty(); }, 5000));
  QVERIFY(bench.serveUntil([&] { return bench.label(FaultBench::kPhMeter).find("6.51") != Text::npos; }, 8000));
  const int apres = bench.store.NbrePoints;
  QVERIFY(bench.serveUntil([&] { return bench.store.NbrePoints >= apres + 1; }, 6000));
  QCOMPARE(bench.engine->channel(FaultBench::kPhMeter).ChaineLue.size() < 64, true);

  bench.engine->stop();
  QVERIFY(keepsPoints(bench.store, points));
  QCOMPARE(valueAt(bench.store, FaultBench::kPhMeter, bench.store.NbrePoints - 1), 6.51);
}

// A balance that sends noise without any line end for a long time: what the
// program keeps of it stays small, and its next good line is read.
void FaultOverPtyTest::noiseFromAnInstrumentSendingOnItsOwnStaysBounded() {
  FaultBench bench;
  QVERIFY(bench.ready());
  QVERIFY(bench.prepareTimeScan(120));
  std::size_t plusLong = 0;
  bench.balanceSends = false;
  bench.sendInBackground(bench.balance, QByteArray(1024 * 1024, 'x'));  // one endless line
  bench.serveUntil([&] {
    plusLong = std::max(plusLong, bench.engine->channel(FaultBench::kBalance).ChaineLue.size());
    return bench.queueEmpty();
  }, 20000);
  QVERIFY(bench.queueEmpty());
  bench.balanceSends = true;
  QVERIFY(bench.serveUntil([&] { return bench.label(FaultBench::kBalance).find("12.") != Text::npos; }, 5000));
  bench.massPrefix = "23.";
  QVERIFY(bench.serveUntil([&] { return bench.label(FaultBench::kBalance).find("23.") != Text::npos; }, 5000));
  QVERIFY2(plusLong <= kBoundBytes, qPrintable(QString::number(plusLong)));
}

// The meter's reply comes one byte per write with pauses between them, as a
// slow line or a USB adapter may hand it over.
void FaultOverPtyTest::aReplyArrivingOneByteAtATimeIsRead() {
  FaultBench bench(false);
  QVERIFY(bench.ready());
  QVERIFY(bench.prepareTimeScan(120));
  bench.reply = "+07.43\r";
  bench.queueReplies({"+07.43\r", "+07.43\r"}, true);
  bench.engine->start();
  QVERIFY(bench.serveUntil([&] { return bench.queueEmpty() && bench.store.NbrePoints >= 2; }, 10000));
  for (int k = 0; k < bench.store.NbrePoints; ++k) QCOMPARE(valueAt(bench.store, FaultBench::kPhMeter, k), 7.43);
  QVERIFY(bench.view.noReply.empty());
}

QTEST_GUILESS_MAIN(FaultOverPtyTest)

#include "FaultOverPtyTest.moc"
