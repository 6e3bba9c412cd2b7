// The paint box on Qt's offscreen platform: a shown box paints the plot it
// holds over its whole client area, follows its size, and gives the plot's
// canvas back once the paint is over.
#include "plot/CouleurVoie.h"
#include "plot/PlotBox.h"
#include "plot/Tgraphe.h"

#include <QImage>
#include <QSet>
#include <QTest>

#include <vector>

using acq::PlotBox;
using acq::Tgraphe;

namespace {

QSet<QRgb> coloursOf(const QImage& image) {
  QSet<QRgb> colours;
  for (int y = 0; y < image.height(); ++y)
    for (int x = 0; x < image.width(); ++x) colours.insert(image.pixel(x, y) & 0xFFFFFFu);
  return colours;
}

// One channel, three points on 0..10 both ways.
void fillStore(acq::SampleStore& s) {
  s.NbreVoies = 1;
  s.mondeX.SetMinMax(0, 10);
  s.mondeY[0].SetMinMax(0, 10);
  s.mondeY[0].Nom = "pH";
  for (double x : {2.0, 5.0, 8.0}) {
    QVERIFY(s.setAbscissa(s.NbrePoints, x));
    QVERIFY(s.writePoint(std::vector<double>{x}));
    s.commitPoint();
  }
}

}  // namespace

class PlotBoxTest : public QObject {
  Q_OBJECT

 private slots:
  void shownBoxPaintsThePlotAndFollowsItsSize() {
    acq::SampleStore store;
    fillStore(store);
    Tgraphe g(store);
    PlotBox box;
    box.setGraphe(&g);
    box.resize(320, 240);
    box.show();
    QVERIFY(QTest::qWaitForWindowExposed(&box));

    QImage shot = box.grab().toImage();
    QCOMPARE(shot.size(), QSize(320, 240));
    QVERIFY(coloursOf(shot).size() > 2);
    QCOMPARE(g.LimiteFenetre, (acq::PixelRect{0, 0, 320, 240}));
    QVERIFY(g.Canvas == nullptr);
    const int xi = g.scaleX.PosWindow(5);
    const int yi = g.scaleY[0].PosWindow(5);
    QCOMPARE(shot.pixel(xi, yi) & 0xFFFFFFu, acq::CouleurVoie[0]);

    box.resize(500, 300);
    QTRY_COMPARE(g.LimiteFenetre, (acq::PixelRect{0, 0, 500, 300}));
    shot = box.grab().toImage();
    QCOMPARE(shot.pixel(g.scaleX.PosWindow(8), g.scaleY[0].PosWindow(8)) & 0xFFFFFFu,
             acq::CouleurVoie[0]);
    QVERIFY(g.Canvas == nullptr);
  }

  void boxWithoutPlotIsWhite() {
    PlotBox box;
    box.resize(100, 80);
    box.show();
    QVERIFY(QTest::qWaitForWindowExposed(&box));
    const QSet<QRgb> colours = coloursOf(box.grab().toImage());
    QCOMPARE(colours, QSet<QRgb>{0xFFFFFFu});
  }
};

QTEST_MAIN(PlotBoxTest)
#include "PlotBoxTest.moc"
