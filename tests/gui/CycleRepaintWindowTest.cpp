// One repaint of the main window per polling cycle: during a time scan of the
// spectrophotometer and the pH meter, the value labels, the progress text, the
// grid and the plot change at the end of each cycle and the window is painted
// once for it. A paint pass is an update request of the window followed by
// the paint events of the widgets it repaints (a request that paints nothing
// is not counted); the grid's own paint events are counted beside them.
#include "GridCells.h"
#include "MainWindowBench.h"
#include "plot/PlotBox.h"

#include <QEvent>
#include <QHeaderView>
#include <QTableView>

using namespace acq;

namespace {

class PaintCounter : public QObject {
 public:
  PaintCounter(QWidget* window, QWidget* grid) : window_(window), grid_(grid) { qApp->installEventFilter(this); }
  ~PaintCounter() override { qApp->removeEventFilter(this); }
  int passes = 0;
  int gridPaints = 0;

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override {
    if (watched == window_ && event->type() == QEvent::UpdateRequest) requested_ = true;
    if (event->type() != QEvent::Paint) return false;
    auto* widget = qobject_cast<QWidget*>(watched);
    if (widget == nullptr || widget->window() != window_) return false;
    if (requested_) ++passes;
    requested_ = false;
    if (watched == grid_) ++gridPaints;
    return false;
  }

 private:
  QWidget* window_;
  QWidget* grid_;
  bool requested_ = false;
};

}  // namespace

class CycleRepaintWindowTest : public QObject {
  Q_OBJECT

 private slots:
  void initTestCase() { QVERIFY(bench_.start()); }
  void cleanupTestCase() { bench_.stop(); }
  void cleanup() { bench_.reset(); }

  void aTimeScanRepaintsOncePerCycle() {
    TCinetiqueMain& w = bench_.make();
    w.setAppareils({bench_.spectro(), bench_.pH()}, maTemps);
    QTest::mouseClick(w.button(MainCommand::EnregistreBtn), Qt::LeftButton);
    QTRY_VERIFY_WITH_TIMEOUT(w.store().NbrePoints >= 2, 20000);

    w.Oscillo->setFocus();  // no text cursor blinking in the duration field
    constexpr int kCycles = 6;
    PaintCounter counter(&w, w.Grid->viewport());
    const int depart = w.store().NbrePoints;
    const QString avant = w.groupBoxs[0]->labelWidget()->text();
    QTRY_VERIFY_WITH_TIMEOUT(w.store().NbrePoints >= depart + kCycles, 30000);
    QTest::qWait(200);  // what the last cycle left to paint
    const int cycles = w.store().NbrePoints - depart;

    qInfo("%d cycles: %d paint passes of the window, %d of the grid", cycles, counter.passes, counter.gridPaints);
    QVERIFY(w.groupBoxs[0]->labelWidget()->text() != avant);  // the readings did show
    QVERIFY2(counter.passes <= cycles + 1, "more than one repaint per cycle");
    QVERIFY(counter.passes >= cycles - 1);
    QVERIFY(counter.gridPaints >= 1 && counter.gridPaints <= cycles + 1);
    // The grid shows the last point recorded, read from the store.
    const int dernier = w.store().NbrePoints - 1;
    QCOMPARE(gridCell(w, dernier, 0), QString::number(w.store().mondeX.valeur[static_cast<std::size_t>(dernier)]));
    QVERIFY(!gridCell(w, dernier, 2).isEmpty());
    QVERIFY(gridCell(w, dernier + 1, 0).isEmpty());
    MainWindowBench::shot("grid-view");
  }

 private:
  MainWindowBench bench_;
};

QTEST_MAIN(CycleRepaintWindowTest)
#include "CycleRepaintWindowTest.moc"
