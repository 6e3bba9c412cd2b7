// instrument-sim run as a process and read through the program's serial port
// and reply reader: values that move between requests, messages sent on their
// own once the port is open (again after reopening), captured replies played
// back in turn, the motor burette driven by the program's burette object with
// the pH meter that follows it (a strong acid, and a weak acid read to a
// hundredth with noise), and an orderly end on SIGTERM.
#include "AcidBaseTitration.h"
#include "SimCatalogue.h"

#include "acquisition/AcquisitionEngine.h"
#include "acquisition/WindowlessView.h"
#include "instruments/ReplyScan.h"
#include "instruments/ChannelState.h"
#include "instruments/TburetteRS232.h"
#include "platform/FormatSettings.h"
#include "platform/PortPool.h"
#include "platform/PortTable.h"
#include "platform/QtTiming.h"

#include <QElapsedTimer>
#include <QFileInfo>
#include <QProcess>
#include <QTemporaryDir>
#include <QTest>

#include <cmath>
#include <utility>

#include <unistd.h>

using acq::ByteString;
using acq::PortTable;
using acq::SerialPort;
using acq::Tappareil;
using acq::Text;

namespace {

std::unique_ptr<Tappareil> catalogueDevice(const Text& name) {
  Text error;
  auto device = acq::findDevice({}, name, error);
  if (!device) qWarning("%s", error.c_str());
  return device;
}

// Processor time used so far by process `pid`, in seconds.
double processCpuSeconds(qint64 pid) {
  QFile stat(QStringLiteral("/proc/%1/stat").arg(pid));
  if (!stat.open(QIODevice::ReadOnly)) return 0;
  const QByteArray line = stat.readAll();
  // The fields after the program's name in parentheses; utime and stime are
  // the 14th and 15th fields of the line.
  const QList<QByteArray> fields = line.mid(line.lastIndexOf(')') + 2).split(' ');
  if (fields.size() < 13) return 0;
  const double ticks = fields[11].toDouble() + fields[12].toDouble();
  return ticks / static_cast<double>(sysconf(_SC_CLK_TCK));
}

// A window that counts the readings shown.
struct CountingView : acq::WindowlessView {
  int readings = 0;
  void labelChanged(acq::indiceVoie) override { ++readings; }
};

// The port with the device's line settings, its received bytes collected.
void openFor(SerialPort& port, const Tappareil& device, ByteString& received) {
  port.setBaud(device.Baud);
  port.setDataBits(device.DataBits);
  port.setStopBits(device.StopBits);
  port.setParity(static_cast<acq::Parity>(device.Parite));
  port.setFlowControl(device.RTSCTS, device.XonXoff);
  port.setOnTriggerAvail([&port, &received](std::size_t count) {
    for (std::size_t i = 0; i < count && port.charReady(); ++i) received += port.getChar();
  });
  port.open();
}

}  // namespace

class InstrumentSimTest : public QObject {
  Q_OBJECT

 private slots:
  void init() {
    QVERIFY(dir_.isValid());
    sim_.setProgram(QStringLiteral(INSTRUMENT_SIM));
  }

  void cleanup() {
    if (sim_.state() != QProcess::NotRunning) {
      sim_.kill();
      sim_.waitForFinished(10000);
    }
  }

  void valuesReadThroughTheSerialPort() {
    const QString requested = dir_.filePath(QStringLiteral("COM1"));
    const QString continuous = dir_.filePath(QStringLiteral("COM2"));
    sim_.setArguments({"--device", "Jenway IC 7300 (A)", "--value", "ramp:1.2:0.1", "--link", requested,
                       "--device", "CONSORT C3010 auto (pH)", "--value", "constant:7.02", "--period", "50",
                       "--link", continuous});
    sim_.start();
    QVERIFY(sim_.waitForStarted(10000));
    QTRY_VERIFY_WITH_TIMEOUT(QFileInfo::exists(requested) && QFileInfo::exists(continuous), 10000);
    QByteArray printed;
    const auto bothPrinted = [&] { return (printed += sim_.readAllStandardOutput()).count('\n') >= 2; };
    QTRY_VERIFY(bothPrinted());
    const QList<QByteArray> lines = printed.trimmed().split('\n');
    QCOMPARE(lines.size(), 2);
    QCOMPARE(lines[0], "COM1\t" + QFileInfo(requested).symLinkTarget().toUtf8());
    QCOMPARE(lines[1], "COM2\t" + QFileInfo(continuous).symLinkTarget().toUtf8());

    PortTable table({{1, requested.toStdString()}, {2, continuous.toStdString()}}, PortTable::SystemPorts::Ignored);
    readsRequestedValues(table);
    readsValuesSentOnItsOwn(table);

    // With its ports closed, the simulator watches for them to open again
    // without keeping the processor busy.
    const double cpuBefore = processCpuSeconds(sim_.processId());
    QTest::qWait(1000);
    QVERIFY2(processCpuSeconds(sim_.processId()) - cpuBefore < 0.5,
             "instrument-sim spins with no program on its ports");

    sim_.terminate();
    QVERIFY(sim_.waitForFinished(10000));
    QCOMPARE(sim_.exitStatus(), QProcess::NormalExit);
    QCOMPARE(sim_.exitCode(), 0);
    QVERIFY(!QFileInfo(requested).isSymLink());
    QVERIFY(!QFileInfo(continuous).isSymLink());
  }

  void capturedRepliesArePlayedInTurn() {
    const QString replies = dir_.filePath(QStringLiteral("cecil.txt"));
    QFile file(replies);
    QVERIFY(file.open(QIODevice::WriteOnly));
    file.write("A 0.512|CR||LF|\r\nA 0.734|CR||LF|\r\n");
    file.close();
    const QString link = dir_.filePath(QStringLiteral("COM5"));
    sim_.setArguments({"--device", "CECIL 1000 (A)", "--replay", replies, "--link", link, "--com", "5"});
    sim_.start();
    QVERIFY(sim_.waitForStarted(10000));
    QTRY_VERIFY_WITH_TIMEOUT(QFileInfo::exists(link), 10000);

    PortTable table({{5, link.toStdString()}}, PortTable::SystemPorts::Ignored);
    auto device = catalogueDevice("CECIL 1000 (A)");
    QVERIFY(device);
    ByteString received;
    std::unique_ptr<SerialPort> port = table.createPort(5);
    openFor(*port, *device, received);
    for (const char* expected : {"A 0.512\r\n", "A 0.734\r\n", "A 0.512\r\n"}) {
      received.clear();
      port->putString(device->Demande);
      QTRY_COMPARE(received, ByteString(expected));
    }
  }

  // 0.1 mL of acid at 0.1 mol/L: the equivalence at 0.1 mL of base comes
  // within a second of delivery.
  void buretteAndThePhMeterThatFollowsIt() {
    const QString buretteLink = dir_.filePath(QStringLiteral("COM3"));
    const QString meterLink = dir_.filePath(QStringLiteral("COM1"));
    sim_.setArguments({"--burette", "--fill-time", "100", "--com", "3", "--link", buretteLink, "--device",
                       "Hanna pH 30x (pH)", "--value", "burette:0.1:0.1:0.1", "--link", meterLink});
    sim_.start();
    QVERIFY(sim_.waitForStarted(10000));
    QTRY_VERIFY_WITH_TIMEOUT(QFileInfo::exists(buretteLink) && QFileInfo::exists(meterLink), 10000);
    QByteArray printed;
    QTRY_VERIFY((printed += sim_.readAllStandardOutput()).count('\n') >= 2);
    QCOMPARE(printed, "COM3\t" + QFileInfo(buretteLink).symLinkTarget().toUtf8() + "\nCOM1\t" +
                          QFileInfo(meterLink).symLinkTarget().toUtf8() + "\n");

    PortTable table({{1, meterLink.toStdString()}, {3, buretteLink.toStdString()}}, PortTable::SystemPorts::Ignored);
    std::unique_ptr<SerialPort> port = table.createPort(3);
    ByteString received;
    port->setOnTriggerAvail([&port, &received](std::size_t count) {
      for (std::size_t i = 0; i < count && port->charReady(); ++i) received += port->getChar();
    });
    port->open();
    for (const auto& [request, reply] : {std::pair<ByteString, ByteString>{"01RH\r\n", "TITRONIC basic V1.00\r\n"},
                                         {"01VO\r\n", "V=0.000\r\n"}}) {
      received.clear();
      port->putString(request);
      QTRY_COMPARE(received, reply);
    }
    readsPh(table, 1.0);

    // The program's own burette object on the same line, through the pool.
    port->close();
    port->setOnTriggerAvail({});
    delivers(table, 0.2);
    readsPh(table, 12.52);
  }

  // The pH meter in a beaker of acetic acid: the burette's base moves it as
  // the charge balance says, read to a hundredth with the seeded noise
  // (± 0.01, and half a hundredth of rounding).
  void chemistryMeterFollowsTheBurette() {
    constexpr double kMeterTolerance = 0.0151;
    const QString buretteLink = dir_.filePath(QStringLiteral("COM3"));
    const QString meterLink = dir_.filePath(QStringLiteral("COM1"));
    sim_.setArguments({"--burette", "--fill-time", "100", "--com", "3", "--link", buretteLink, "--device",
                       "Hanna pH 30x (pH)", "--value", "chemistry:weak", "--seed", "5", "--link", meterLink});
    sim_.start();
    QVERIFY(sim_.waitForStarted(10000));
    QTRY_VERIFY_WITH_TIMEOUT(QFileInfo::exists(buretteLink) && QFileInfo::exists(meterLink), 10000);
    PortTable table({{1, meterLink.toStdString()}, {3, buretteLink.toStdString()}}, PortTable::SystemPorts::Ignored);
    const acq::AcidBaseTitration beaker = acq::AcidBaseTitration::acetic();
    readsPh(table, beaker.ph(0), kMeterTolerance, 2);

    delivers(table, 0.3);
    for (int reading = 0; reading < 3; ++reading) readsPh(table, beaker.ph(0.3), kMeterTolerance, 2);
  }

  // "Stop" pressed while the simulated burette delivers 1 mL (6 s): the run
  // ends at once on the program's own timers and ports, the end is told, and
  // the burette is asked nothing more once the delivery is over.
  void stopActsDuringADelivery() {
    const QString buretteLink = dir_.filePath(QStringLiteral("COM3"));
    const QString meterLink = dir_.filePath(QStringLiteral("COM4"));
    sim_.setArguments({"--burette", "--fill-time", "0", "--link", buretteLink, "--device", "Hanna pH 30x (pH)",
                       "--value", "chemistry:strong", "--link", meterLink});
    sim_.start();
    QVERIFY(sim_.waitForStarted(10000));
    QTRY_VERIFY_WITH_TIMEOUT(QFileInfo::exists(buretteLink) && QFileInfo::exists(meterLink), 10000);
    PortTable table({{3, buretteLink.toStdString()}, {4, meterLink.toStdString()}}, PortTable::SystemPorts::Ignored);
    auto meter = catalogueDevice("Hanna pH 30x (pH)");
    QVERIFY(meter);
    meter->ComNumber = 4;
    acq::TburetteRS232 burette;
    burette.ComNumber = 3;
    burette.modeIncrement = true;
    burette.incrementVolume = 1;
    burette.DeltatMin = 1;
    burette.DeltatMax = 5;
    acq::QtClock clock;
    acq::QtEventPump pump;
    acq::QtTimerFactory timers;
    acq::SampleStore store;
    CountingView view;
    acq::AcquisitionEngine engine({table, timers, clock, pump, view, store, nullptr, &burette},
                                  {dir_.filePath("RS232.txt").toStdString()});
    engine.setTrace(false);
    acq::Tappareil* voies[] = {meter.get()};
    engine.setChannels(voies);
    engine.setMode({acq::maBuretteRS232, 0});
    engine.prepare();
    QCOMPARE(engine.state(), acq::eaAttente);
    QTRY_VERIFY_WITH_TIMEOUT(!std::isnan(engine.channel(0).ValeurCourante), 10000);
    engine.start();
    QTRY_VERIFY_WITH_TIMEOUT(store.NbrePoints >= 3 && burette.livraisonEnCours(), 60000);
    QElapsedTimer delivery;
    delivery.start();
    // The program keeps reading the pH meter while the titrant runs.
    const QString before = QString::fromStdString(view.label(0));
    QTRY_VERIFY_WITH_TIMEOUT(view.label(0) != before.toStdString() || delivery.elapsed() > 1500, 3000);
    QVERIFY(burette.livraisonEnCours());
    engine.stop();
    QCOMPARE(engine.state(), acq::eaTerminee);
    QVERIFY2(delivery.elapsed() < 5000, "Stop acted before the delivery ended");
    QCOMPARE(view.titrationEnds().size(), std::size_t{1});
    QVERIFY(QString::fromStdString(view.titrationEnds()[0]).startsWith("Fin du dosage : "));
    const int points = store.NbrePoints;
    const double volume = burette.volumeVerse;
    QTRY_VERIFY_WITH_TIMEOUT(!burette.livraisonEnCours(), 10000);
    // Three polling cycles after the delivery: nothing more is poured.
    const int cycles = view.readings;
    QTRY_VERIFY_WITH_TIMEOUT(view.readings >= cycles + 3, 10000);
    QCOMPARE(store.NbrePoints, points);
    QCOMPARE(burette.volumeVerse, volume);
  }

  void unknownInstrumentEndsTheSimulatorWithAnError() {
    sim_.setArguments({"--device", "No such meter"});
    sim_.start();
    QVERIFY(sim_.waitForFinished(10000));
    QCOMPARE(sim_.exitCode(), 2);
    QVERIFY(sim_.readAllStandardError().contains("No such meter"));
  }

 private:
  // The program's burette object on COM3 of `table`, through the pool: set
  // up, filled, `ml` delivered and read back.
  void delivers(PortTable& table, double ml) {
    acq::PortPool pool(table, 0);
    pool.setTrace(false);
    acq::TburetteRS232 burette;
    acq::QtClock clock;
    acq::QtEventPump pump;
    acq::QtTimerFactory timers;
    burette.setTemps(clock, pump, timers);
    burette.bind(pool.lease(3, burette.ligne(), {}));
    QVERIFY(burette.bound());
    QVERIFY(burette.initBurette());
    QCOMPARE(burette.erreurInit, Text());
    QCOMPARE(burette.ValMaxi, 20.0);
    burette.reset();
    burette.verse(ml);
    QCOMPARE(burette.volume(), ml);
  }

  // One request to the pH meter on COM1, read as the program reads it: within
  // `tolerance` of `expected`, and with `decimals` decimals when asked (0: any).
  void readsPh(PortTable& table, double expected, double tolerance = 0.02, std::size_t decimals = 0) {
    auto device = catalogueDevice("Hanna pH 30x (pH)");
    QVERIFY(device);
    ByteString received;
    std::unique_ptr<SerialPort> port = table.createPort(1);
    openFor(*port, *device, received);
    port->putString(device->Demande);
    QTRY_VERIFY(acq::NombreRetours(received) >= device->NbreLignes);
    if (decimals > 0) {
      const auto point = received.find('.');
      QVERIFY2(point != ByteString::npos, received.c_str());
      const auto end = received.find_first_not_of("0123456789", point + 1);
      QVERIFY2(end != ByteString::npos && end - point - 1 == decimals, received.c_str());
    }
    acq::ChannelState etat;
    etat.ChaineLue = received;
    etat.readReceived(*device, acq::formatSettings().decimalSeparator);
    QVERIFY2(std::fabs(etat.ValeurCourante - expected) < tolerance, received.c_str());
  }

  // Initialisation string, then two requests: the ramp moves between them.
  void readsRequestedValues(PortTable& table) {
    auto device = catalogueDevice("Jenway IC 7300 (A)");
    QVERIFY(device);
    ByteString received;
    std::unique_ptr<SerialPort> port = table.createPort(1);
    openFor(*port, *device, received);
    port->putString(device->ChaineInit);
    for (const double expected : {1.2, 1.3}) {
      received.clear();
      port->putString(device->Demande);
      QTRY_VERIFY(received.size() >= static_cast<std::size_t>(device->NbreCarac));
      acq::ChannelState etat;
      etat.ChaineLue = received;
      etat.readReceived(*device, acq::formatSettings().decimalSeparator);
      QCOMPARE(etat.ValeurCourante, expected);
    }
  }

  // Messages come while the port is open, and again once it is reopened.
  void readsValuesSentOnItsOwn(PortTable& table) {
    auto device = catalogueDevice("CONSORT C3010 auto (pH)");
    QVERIFY(device);
    std::unique_ptr<SerialPort> port = table.createPort(2);
    for (int opening = 0; opening < 2; ++opening) {
      ByteString received;
      openFor(*port, *device, received);
      QTRY_VERIFY(acq::NombreRetours(received) >= device->NbreLignes);
      acq::ChannelState etat;
      etat.ChaineLue = received;
      etat.readReceived(*device, acq::formatSettings().decimalSeparator);
      QCOMPARE(etat.ValeurCourante, 7.02);
      port->close();
      port->setOnTriggerAvail({});
    }
  }

  QTemporaryDir dir_;
  QProcess sim_;
};

QTEST_GUILESS_MAIN(InstrumentSimTest)
#include "InstrumentSimTest.moc"
