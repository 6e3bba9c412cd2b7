// instrument-sim playing a pH meter on a slow line (one byte every 300 ms,
// so that a reply lasts longer than the 1 s period) read by the acquisition
// engine on the program's Qt serial ports: the rest of a reply cut by the
// next request is never read as a value.
#include "RecordingView.h"

#include "acquisition/AcquisitionEngine.h"
#include "instruments/BuiltinCatalogue.h"
#include "platform/FormatSettings.h"
#include "platform/MemIniFile.h"
#include "platform/PortTable.h"
#include "platform/QtTiming.h"

#include <QDeadlineTimer>
#include <QFileInfo>
#include <QProcess>
#include <QTemporaryDir>
#include <QTest>

#include <cmath>
#include <span>

using namespace acq;
using namespace acq::testing;

class SlowReplyOverPtyTest : public QObject {
  Q_OBJECT

 private slots:
  void restOfACutReplyIsNeverAValue();
};

// The simulator sends the ramp 1.10, 1.11, ... one byte every 300 ms and does
// not hear a request while it talks. Every value shown or recorded is one of
// the ramp's; a tail ("10", ".11") read as a reply would be outside it.
void SlowReplyOverPtyTest::restOfACutReplyIsNeverAValue() {
  ScopedFormatSettings format{'.'};
  QTemporaryDir dir;
  QVERIFY(dir.isValid());
  const QString link = dir.filePath(QStringLiteral("COM1"));
  QProcess sim;
  sim.setProgram(QStringLiteral(INSTRUMENT_SIM));
  sim.setArguments({"--device", "Hanna pH 30x (pH)", "--value", "ramp:1.10:0.01", "--byte-gap", "300", "--link",
                    link, "--com", "1"});
  sim.start();
  QVERIFY(sim.waitForStarted(10000));
  QTRY_VERIFY_WITH_TIMEOUT(QFileInfo::exists(link), 10000);

  MemIniFile ini;
  ini.setBytes(builtinCatalogue());
  Tappareil pH;
  pH.LitIni("Hanna pH 30x (pH)", ini);
  pH.ComNumber = 1;
  pH.Delai = 300;  // a 1 s period is allowed
  PortTable ports({{1, link.toStdString()}}, PortTable::SystemPorts::Ignored);
  QtTimerFactory timers;
  QtClock clock;
  QtEventPump pump;
  RecordingView view;
  SampleStore store;
  EngineSettings settings;
  settings.journalPath = dir.filePath("RS232.txt").toStdString();
  AcquisitionEngine engine(EngineServices{ports, timers, clock, pump, view, store}, settings);
  engine.setTrace(false);
  Tappareil* voies[] = {&pH};
  engine.setChannels(std::span<Tappareil* const>(voies, 1));
  engine.setMode({maTemps, engine.mode().CodeBeep});
  engine.setTimeBase({1000, 60, engine.timeBase().DeltatMinMs});
  engine.prepare();
  QCOMPARE(engine.scanTimeBase().wholeSecondMinimum(), 1000);
  QVERIFY(engine.channel(0).VoieSerieOK);
  engine.start();

  bool pasDeReponse = false;
  std::vector<double> vues;
  const QDeadlineTimer fin(9000);
  while (!fin.hasExpired()) {
    QTest::qWait(50);
    const double v = engine.channel(0).ValeurCourante;
    if (!std::isnan(v)) vues.push_back(v);
    pasDeReponse = pasDeReponse || view.noReply == "Pas de réponse";
  }
  engine.stop();
  for (double v : vues) QVERIFY2(v >= 1.1 && v < 2, qPrintable(QString::number(v)));
  for (int k = 0; k < store.NbrePoints; ++k) {
    const double v = store.mondeY[0].valeur[static_cast<std::size_t>(k)];
    QVERIFY2(v >= 1.1 && v < 2, qPrintable(QString("point %1: %2").arg(k).arg(v)));
  }
  QVERIFY(pasDeReponse);
  QVERIFY(view.questions.empty());
  sim.terminate();
  QVERIFY(sim.waitForFinished(10000));
}

QTEST_GUILESS_MAIN(SlowReplyOverPtyTest)

#include "SlowReplyOverPtyTest.moc"
