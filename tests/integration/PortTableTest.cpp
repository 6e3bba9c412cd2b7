// The port table: COMn mapped to pseudo-terminals and other paths, numbers and
// entries that are refused, the stable order of the system's ports, and ports
// made by the table that follow its mappings.
#include "PseudoTerminal.h"

#include "platform/PortTable.h"
#include "platform/QtSerialPort.h"

#include <QFile>
#include <QTemporaryDir>
#include <QTest>

using acq::PortTable;
using acq::Text;

class PortTableTest : public QObject {
  Q_OBJECT

 private slots:
  // Whether a port exists is decided from its path, not when it is mapped. `addMapping` accepts
  // all three entries below. A symlink to the pty counts as present, while a missing path and a
  // symlink whose target is gone do not.
  void mappedPortsExistWhenTheirPathDoes() {
    PseudoTerminal pty;
    QVERIFY(pty.ok());
    QTemporaryDir dir;
    QVERIFY(dir.isValid());
    const QString link = dir.filePath(QStringLiteral("COM4"));
    const QString dangling = dir.filePath(QStringLiteral("COM6"));
    QVERIFY(QFile::link(pty.slavePath(), link));
    QVERIFY(QFile::link(dir.filePath(QStringLiteral("gone")), dangling));

    // `Ignored` keeps the machine's own serial ports out of the table, so only the mappings give
    // numbers a device.
    PortTable table({{3, pty.slavePath().toStdString()}}, PortTable::SystemPorts::Ignored);
    QVERIFY(table.addMapping("4=" + link.toStdString()));
    QVERIFY(table.addMapping("5=/nonexistent/ttyUSB7"));
    QVERIFY(table.addMapping("6=" + dangling.toStdString()));

    QCOMPARE(QString::fromStdString(table.deviceName(3)), pty.slavePath());
    // The mapping keeps the link's own path; it is not resolved to the pty behind it.
    QCOMPARE(QString::fromStdString(table.deviceName(4)), link);
    QVERIFY(table.portExists(3));
    QVERIFY(table.portExists(4));
    QVERIFY(!table.portExists(5));
    QVERIFY(!table.portExists(6));
    // Nothing behind the other numbers when the system's ports are left out.
    QVERIFY(!table.portExists(1));
    QCOMPARE(table.deviceName(1), Text());
    QVERIFY(!table.portExists(0));
    // 0 and 51 lie outside 1 to 50, the range the `mappingEntries` rows accept.
    QVERIFY(!table.portExists(51));
    // Removing a mapping leaves the number with nothing behind it again.
    table.removeMapping(3);
    QVERIFY(!table.portExists(3));
  }

  // A row with number 0 is an entry that must be refused. The "equals in path" row shows that only
  // the first '=' separates the number, so 12=/tmp/a=b maps COM12 to /tmp/a=b.
  void mappingEntries_data() {
    QTest::addColumn<QString>("entry");
    QTest::addColumn<int>("number");
    QTest::addColumn<QString>("path");
    QTest::newRow("plain") << "3=/dev/ttyUSB0" << 3 << "/dev/ttyUSB0";
    QTest::newRow("last port") << "50=/dev/pts/7" << 50 << "/dev/pts/7";
    QTest::newRow("equals in path") << "12=/tmp/a=b" << 12 << "/tmp/a=b";
    QTest::newRow("port 0") << "0=/dev/ttyS0" << 0 << "";
    QTest::newRow("port 51") << "51=/dev/ttyS0" << 0 << "";
    // 99999999999 does not fit an int; it must be refused, not wrapped round to some port number.
    QTest::newRow("huge number") << "99999999999=/dev/ttyS0" << 0 << "";
    QTest::newRow("no number") << "=/dev/ttyS0" << 0 << "";
    QTest::newRow("name, not number") << "COM3=/dev/ttyS0" << 0 << "";
    QTest::newRow("no path") << "3=" << 0 << "";
    QTest::newRow("no equals") << "3" << 0 << "";
  }

  void mappingEntries() {
    QFETCH(QString, entry);
    QFETCH(int, number);
    QFETCH(QString, path);
    PortTable table({}, PortTable::SystemPorts::Ignored);
    // `parseMapping` and `addMapping` are checked to agree: both accept an entry or both refuse
    // it.
    const auto parsed = PortTable::parseMapping(entry.toStdString());
    QCOMPARE(table.addMapping(entry.toStdString()), number != 0);
    if (number == 0) {
      QVERIFY(!parsed);
      // A refused entry adds nothing to the table.
      QVERIFY(table.mappings().empty());
      return;
    }
    QVERIFY(parsed);
    QCOMPARE(parsed->first, number);
    QCOMPARE(QString::fromStdString(parsed->second), path);
    QCOMPARE(QString::fromStdString(table.deviceName(number)), path);
  }

  void systemPortsAreNumberedInNaturalPathOrder() {
    std::vector<Text> paths{"/dev/ttyUSB0", "/dev/ttyS10", "/dev/ttyS2", "/dev/ttyACM0", "/dev/ttyS1"};
    // Runs of digits compare as numbers, so ttyS2 comes before ttyS10. The prefixes compare as
    // text, so ttyACM, ttyS and ttyUSB come in that order.
    PortTable::sortDevicePaths(paths);
    const std::vector<Text> expected{"/dev/ttyACM0", "/dev/ttyS1", "/dev/ttyS2", "/dev/ttyS10", "/dev/ttyUSB0"};
    QVERIFY(paths == expected);

    // The listed ports fill COM1 onwards, except where a mapping takes the number.
    PortTable table({{1, "/dev/mapped"}});
    // This table reads the real system ports, so how many there are depends on the machine. The
    // loop checks only those that are listed.
    const std::vector<Text> listed = table.systemPorts();
    QCOMPARE(table.deviceName(1), Text("/dev/mapped"));
    // Starts at index 1: the mapping on COM1 hides listed[0] instead of moving the list up, so
    // listed[i] is still COM i+1.
    for (std::size_t i = 1; i < listed.size() && i < 50; ++i) {
      QCOMPARE(table.deviceName(static_cast<int>(i) + 1), listed[i]);
      QVERIFY(table.portExists(static_cast<int>(i) + 1));
    }
    // With fewer than 50 system ports, the number after the last listed one has nothing behind it.
    if (listed.size() < 50) QVERIFY(!table.portExists(static_cast<int>(listed.size()) + 1));
  }

  // A port made by the table looks up its device when it opens, not when it is made, and it can
  // still open after the table is destroyed.
  void portsMadeByTheTableFollowItsMappings() {
    PseudoTerminal first;
    PseudoTerminal second;
    QVERIFY(first.ok() && second.ok());
    auto table = std::make_unique<PortTable>(std::map<int, Text>{{3, first.slavePath().toStdString()}},
                                             PortTable::SystemPorts::Ignored);
    std::unique_ptr<acq::SerialPort> port = table->createPort(3);
    QCOMPARE(port->comNumber(), 3);
    QVERIFY(!port->isOpen());
    // The mapping changed after the port was made, and the table is gone
    // before the port opens.
    table->setMapping(3, second.slavePath().toStdString());
    table.reset();
    port->open();
    QVERIFY(port->isOpen());
    port->putString("?|CR|\r");
    // The bytes arrive on the second pty, which shows the port used the mapping as it stood at
    // `open`.
    QCOMPARE(second.read(6, 5000), QByteArray("?|CR|\r"));
    QVERIFY(second.write("7\r"));
    QTRY_VERIFY(port->charReady());
    QCOMPARE(port->getChar(), '7');
  }
};

QTEST_GUILESS_MAIN(PortTableTest)
#include "PortTableTest.moc"
