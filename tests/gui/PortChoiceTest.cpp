// The port choice of the dialogs on real files standing for ports: which
// ports a group lists, which one is selected, its caption, and the port
// number read back from an item (1 for none).
#include "platform/PortTable.h"
#include "widgets/PortChoice.h"
#include "widgets/RadioGroup.h"

#include <QFile>
#include <QTemporaryDir>
#include <QTest>

using namespace acq;

using Ports = QList<int>;

class PortChoiceTest : public QObject {
  Q_OBJECT

 private slots:
  void fillsTheGroupWithThePortsThatExist_data() {
    QTest::addColumn<Ports>("presents");     // ports whose file exists
    QTest::addColumn<int>("parDefaut");
    QTest::addColumn<QStringList>("items");
    QTest::addColumn<QString>("choisi");     // the selected item's text
    QTest::addColumn<QString>("titre");
    QTest::addColumn<Ports>("numeros");      // the port number of each item
    const QString voie = "Voie série";
    QTest::newRow("default listed") << Ports{1, 2} << 2 << QStringList{"COM1", "COM2"} << "COM2" << voie << Ports{1, 2};
    QTest::newRow("default missing") << Ports{1, 3} << 2 << QStringList{"COM1", "COM3"} << "COM1" << voie << Ports{1, 3};
    QTest::newRow("gap before the default") << Ports{3, 7} << 7 << QStringList{"COM3", "COM7"} << "COM7" << voie
                                            << Ports{3, 7};
    QTest::newRow("no port") << Ports{} << 1 << QStringList{} << QString() << "Attention : aucune voie série trouvée"
                             << Ports{};
  }

  void fillsTheGroupWithThePortsThatExist() {
    QFETCH(Ports, presents);
    QFETCH(int, parDefaut);
    QFETCH(QStringList, items);
    QFETCH(QString, choisi);
    QFETCH(QString, titre);
    QFETCH(Ports, numeros);
    QTemporaryDir dir;
    QVERIFY(dir.isValid());
    std::map<int, Text> mappings;
    for (int n = 1; n <= 8; ++n) mappings[n] = dir.filePath(QString("com%1").arg(n)).toStdString();
    for (int n : presents) {
      QFile f(dir.filePath(QString("com%1").arg(n)));
      QVERIFY(f.open(QIODevice::WriteOnly));
    }
    const PortTable ports(mappings, PortTable::SystemPorts::Ignored);
    PortChoice choix(ports);
    RadioGroup group;
    group.setItems({"ancien"});  // a group filled before is emptied first
    choix.fill(group, parDefaut);

    QCOMPARE(group.items(), items);
    QCOMPARE(group.itemIndex() >= 0 ? group.item(group.itemIndex()) : QString(), choisi);
    QCOMPARE(group.title(), titre);
    Ports lus;
    for (int item = 0; item < group.count(); ++item) lus << choix.numero(item);
    QCOMPARE(lus, numeros);
    QCOMPARE(choix.numero(-1), 1);            // nothing selected
    QCOMPARE(choix.numero(group.count()), 1);  // past the items
  }
};

QTEST_MAIN(PortChoiceTest)
#include "PortChoiceTest.moc"
