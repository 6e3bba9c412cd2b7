// The program's serial port on real pseudo-terminals: bytes both ways with
// their counts, the input buffer and its flush, software flow control, trace
// and log files, settings on an open port; a port that cannot be opened, and
// an instrument going away (port closed once, no busy loop).
#include "PseudoTerminal.h"

#include "platform/QtSerialPort.h"

#include <QSignalSpy>
#include <QTemporaryDir>
#include <QTest>
#include <QThread>

#include <ctime>
#include <numeric>
#include <vector>

using acq::ByteString;
using acq::QtSerialPort;
using acq::SerialPortError;

namespace {

// The port asks for its device path by COM number; this function gives the pty's slave path
// whatever the number is.
QtSerialPort::DevicePath pathOf(const PseudoTerminal& pty) {
  const acq::Text path = pty.slavePath().toStdString();
  return [path](int) { return path; };
}

// Everything waiting in the port's input buffer.
ByteString drain(QtSerialPort& port) {
  ByteString bytes;
  while (port.charReady()) bytes += port.getChar();
  return bytes;
}

// Counts the processor time of the whole process, not wall time. A loop that sleeps adds almost
// nothing, so a busy loop shows up as a large difference.
double processCpuSeconds() {
  timespec t{};
  clock_gettime(CLOCK_PROCESS_CPUTIME_ID, &t);
  return static_cast<double>(t.tv_sec) + static_cast<double>(t.tv_nsec) / 1e9;
}

// Copies `s.size()` bytes, so NUL bytes within the string are kept.
QByteArray bytesOf(const ByteString& s) { return QByteArray(s.data(), static_cast<qsizetype>(s.size())); }

// A file that cannot be opened reads as empty, so the `contains` checks fail and print the empty
// content.
QString readFile(const QString& path) {
  QFile file(path);
  return file.open(QIODevice::ReadOnly) ? QString::fromUtf8(file.readAll()) : QString();
}

}  // namespace

class QtSerialPortTest : public QObject {
  Q_OBJECT

 private slots:
  void bytesGoBothWaysWithTheirCounts() {
    PseudoTerminal pty;
    QVERIFY(pty.ok());
    QtSerialPort port(1, pathOf(pty));
    port.open();
    QVERIFY(port.isOpen());
    std::vector<std::size_t> counts;
    ByteString got;
    // Each call says how many new bytes arrived. The handler takes up to that many, and the
    // `charReady` guard stops it before an empty buffer.
    port.setOnTriggerAvail([&](std::size_t count) {
      counts.push_back(count);
      for (std::size_t i = 0; i < count && port.charReady(); ++i) got += port.getChar();
    });

    QVERIFY(pty.write("7.02\r\n"));
    QTRY_COMPARE(got, ByteString("7.02\r\n"));
    // Every byte value comes through as it is.
    ByteString every;
    // All 256 values, NUL, XON and XOFF among them, must come through with the port's default
    // settings.
    for (int b = 0; b < 256; ++b) every += static_cast<char>(b);
    QVERIFY(pty.write(bytesOf(every)));
    // The six bytes of "7.02\r\n" from before come first, so the new bytes start at offset 6.
    QTRY_COMPARE(got.size(), every.size() + 6);
    QCOMPARE(got.substr(6), every);
    // The counts add up to the bytes received, so each byte was announced exactly once.
    QCOMPARE(std::accumulate(counts.begin(), counts.end(), std::size_t{0}), got.size());
    // No call announces zero bytes.
    QVERIFY(std::find(counts.begin(), counts.end(), 0U) == counts.end());

    port.putString("?RPTA\r");
    // Waits up to 5 s for the six bytes on the master side.
    QCOMPARE(pty.read(6, 5000), QByteArray("?RPTA\r"));
  }

  void bytesWaitInTheBufferWithoutAHandlerAndFlushEmptiesIt() {
    PseudoTerminal pty;
    QVERIFY(pty.ok());
    QtSerialPort port(1, pathOf(pty));
    port.open();
    // A new port has no handler, so received bytes only collect in the buffer.
    QVERIFY(!port.onTriggerAvail());
    QVERIFY(pty.write("stale"));
    QTRY_VERIFY(port.charReady());
    port.flushInBuffer();
    QVERIFY(!port.charReady());
    // Reading from an empty buffer gives '\0' rather than failing.
    QCOMPARE(port.getChar(), '\0');

    // The handler given back later hears of new bytes only.
    std::size_t announced = 0;
    port.setOnTriggerAvail([&](std::size_t count) { announced += count; });
    QVERIFY(pty.write("A|CR|"));
    QTRY_COMPARE(announced, std::size_t{5});
    QCOMPARE(drain(port), ByteString("A|CR|"));

    // Taken in bulk, the bytes keep their order and the rest stays waiting.
    QVERIFY(pty.write("7.02\r\n"));
    // 5 earlier bytes plus 6 new ones give 11; the total keeps counting even though the first five
    // were drained.
    QTRY_COMPARE(announced, std::size_t{11});
    char some[8] = {};
    QCOMPARE(port.readBytes(some, 3), std::size_t{3});
    QCOMPARE(ByteString(some, 3), ByteString("7.0"));
    QVERIFY(port.charReady());
    // Asks for up to 8 bytes and gets the 3 that are left.
    QCOMPARE(port.readBytes(some, sizeof some), std::size_t{3});
    QCOMPARE(ByteString(some, 3), ByteString("2\r\n"));
    QVERIFY(!port.charReady());
    // An empty buffer gives 0 bytes.
    QCOMPARE(port.readBytes(some, sizeof some), std::size_t{0});

    // Bytes the event loop has not read yet are pending all the same.
    QVERIFY(!port.inputPending());
    QVERIFY(pty.write("8."));
    // Sleeps without handling events, up to 500 × 1 ms, so the bytes stay in the device and
    // `charReady` stays false. `inputPending` has to see them there.
    for (int i = 0; i < 500 && !port.inputPending(); ++i) QThread::usleep(1000);
    QVERIFY(port.inputPending());
    QVERIFY(!port.charReady());
    // Flushing also discards bytes that are still in the device, not only those in the port's
    // buffer.
    port.flushInBuffer();
    QVERIFY(!port.inputPending());
  }

  // 0x13 and 0x11 are XOFF and XON. With software flow control on, the port consumes them and only
  // "ABC" reaches the program; with it off, they arrive as data.
  void softwareFlowControlKeepsXonAndXoffFromTheProgram_data() {
    QTest::addColumn<bool>("xonXoff");
    QTest::addColumn<QByteArray>("received");
    QTest::newRow("on") << true << QByteArray("ABC");
    QTest::newRow("off") << false << QByteArray("A\x13" "B\x11" "C");
  }

  void softwareFlowControlKeepsXonAndXoffFromTheProgram() {
    QFETCH(bool, xonXoff);
    QFETCH(QByteArray, received);
    PseudoTerminal pty;
    QVERIFY(pty.ok());
    QtSerialPort port(1, pathOf(pty));
    // Set before `open`, so the port opens with these settings. Changing settings on an open port
    // is tested further down.
    port.setFlowControl(false, xonXoff);
    port.open();
    QVERIFY(pty.write("A\x13" "B\x11" "C"));
    // The marker is written after the data, so seeing it means every byte before it has been read.
    QVERIFY(pty.write("|end"));
    ByteString got;
    // Each call empties the buffer, so `got` builds up across the retries of `QTRY_VERIFY` until
    // the marker ends it.
    const auto endSeen = [&] {
      got += drain(port);
      return got.size() >= 4 && got.substr(got.size() - 4) == "|end";
    };
    QTRY_VERIFY(endSeen());
    QCOMPARE(bytesOf(got.substr(0, got.size() - 4)), received);
  }

  void openingAMissingPortRaisesThePortError() {
    // The error text names the port by its number, "COM7".
    QtSerialPort missing(7, [](int) { return acq::Text("/nonexistent/ttyACM9"); });
    try {
      missing.open();
      QFAIL("open() did not raise");
    } catch (const SerialPortError& e) {
      QVERIFY(QString::fromUtf8(e.what()).contains(QStringLiteral("COM7")));
    }
    QVERIFY(!missing.isOpen());
    // A port that failed to open throws on writing rather than dropping the bytes.
    QVERIFY_THROWS_EXCEPTION(SerialPortError, missing.putString("x"));

    // An empty path, as for a number with nothing mapped, also makes `open` throw.
    QtSerialPort unmapped(8, [](int) { return acq::Text(); });
    QVERIFY_THROWS_EXCEPTION(SerialPortError, unmapped.open());
    QVERIFY(!unmapped.isOpen());
  }

  void instrumentGoingAwayClosesThePortOnceWithoutBusyLoop() {
    PseudoTerminal pty;
    QVERIFY(pty.ok());
    QtSerialPort port(1, pathOf(pty));
    // The spy is attached before `open` so that it counts every `deviceLost` emission.
    QSignalSpy lost(&port, &QtSerialPort::deviceLost);
    port.open();
    QVERIFY(pty.write("7.0"));
    // Makes sure the port is reading before the instrument goes away.
    QTRY_VERIFY(port.charReady());

    // Closing the master hangs up the slave, which the open port sees as a read error.
    pty.closeMaster();
    QTRY_VERIFY(!port.isOpen());
    // A port left open would report its read error in a tight loop: one second
    // of event handling must cost little processor time.
    const double cpuBefore = processCpuSeconds();
    QTest::qWait(1000);
    QVERIFY2(processCpuSeconds() - cpuBefore < 0.5, "the event loop spins after the device went away");
    // `deviceLost` is emitted once, however many times the error might have been reported.
    QCOMPARE(lost.count(), 1);
    QVERIFY(!port.isOpen());
    QVERIFY_THROWS_EXCEPTION(SerialPortError, port.putString("?RPTA\r"));
  }

  void traceAndLogRecordTheExchange() {
    QTemporaryDir dir;
    QVERIFY(dir.isValid());
    const QString trace = dir.filePath(QStringLiteral("rs232-1-a.trc"));
    const QString log = dir.filePath(QStringLiteral("rs232-1-a.log"));
    PseudoTerminal pty;
    QVERIFY(pty.ok());
    QtSerialPort port(1, pathOf(pty));
    // The third argument is the file's maximum size in bytes, as `traceStopsAtItsMaximumSize`
    // checks.
    port.setTracing(true, trace.toStdString(), 32000);
    port.setLogging(true, log.toStdString(), 64000);
    port.open();
    port.putString("?RPTA\r");
    QCOMPARE(pty.read(6, 5000), QByteArray("?RPTA\r"));
    QVERIFY(pty.write("7.02\r\n"));
    ByteString got;
    const auto replySeen = [&] { return (got += drain(port)).size() >= 6; };
    QTRY_VERIFY(replySeen());
    // Closing the port writes the trace out.
    port.close();

    const QString traced = readFile(trace);
    QVERIFY2(traced.contains(QStringLiteral("3F 52 50 54 41 0D")), qPrintable(traced));
    QVERIFY2(traced.contains(QStringLiteral("?RPTA.")), qPrintable(traced));
    QVERIFY2(traced.contains(QStringLiteral("37 2E 30 32 0D 0A")), qPrintable(traced));
    const QString logged = readFile(log);
    // The log records the opening and closing of COM1 as French text lines.
    QVERIFY2(logged.contains(QStringLiteral("Ouverture du port COM1")), qPrintable(logged));
    QVERIFY2(logged.contains(QStringLiteral("Fermeture du port COM1")), qPrintable(logged));
  }

  // The trace is written out when told (the end of a polling cycle) or at
  // the port's closing, not at each transfer; the log's lines at once.
  void traceGoesOutWhenFlushedAndLogAtOnce() {
    QTemporaryDir dir;
    QVERIFY(dir.isValid());
    const QString trace = dir.filePath(QStringLiteral("rs232-3-a.trc"));
    const QString log = dir.filePath(QStringLiteral("rs232-3-a.log"));
    PseudoTerminal pty;
    QVERIFY(pty.ok());
    QtSerialPort port(3, pathOf(pty));
    port.setTracing(true, trace.toStdString(), 32000);
    port.setLogging(true, log.toStdString(), 64000);
    port.open();
    QVERIFY2(readFile(log).contains(QStringLiteral("Ouverture du port COM3")), "the log line is on disk at once");
    port.putString("?RPTA\r");
    QCOMPARE(pty.read(6, 5000), QByteArray("?RPTA\r"));
    QVERIFY(pty.write("7.02\r\n"));
    ByteString got;
    const auto replySeen = [&] { return (got += drain(port)).size() >= 6; };
    QTRY_VERIFY(replySeen());
    port.traceNote("Valeur voie 1 : pH=7.02 (12 ms après le début du cycle)");
    // After two transfers and a note, the trace file is still empty because nothing has told it to
    // write out.
    QCOMPARE(QFileInfo(trace).size(), qint64{0});
    // After `flushRecords`, the exchange and the note are on disk.
    port.flushRecords();
    const QString traced = readFile(trace);
    QVERIFY2(traced.contains(QStringLiteral("3F 52 50 54 41 0D")), qPrintable(traced));
    QVERIFY2(traced.contains(QStringLiteral("37 2E 30 32 0D 0A")), qPrintable(traced));
    QVERIFY2(traced.contains(QStringLiteral("Valeur voie 1 : pH=7.02 (12 ms après le début du cycle)")), qPrintable(traced));
    port.putString("?RPTA\r");
    QCOMPARE(pty.read(6, 5000), QByteArray("?RPTA\r"));
    port.close();
    // Two "Envoi" entries, one per send: the send after the flush went out when the port closed,
    // and the first one was not written twice.
    QCOMPARE(readFile(trace).count(QStringLiteral("Envoi")), 2);
  }

  void traceStopsAtItsMaximumSize() {
    QTemporaryDir dir;
    QVERIFY(dir.isValid());
    const QString trace = dir.filePath(QStringLiteral("rs232-2-b.trc"));
    PseudoTerminal pty;
    QVERIFY(pty.ok());
    QtSerialPort port(2, pathOf(pty));
    port.setTracing(true, trace.toStdString(), 400);
    port.open();
    // 20 × 40 = 800 bytes are sent, so their trace would be far larger than the 400-byte limit.
    for (int i = 0; i < 20; ++i) port.putString(ByteString(40, 'x'));
    QCOMPARE(pty.read(800, 5000).size(), 800);
    port.close();
    const qint64 size = QFileInfo(trace).size();
    QVERIFY(size > 0);
    // The trace stops at or under its limit but is not left empty.
    QVERIFY2(size <= 400, qPrintable(QString::number(size)));
  }

  // A pty does not enforce baud rate, parity or bit counts, so this checks that the port stays
  // open and passes bytes after each change, not the line settings themselves.
  void settingsChangedOnAnOpenPortKeepItWorking() {
    PseudoTerminal pty;
    QVERIFY(pty.ok());
    QtSerialPort port(1, pathOf(pty));
    port.open();
    port.setBaud(2400);
    port.setDataBits(7);
    port.setStopBits(2);
    port.setParity(acq::Parity::Even);
    port.setFlowControl(false, true);
    QVERIFY(port.isOpen());
    port.putString("D\r");
    QCOMPARE(pty.read(2, 5000), QByteArray("D\r"));
    QVERIFY(pty.write("7.1\r"));
    ByteString got;
    const auto replySeen = [&] { return (got += drain(port)).size() >= 4; };
    QTRY_VERIFY(replySeen());
    QCOMPARE(got, ByteString("7.1\r"));
  }

  void newNumberOnAnOpenPortReopensOnItsDevice() {
    PseudoTerminal first;
    PseudoTerminal second;
    QVERIFY(first.ok() && second.ok());
    const acq::Text one = first.slavePath().toStdString();
    const acq::Text two = second.slavePath().toStdString();
    // Numbers 1 and 2 map to the two ptys; any other number maps to an empty path.
    QtSerialPort port(1, [&](int n) { return n == 1 ? one : n == 2 ? two : acq::Text(); });
    port.open();
    // A new number on an open port reopens it on that number's device, which the next lines
    // confirm.
    port.setComNumber(2);
    QVERIFY(port.isOpen());
    QCOMPARE(port.comNumber(), 2);
    QCOMPARE(port.devicePath(), second.slavePath());
    port.putString("P\r");
    QCOMPARE(second.read(2, 5000), QByteArray("P\r"));
    // COM3 maps to nothing, so reopening throws and leaves the port closed instead of on its old
    // device.
    QVERIFY_THROWS_EXCEPTION(SerialPortError, port.setComNumber(3));
    QVERIFY(!port.isOpen());
  }
};

QTEST_GUILESS_MAIN(QtSerialPortTest)
#include "QtSerialPortTest.moc"
