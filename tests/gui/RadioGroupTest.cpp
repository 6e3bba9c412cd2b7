// The radio group as a keyboard user meets it in a dialog: filled once the
// dialog is built (as the port and input groups are), Tab still reaches it
// where it stands, between the field above and the OK button below, entering
// at its checked button; the arrows move within it.
#include "WindowTestKit.h"
#include "widgets/RadioGroup.h"

#include <QDialog>
#include <QLineEdit>
#include <QPushButton>
#include <QSignalSpy>
#include <QTest>
#include <QVBoxLayout>

#include <memory>

using namespace acq;

namespace {

// A field, a group and an OK button, top to bottom, in the order they are
// created; the group is left empty.
struct SmallDialog {
  SmallDialog() {
    auto* column = new QVBoxLayout(&dialog);
    field = new QLineEdit(&dialog);
    field->setObjectName("field");
    group = new RadioGroup(&dialog);
    group->setObjectName("group");
    ok = new QPushButton("OK", &dialog);
    ok->setObjectName("OK");
    column->addWidget(field);
    column->addWidget(group);
    column->addWidget(ok);
  }
  bool showWithFocusOnTheField() {
    dialog.show();
    if (!QTest::qWaitForWindowExposed(&dialog)) return false;
    dialog.activateWindow();
    field->setFocus();
    return QTest::qWaitFor([this] { return QApplication::focusWidget() == field; });
  }
  QDialog dialog;
  QLineEdit* field;
  RadioGroup* group;
  QPushButton* ok;
};

// How the group is filled: before the dialog shows, or while it shows.
enum class Filled { BeforeShow, AfterShow };

// The object names that Shift+Tab moves the focus to, pressed `count` times.
QStringList backtabChain(int count) {
  QStringList names;
  for (int i = 0; i < count && QApplication::focusWidget() != nullptr; ++i) {
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Backtab, Qt::ShiftModifier);
    names << (QApplication::focusWidget() != nullptr ? QApplication::focusWidget()->objectName() : QString());
  }
  return names;
}

}  // namespace

Q_DECLARE_METATYPE(Filled)

class RadioGroupTest : public QObject {
  Q_OBJECT

 private slots:
  void tabReachesTheGroupWhereItStands_data() {
    QTest::addColumn<QStringList>("before");  // items of an earlier filling, emptied first
    QTest::addColumn<QStringList>("items");
    QTest::addColumn<int>("columns");
    QTest::addColumn<int>("checked");         // -1: nothing selected
    QTest::addColumn<Filled>("filled");
    QTest::addColumn<QString>("entry");       // the button Tab enters the group at
    const QStringList ports{"COM1", "COM2", "COM3"};
    QTest::newRow("first item checked") << QStringList{} << ports << 1 << 0 << Filled::BeforeShow << "item0";
    QTest::newRow("middle item checked") << QStringList{} << ports << 1 << 1 << Filled::BeforeShow << "item1";
    QTest::newRow("last of two columns") << QStringList{} << QStringList{"EA0", "EA1", "EA2", "EA3", "EA4"} << 2
                                         << 4 << Filled::BeforeShow << "item4";
    QTest::newRow("nothing checked") << QStringList{} << ports << 1 << -1 << Filled::BeforeShow << "item0";
    QTest::newRow("filled while shown") << QStringList{} << ports << 1 << 2 << Filled::AfterShow << "item2";
    QTest::newRow("filled again") << QStringList{"COM4", "COM5"} << QStringList{"EA0", "EA1", "EA2", "EA3"} << 4
                                  << 3 << Filled::BeforeShow << "item3";
    QTest::newRow("filled again while shown") << QStringList{"COM4", "COM5"} << ports << 1 << 1
                                              << Filled::AfterShow << "item1";
  }

  void tabReachesTheGroupWhereItStands() {
    QFETCH(QStringList, before);
    QFETCH(QStringList, items);
    QFETCH(int, columns);
    QFETCH(int, checked);
    QFETCH(Filled, filled);
    QFETCH(QString, entry);
    SmallDialog d;
    d.group->setColumns(columns);
    if (!before.isEmpty()) d.group->setItems(before);
    const auto fill = [&] {
      d.group->setItems(items);
      d.group->setItemIndex(checked);
    };
    if (filled == Filled::BeforeShow) fill();
    QVERIFY(d.showWithFocusOnTheField());
    if (filled == Filled::AfterShow) {
      fill();
      // Buttons added to a shown group show once the event loop has run.
      QTRY_VERIFY(d.group->findChild<QWidget*>(entry) != nullptr && d.group->findChild<QWidget*>(entry)->isVisible());
    }

    QCOMPARE(tabChain(3), QStringList({entry, "OK", "field"}));
    QCOMPARE(backtabChain(3), QStringList({"OK", entry, "field"}));
    QCOMPARE(d.group->itemIndex(), checked);  // Tab selects nothing
  }

  // Once in the group the arrows move the focus and the selection from
  // button to button; Tab leaves from wherever the focus is and comes back
  // at the checked button.
  void arrowsMoveWithinTheGroup() {
    SmallDialog d;
    d.group->setItems({"EA0", "EA1", "EA2", "EA3"});
    d.group->setItemIndex(1);
    QVERIFY(d.showWithFocusOnTheField());
    QSignalSpy changes(d.group, &RadioGroup::itemIndexChanged);

    QCOMPARE(tabChain(1), QStringList({"item1"}));
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Down);
    QCOMPARE(QApplication::focusWidget()->objectName(), QString("item2"));
    QCOMPARE(d.group->itemIndex(), 2);
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Up);
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Up);
    QCOMPARE(QApplication::focusWidget()->objectName(), QString("item0"));
    QCOMPARE(d.group->itemIndex(), 0);
    QCOMPARE(changes.size(), 3);
    QCOMPARE(changes.last().at(0).toInt(), 0);

    QCOMPARE(tabChain(2), QStringList({"OK", "field"}));
    QCOMPARE(tabChain(1), QStringList({"item0"}));  // back in at the new choice
    QCOMPARE(tabChain(2), QStringList({"OK", "field"}));
    d.group->setItemIndex(3);  // the program's choice, too
    QCOMPARE(tabChain(1), QStringList({"item3"}));
    QCOMPARE(tabChain(2), QStringList({"OK", "field"}));
    d.group->setItemIndex(-1);  // nothing chosen: the first button
    QCOMPARE(tabChain(1), QStringList({"item0"}));
  }
};

QTEST_MAIN(RadioGroupTest)
#include "RadioGroupTest.moc"
