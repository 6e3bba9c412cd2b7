// The plot drawn through the QPainter canvas on an image: texts placed by
// their alignment with y at the top, crisp 1-pixel lines, not-xor lines, and
// a whole repaint of a small two-channel plot checked on real pixels.
#include "plot/CouleurVoie.h"
#include "plot/QtPlotCanvas.h"
#include "plot/Tgraphe.h"

#include <QImage>
#include <QPainter>
#include <QTest>

#include <array>
#include <vector>

using acq::PenMode;
using acq::QtPlotCanvas;
using acq::RgbColour;
using acq::TextAlign;
using acq::Tgraphe;

Q_DECLARE_METATYPE(acq::TextAlign)

namespace {

constexpr int kWidth = 400;
constexpr int kHeight = 300;

QImage whiteImage(int width = kWidth, int height = kHeight) {
  QImage image(width, height, QImage::Format_RGB32);
  image.fill(Qt::white);
  return image;
}

RgbColour rgbAt(const QImage& image, int x, int y) { return image.pixel(x, y) & 0xFFFFFFu; }

// The box around every pixel that is not white; empty when there is none.
QRect inkBounds(const QImage& image) {
  QRect bounds;
  for (int y = 0; y < image.height(); ++y)
    for (int x = 0; x < image.width(); ++x)
      if (rgbAt(image, x, y) != 0xFFFFFF) bounds |= QRect(x, y, 1, 1);
  return bounds;
}

// Two channels, three points: x = 2, 5, 8 s on 0..10 s; channel 0 at
// 2, 5, 8 on 0..10, channel 1 at 30, 60, 90 on 0..100.
void fillSmallStore(acq::SampleStore& s) {
  s.NbreVoies = 2;
  s.mondeX.SetMinMax(0, 10);
  s.mondeX.Nom = "t";
  s.mondeX.Unite = "s";
  s.mondeY[0].SetMinMax(0, 10);
  s.mondeY[0].Nom = "pH";
  s.mondeY[1].SetMinMax(0, 100);
  s.mondeY[1].Nom = "T";
  s.mondeY[1].Unite = "°C";
  const std::array<double, 3> xs = {2, 5, 8};
  for (double x : xs) {
    QVERIFY(s.setAbscissa(s.NbrePoints, x));
    QVERIFY(s.writePoint(std::vector<double>{x, 10 * x + 10}));
    s.commitPoint();
  }
}

// The whole plot drawn on `image` by DrawG, the canvas lent for the call.
void drawPlot(Tgraphe& g, QImage& image) {
  QPainter painter(&image);
  QtPlotCanvas canvas(painter);
  g.Canvas = &canvas;
  g.LimiteFenetre = {0, 0, image.width(), image.height()};
  g.DrawG();
  g.Canvas = nullptr;
}

void toggleCursors(Tgraphe& g, QImage& image) {
  QPainter painter(&image);
  QtPlotCanvas canvas(painter);
  g.Canvas = &canvas;
  g.TraceCurseurs();
  g.Canvas = nullptr;
}

}  // namespace

class QtPlotCanvasTest : public QObject {
  Q_OBJECT

 private slots:
  void textStandsByItsAlignmentWithYAtTheTop_data() {
    QTest::addColumn<TextAlign>("align");
    QTest::newRow("left: starts at x") << TextAlign::Left;
    QTest::newRow("centre: straddles x") << TextAlign::Center;
    QTest::newRow("right: ends at x") << TextAlign::Right;
  }
  void textStandsByItsAlignmentWithYAtTheTop() {
    QFETCH(TextAlign, align);
    constexpr int x = 100;
    constexpr int y = 40;
    QImage image = whiteImage(200, 100);
    acq::TextSize extent{};
    {
      QPainter painter(&image);
      QtPlotCanvas canvas(painter);
      extent = canvas.textExtent("WWW");
      canvas.setFontColour(0x000000);
      canvas.setTextAlign(align);
      canvas.textOut(x, y, "WWW");
    }
    QVERIFY(extent.width > 0 && extent.height > 0);
    const QRect ink = inkBounds(image);
    QVERIFY(!ink.isEmpty());
    QVERIFY2(ink.top() >= y && ink.bottom() < y + extent.height, "the text hangs from y");
    switch (align) {
      case TextAlign::Left:
        QVERIFY(ink.left() >= x - 1 && ink.left() < x + extent.width / 4);
        break;
      case TextAlign::Center:
        QVERIFY(ink.left() < x && ink.right() > x);
        QVERIFY(qAbs((ink.left() + ink.right()) / 2 - x) <= 2);
        break;
      case TextAlign::Right:
        QVERIFY(ink.right() <= x && ink.right() > x - extent.width / 4);
        break;
    }
  }

  void thinLinesAreCrisp() {
    QImage image = whiteImage(50, 50);
    {
      QPainter painter(&image);
      QtPlotCanvas canvas(painter);
      canvas.setPenColour(0xFF0000);
      canvas.moveTo(10, 20);
      canvas.lineTo(30, 20);
    }
    for (int x = 10; x <= 30; ++x) QCOMPARE(rgbAt(image, x, 20), RgbColour{0xFF0000});
    QCOMPARE(inkBounds(image), QRect(QPoint(10, 20), QPoint(30, 20)));
  }

  // Not-xor over white gives the pen colour, over the pen colour white, and
  // a second pass puts back what was there.
  void notXorLinesUndoThemselves() {
    QImage image = whiteImage(50, 50);
    {
      QPainter painter(&image);
      QtPlotCanvas canvas(painter);
      canvas.setBrushColour(0x008000);
      canvas.fillRect({20, 0, 50, 50});
    }
    const QImage before = image.copy();
    {
      QPainter painter(&image);
      QtPlotCanvas canvas(painter);
      canvas.setPenColour(0x008000);
      canvas.setPenMode(PenMode::NotXor);
      canvas.moveTo(5, 10);
      canvas.lineTo(40, 10);
    }
    QCOMPARE(rgbAt(image, 10, 10), RgbColour{0x008000});
    QCOMPARE(rgbAt(image, 30, 10), RgbColour{0xFFFFFF});
    {
      QPainter painter(&image);
      QtPlotCanvas canvas(painter);
      canvas.setPenColour(0x008000);
      canvas.setPenMode(PenMode::NotXor);
      canvas.moveTo(5, 10);
      canvas.lineTo(40, 10);
    }
    QCOMPARE(image, before);
  }

  void repaintShowsBackgroundAndEachPointInItsChannelColour_data() {
    QTest::addColumn<int>("voie");
    QTest::addColumn<int>("point");
    for (int voie = 0; voie < 2; ++voie)
      for (int point = 0; point < 3; ++point)
        QTest::addRow("channel %d, point %d", voie, point) << voie << point;
  }
  void repaintShowsBackgroundAndEachPointInItsChannelColour() {
    QFETCH(int, voie);
    QFETCH(int, point);
    acq::SampleStore store;
    fillSmallStore(store);
    Tgraphe g(store);
    QImage image = whiteImage();
    image.fill(Qt::black);  // the repaint must cover all of it
    drawPlot(g, image);
    QCOMPARE(rgbAt(image, 0, 0), acq::kBackgroundColour);
    QCOMPARE(rgbAt(image, kWidth - 1, kHeight - 1), acq::kBackgroundColour);
    std::int32_t xi = 0;
    std::int32_t yi = 0;
    g.WindowXY(store.mondeX.valeur[point], store.mondeY[voie].valeur[point], xi, yi, voie);
    QVERIFY(g.LimiteCourbe.left < xi && xi < g.LimiteCourbe.right);
    QVERIFY(g.LimiteCourbe.top < yi && yi < g.LimiteCourbe.bottom);
    QCOMPARE(rgbAt(image, xi, yi), acq::CouleurVoie[voie]);
    QCOMPARE(rgbAt(image, xi - g.dimPoint, yi + g.dimPoint), acq::CouleurVoie[voie]);
  }

  void cursorsDrawnTwiceLeaveThePlotAsItWas() {
    acq::SampleStore store;
    fillSmallStore(store);
    Tgraphe g(store);
    QImage image = whiteImage();
    drawPlot(g, image);
    const QImage before = image.copy();
    g.scaleX.PosCurseur = g.scaleX.PosWindow(4.5);
    g.scaleY[0].PosCurseur = g.scaleY[0].PosWindow(4.5);
    g.scaleY[1].PosCurseur = g.scaleY[1].PosWindow(55);
    const int x = g.scaleX.PosCurseur;
    const int y = g.scaleY[0].PosCurseur;
    // An arm of channel 0's cross (3 pixels wide), beside any grid line.
    QCOMPARE(rgbAt(before, x + 6, y + 1), acq::kBackgroundColour);

    toggleCursors(g, image);
    QVERIFY(image != before);
    QCOMPARE(rgbAt(image, x + 6, y + 1), acq::CouleurVoie[0]);
    toggleCursors(g, image);
    QCOMPARE(image, before);
  }
};

QTEST_MAIN(QtPlotCanvasTest)
#include "QtPlotCanvasTest.moc"
