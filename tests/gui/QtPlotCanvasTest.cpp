// The plot drawn through the QPainter canvas on an image: texts placed by
// their alignment with y at the top, crisp 1-pixel lines, not-xor lines, a
// whole repaint of a small two-channel plot checked on real pixels, and nine
// full curves reduced to their pixels giving the same image as every point
// drawn by QPainter alone.
#include "plot/CouleurVoie.h"
#include "plot/QtPlotCanvas.h"
#include "plot/Tgraphe.h"

#include <QImage>
#include <QPainter>
#include <QPolygon>
#include <QTest>

#include <array>
#include <cmath>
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


// Nine channels of 2048 points as a time scan leaves them: a step, a wave
// and a ramp in turn (shape "scan"), or values jumping at random over the
// whole range (shape "noise"); with "zoom" the abscissa and the channels show
// the middle half of their ranges, so that many points lie beyond the edges.
void fillFullStore(acq::SampleStore& s, const QString& shape) {
  constexpr int kVoies = 9;
  constexpr int kPoints = 2048;  // a full store before runs could be longer
  s.NbreVoies = kVoies;
  s.mondeX.Nom = "t";
  s.mondeX.Unite = "s";
  s.mondeX.SetMinMax(0, kPoints);
  s.presetAbscissa(0, 1);
  for (int v = 0; v < kVoies; ++v) s.mondeY[static_cast<std::size_t>(v)].SetMinMax(-10.0 * v, 100.0 + 50.0 * v);
  std::vector<double> values(kVoies);
  for (int k = 0; k < kPoints; ++k) {
    for (int v = 0; v < kVoies; ++v) {
      const acq::Tmonde& y = s.mondeY[static_cast<std::size_t>(v)];
      const double t = k;
      double level = v % 3 == 0   ? 1 / (1 + std::exp(-(t - 1024) / (20.0 + v)))
                     : v % 3 == 1 ? 0.5 + 0.45 * std::sin(t / (30.0 + 7 * v))
                                  : t / kPoints;
      if (shape == "noise") level = static_cast<double>((k * 7919 + v * 104729) % 1013) / 1013;
      values[static_cast<std::size_t>(v)] = y.mini + (y.maxi - y.mini) * (0.05 + 0.9 * level);
    }
    QVERIFY(s.writePoint(values));
    s.commitPoint();
  }
  if (shape != "zoom") return;
  s.mondeX.SetMinMax(kPoints / 4.0, 3 * kPoints / 4.0);
  for (acq::Tmonde& y : s.mondeY) {
    const double quarter = (y.maxi - y.mini) / 4;
    y.SetMinMax(y.mini + quarter, y.maxi - quarter);
  }
}

// Every point of the plot's store drawn by QPainter alone, with the plot's
// mapping, over `image`: per channel one polyline through all the points,
// clipped to the plotting area (edges included), and a square for each point
// in the area.
void drawEveryPoint(const Tgraphe& g, QImage& image) {
  const acq::SampleStore& s = g.store();
  const acq::PixelRect& a = g.LimiteCourbe;
  const QRect area(QPoint(a.left, a.top), QPoint(a.right, a.bottom));
  const int d = g.dimPoint;
  QPainter painter(&image);
  painter.setRenderHint(QPainter::Antialiasing, false);
  for (int v = 0; v < s.NbreVoies; ++v) {
    const QColor colour = QColor::fromRgb(0xFF000000u | acq::CouleurVoie[static_cast<std::size_t>(v)]);
    QPolygon points;
    for (int k = 0; k < s.NbrePoints; ++k) {
      std::int32_t x = 0, y = 0;
      g.WindowXY(s.mondeX.valeur[static_cast<std::size_t>(k)],
                 s.mondeY[static_cast<std::size_t>(v)].valeur[static_cast<std::size_t>(k)], x, y, v);
      points << QPoint(x, y);
    }
    painter.setClipRect(area);
    painter.setPen(QPen(colour, 1, Qt::SolidLine, Qt::SquareCap, Qt::MiterJoin));
    painter.drawPolyline(points);
    painter.setClipping(false);
    for (const QPoint& p : points)
      if (area.contains(p)) painter.fillRect(QRect(p.x() - d, p.y() - d, 2 * d + 1, 2 * d + 1), colour);
  }
}

int pixelsThatDiffer(const QImage& a, const QImage& b) {
  int n = 0;
  for (int y = 0; y < a.height(); ++y)
    for (int x = 0; x < a.width(); ++x)
      if (a.pixel(x, y) != b.pixel(x, y)) ++n;
  return n;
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

  // The repaint draws each curve from its points reduced to the pixels (per
  // column the first, lowest, highest and last of a run, squares merged);
  // drawn by QPainter alone, all 2048 points of each curve must give the same
  // image, pixel for pixel: no tolerance, since the reduction keeps the
  // end points of every line that leaves a column and only drops points whose
  // lines stay in their column (or beyond an edge), and the squares it merges
  // cover exactly the squares of the points.
  void reducedCurvesGiveTheImageOfEveryPoint_data() {
    QTest::addColumn<QString>("shape");
    QTest::addColumn<int>("width");
    QTest::addColumn<int>("height");
    QTest::newRow("scan on 1600 x 900") << "scan" << 1600 << 900;
    QTest::newRow("scan in the window's plot") << "scan" << 723 << 632;
    QTest::newRow("noise on 1600 x 900") << "noise" << 1600 << 900;
    QTest::newRow("noise in the window's plot") << "noise" << 723 << 632;
    QTest::newRow("zoomed scan in the window's plot") << "zoom" << 723 << 632;
  }
  void reducedCurvesGiveTheImageOfEveryPoint() {
    QFETCH(QString, shape);
    QFETCH(int, width);
    QFETCH(int, height);
    acq::SampleStore store;
    fillFullStore(store, shape);
    Tgraphe g(store);
    g.avecLigne = true;
    QImage reduced = whiteImage(width, height);
    drawPlot(g, reduced);

    // The same axes without any point, then every point by QPainter.
    acq::SampleStore axesOnly = store;
    axesOnly.NbrePoints = 0;
    Tgraphe bare(axesOnly);
    QImage every = whiteImage(width, height);
    drawPlot(bare, every);
    const QImage axes = every.copy();
    drawEveryPoint(g, every);

    const int differ = pixelsThatDiffer(reduced, every);
    QVERIFY2(differ == 0, qPrintable(QString("%1 pixels differ").arg(differ)));
    QVERIFY2(pixelsThatDiffer(reduced, axes) > 20000, "the curves are drawn");
  }
};

QTEST_MAIN(QtPlotCanvasTest)
#include "QtPlotCanvasTest.moc"
