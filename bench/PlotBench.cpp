// The live plot's drawing cost, as the paint box draws it, beside a minimal
// QPainter reference drawing the same points in the same run: a full repaint
// of nine channels of 2048 joined points (on 1600 x 900 and on the paint
// box's size in the window as it opens), the same after a change of scale
// (the curves reduced again from the store), and a new point drawn onto the
// image as it is recorded.
#include "plot/DecimatedCurve.h"
#include "plot/QtPlotCanvas.h"
#include "plot/Tgraphe.h"

#include <QGuiApplication>
#include <QImage>
#include <QPainter>
#include <QPolygon>

#include <benchmark/benchmark.h>
#include <valgrind/callgrind.h>

#include <array>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <map>
#include <memory>
#include <set>
#include <span>
#include <string>
#include <vector>

using namespace acq;

namespace {

constexpr int kVoies = 9;
constexpr int kPoints = 2048;  // a store full before runs could be longer

struct PlotSize {
  const char* name;
  int width, height;
};
// The paint box of the main window at its opening size (1200 x 760), with
// the channel panels and the grid beside it.
constexpr PlotSize kSizes[] = {{"1600x900", 1600, 900}, {"window", 723, 632}};

// The store and the plot of it, as the main window holds them.
struct BenchPlot {
  explicit BenchPlot(int points) : store(points) {}
  SampleStore store;  // full at `points`
  Tgraphe g{store};
};

// Point NbrePoints of the scan below, recorded.
void recordPoint(SampleStore& s) {
  std::array<double, kVoies> values{};
  const double t = s.NbrePoints;
  for (int v = 0; v < kVoies; ++v) {
    const Tmonde& y = s.mondeY[static_cast<std::size_t>(v)];
    const double span = y.maxi - y.mini;
    const double shape = v % 3 == 0   ? 1 / (1 + std::exp(-(t - s.limite() / 2) / (20.0 + v)))
                         : v % 3 == 1 ? 0.5 + 0.45 * std::sin(t / (30.0 + 7 * v))
                                      : t / s.limite();
    values[static_cast<std::size_t>(v)] = y.mini + span * (0.05 + 0.9 * shape);
  }
  s.writePoint(values);
  s.commitPoint();
}

// A full store: a time scan of 2048 points at 1 s, nine channels with curves
// that cross the plot (a titration-like step, waves, a ramp), each on its
// own range, as a scan with nine instruments leaves it.
std::unique_ptr<BenchPlot> fullPlot(bool joined, int points = kPoints) {
  auto p = std::make_unique<BenchPlot>(points);
  SampleStore& s = p->store;
  s.NbreVoies = kVoies;
  p->g.avecLigne = joined;
  s.mondeX.Nom = "t";
  s.mondeX.Unite = "s";
  s.mondeX.SetMinMax(0, points);
  s.presetAbscissa(0, 1);
  const char* noms[kVoies] = {"pH", "G", "T", "E", "A", "m", "O2", "C", "V"};
  const char* unites[kVoies] = {"", "S/cm", "°C", "mV", "", "g", "mg/L", "mol/L", "mL"};
  for (int v = 0; v < kVoies; ++v) {
    Tmonde& y = s.mondeY[static_cast<std::size_t>(v)];
    y.Nom = noms[v];
    y.Unite = unites[v];
    y.SetMinMax(-10.0 * v, 100.0 + 50.0 * v);
  }
  for (int k = 0; k < points; ++k) recordPoint(s);
  return p;
}

QImage whiteImage(const PlotSize& size) {
  QImage image(size.width, size.height, QImage::Format_RGB32);
  image.fill(Qt::white);
  return image;
}

// What the paint box does on a full redraw: the image cleared, a painter and
// a canvas on it, DrawG.
void repaintProgram(Tgraphe& g, QImage& image) {
  image.fill(Qt::white);
  QPainter painter(&image);
  QtPlotCanvas canvas(painter);
  g.Canvas = &canvas;
  g.LimiteFenetre = PixelRect{0, 0, image.width(), image.height()};
  g.DrawG();
  g.Canvas = nullptr;
}

// ---- The reference: the same points, already in pixels, drawn by QPainter
// alone: one drawPolyline per curve clipped to the plotting area, and a
// square per point whose centre lies in the area, unless it falls on the
// previous one.

struct ReferenceCurve {
  QColor colour;
  QPolygon points;
};

struct Reference {
  QRect area;  // the plotting area, edges included
  int d = 1;   // half side of a square
  std::vector<ReferenceCurve> curves;
};

// The pixels of every point as the program maps them for `size`.
Reference referenceFor(BenchPlot& p, const PlotSize& size) {
  Tgraphe& g = p.g;
  const SampleStore& s = p.store;
  QImage image = whiteImage(size);
  repaintProgram(g, image);  // sets the plotting area and the mapping
  Reference r;
  const PixelRect& a = g.LimiteCourbe;
  r.area = QRect(QPoint(a.left, a.top), QPoint(a.right, a.bottom));
  r.d = g.dimPoint;
  for (int v = 0; v < s.NbreVoies; ++v) {
    ReferenceCurve c;
    c.colour = QColor::fromRgb(0xFF000000u | CouleurVoie[static_cast<std::size_t>(v)]);
    for (int k = 0; k < s.NbrePoints; ++k) {
      std::int32_t x = 0, y = 0;
      g.WindowXY(s.mondeX.valeur[static_cast<std::size_t>(k)],
                 s.mondeY[static_cast<std::size_t>(v)].valeur[static_cast<std::size_t>(k)], x, y, v);
      c.points << QPoint(x, y);
    }
    r.curves.push_back(std::move(c));
  }
  return r;
}

void repaintReference(const Reference& r, QImage& image) {
  image.fill(Qt::white);
  QPainter painter(&image);
  for (const ReferenceCurve& c : r.curves) {
    painter.setClipRect(r.area);
    painter.setPen(QPen(c.colour, 1, Qt::SolidLine, Qt::SquareCap, Qt::MiterJoin));
    painter.drawPolyline(c.points);
    painter.setClipping(false);
    QPoint previous(-1, -1);
    for (const QPoint& p : c.points) {
      if (p == previous || !r.area.contains(p)) continue;
      previous = p;
      painter.fillRect(QRect(p.x() - r.d, p.y() - r.d, 2 * r.d + 1, 2 * r.d + 1), c.colour);
    }
  }
}

// ---- Benchmarks

void BM_PlotFullRepaint(benchmark::State& state) {
  const PlotSize& size = kSizes[state.range(0)];
  auto p = fullPlot(true);
  QImage image = whiteImage(size);
  for (auto _ : state) {
    repaintProgram(p->g, image);
    benchmark::DoNotOptimize(image.constBits());
  }
  state.SetItemsProcessed(state.iterations() * kVoies * kPoints);
  state.SetLabel(std::string(size.name) + ", 9 x 2048 joined points");
}

// The same repaint with the points not joined: the squares alone.
void BM_PlotPointsAloneRepaint(benchmark::State& state) {
  auto p = fullPlot(false);
  QImage image = whiteImage(kSizes[0]);
  for (auto _ : state) {
    repaintProgram(p->g, image);
    benchmark::DoNotOptimize(image.constBits());
  }
  state.SetItemsProcessed(state.iterations() * kVoies * kPoints);
  state.SetLabel(std::string(kSizes[0].name) + ", 9 x 2048 points not joined");
}

// A repaint after each change of the abscissa's range (as a zoom, or a time
// scale that grows): the curves are reduced again from all the points.
void BM_PlotRescaledRepaint(benchmark::State& state) {
  const PlotSize& size = kSizes[state.range(0)];
  auto p = fullPlot(true);
  QImage image = whiteImage(size);
  bool wide = false;
  for (auto _ : state) {
    p->store.mondeX.maxi = wide ? kPoints + 1 : kPoints;
    wide = !wide;
    repaintProgram(p->g, image);
    benchmark::DoNotOptimize(image.constBits());
  }
  state.SetItemsProcessed(state.iterations() * kVoies * kPoints);
  state.SetLabel(std::string(size.name) + ", 9 x 2048 joined points, new scale");
}

void BM_ReferenceFullRepaint(benchmark::State& state) {
  const PlotSize& size = kSizes[state.range(0)];
  auto p = fullPlot(true);
  const Reference r = referenceFor(*p, size);
  QImage image = whiteImage(size);
  for (auto _ : state) {
    repaintReference(r, image);
    benchmark::DoNotOptimize(image.constBits());
  }
  state.SetItemsProcessed(state.iterations() * kVoies * kPoints);
  state.SetLabel(std::string(size.name) + ", polyline and squares without repeats");
}

// A store filled again from its first half when it is full, outside the
// timing: the halving makes the next drawing reduce the curves again, so the
// plot is repainted once at once, as the window does after a halving.
void refill(benchmark::State& state, BenchPlot& p, QImage& image) {
  state.PauseTiming();
  p.store.halve();
  repaintProgram(p.g, image);
  state.ResumeTiming();
}

// One channel's new point (square and the line back to the previous point)
// drawn onto the image with the painter already open: TracePoint alone. A
// point is recorded before channel 0's, so that each channel's reduced curve
// takes in one new point per call, as during a run.
void BM_PlotTracePoint(benchmark::State& state) {
  auto p = fullPlot(true);
  QImage image = whiteImage(kSizes[0]);
  p->store.halve();
  repaintProgram(p->g, image);
  auto painter = std::make_unique<QPainter>(&image);
  auto canvas = std::make_unique<QtPlotCanvas>(*painter);
  p->g.Canvas = canvas.get();
  int voie = 0;
  for (auto _ : state) {
    if (voie == 0) {
      if (p->store.isFull()) {
        canvas.reset();
        painter.reset();
        refill(state, *p, image);
        painter = std::make_unique<QPainter>(&image);
        canvas = std::make_unique<QtPlotCanvas>(*painter);
        p->g.Canvas = canvas.get();
      }
      recordPoint(p->store);
    }
    p->g.TracePoint(voie, static_cast<indiceVecteur>(p->store.NbrePoints - 1));
    if (++voie == kVoies) voie = 0;
  }
  p->g.Canvas = nullptr;
  state.SetItemsProcessed(state.iterations());
}

// The same with QPainter alone: a square and a line in the channel's colour,
// for the points of the second half of the store in turn.
void BM_ReferenceTracePoint(benchmark::State& state) {
  auto p = fullPlot(true);
  const Reference r = referenceFor(*p, kSizes[0]);
  QImage image = whiteImage(kSizes[0]);
  repaintReference(r, image);
  QPainter painter(&image);
  int voie = 0;
  int k = kPoints / 2;
  for (auto _ : state) {
    const ReferenceCurve& c = r.curves[static_cast<std::size_t>(voie)];
    const QPoint p = c.points[k];
    painter.fillRect(QRect(p.x() - r.d, p.y() - r.d, 2 * r.d + 1, 2 * r.d + 1), c.colour);
    painter.setPen(QPen(c.colour, 1, Qt::SolidLine, Qt::SquareCap, Qt::MiterJoin));
    painter.drawLine(p, c.points[k - 1]);
    if (++voie == kVoies) {
      voie = 0;
      if (++k == kPoints) k = kPoints / 2;
    }
  }
  state.SetItemsProcessed(state.iterations());
}

// A recorded point as the window draws it: the point recorded, a painter and
// a canvas opened on the image, the nine channels' TracePoint, the painter
// closed.
void BM_PlotNewPointNineChannels(benchmark::State& state) {
  auto p = fullPlot(true);
  QImage image = whiteImage(kSizes[0]);
  p->store.halve();
  repaintProgram(p->g, image);
  for (auto _ : state) {
    if (p->store.isFull()) refill(state, *p, image);
    recordPoint(p->store);
    QPainter painter(&image);
    QtPlotCanvas canvas(painter);
    p->g.Canvas = &canvas;
    const auto k = static_cast<indiceVecteur>(p->store.NbrePoints - 1);
    for (int voie = 0; voie < kVoies; ++voie) p->g.TracePoint(voie, k);
    p->g.Canvas = nullptr;
  }
  state.SetItemsProcessed(state.iterations() * kVoies);
}

// ---- A million points per curve, beyond what the store holds today: the
// curves reduced to their pixels straight from pixel positions, as the plot
// reduces them, and drawn as the plot draws them (1600 x 900, area 1530 x 860).

constexpr int kMillion = 1000000;
constexpr PixelRect kMillionArea{36, 20, 1566, 880};

// Point k of curve v: waves with noise, crossing the area, in pixels.
PixelPoint millionPoint(int v, int k) {
  const double x = kMillionArea.left + (kMillionArea.right - 1 - kMillionArea.left) * (double(k) / kMillion);
  const double level = 0.5 + 0.4 * std::sin(k / (20000.0 + 3000 * v)) + 0.05 * ((k * 7919 + v) % 101) / 101.0;
  return {static_cast<std::int32_t>(x), kMillionArea.bottom - 1 - static_cast<std::int32_t>(level * 859)};
}

// Adding one point to a reduced curve, as each recorded point does.
void BM_ReducedCurveAddPoint(benchmark::State& state) {
  std::vector<PixelPoint> points(kMillion);
  for (int k = 0; k < kMillion; ++k) points[static_cast<std::size_t>(k)] = millionPoint(0, k);
  DecimatedCurve curve;
  curve.reset(kMillionArea);
  std::size_t k = 0;
  for (auto _ : state) {
    curve.add(points[k]);
    if (++k == points.size()) {
      state.PauseTiming();
      curve.reset(kMillionArea);
      k = 0;
      state.ResumeTiming();
    }
  }
  state.SetItemsProcessed(state.iterations());
}

// Nine curves of a million points, reduced, drawn as TraceCourbe draws them.
void BM_PlotMillionRepaint(benchmark::State& state) {
  std::vector<DecimatedCurve> curves(kVoies);
  for (int v = 0; v < kVoies; ++v) {
    curves[static_cast<std::size_t>(v)].reset(kMillionArea);
    for (int k = 0; k < kMillion; ++k) curves[static_cast<std::size_t>(v)].add(millionPoint(v, k));
  }
  QImage image = whiteImage(kSizes[0]);
  std::vector<std::span<const PixelPoint>> pieces;
  std::vector<PixelRect> squares;
  for (auto _ : state) {
    image.fill(Qt::white);
    QPainter painter(&image);
    QtPlotCanvas canvas(painter);
    for (int v = 0; v < kVoies; ++v) {
      const DecimatedCurve& curve = curves[static_cast<std::size_t>(v)];
      canvas.setPenColour(CouleurVoie[static_cast<std::size_t>(v)]);
      canvas.setBrushColour(CouleurVoie[static_cast<std::size_t>(v)]);
      pieces.clear();
      curve.linePieces(2, pieces);
      canvas.setClipRect(curve.area());
      for (const auto& piece : pieces) canvas.polyline(piece);
      canvas.clearClip();
      squares.clear();
      curve.squares(2, squares);
      canvas.fillRects(squares);
    }
    benchmark::DoNotOptimize(image.constBits());
  }
  state.SetItemsProcessed(state.iterations() * kVoies * kMillion);
  state.SetLabel("1600x900, 9 x 1,000,000 joined points");
}

// ---- A million points per curve in the store itself: a time scan of nine
// channels of 1,000,000 points recorded, repainted as the paint box repaints
// it (the curves kept reduced as the points came), and after a change of
// scale (every point reduced again from the store); the reference draws the
// same points with QPainter alone.

constexpr int kStoreMillion = 1000000;

BenchPlot& storeMillion() {
  static std::unique_ptr<BenchPlot> p = fullPlot(true, kStoreMillion);
  return *p;
}

void BM_PlotStoreMillionFullRepaint(benchmark::State& state) {
  BenchPlot& p = storeMillion();
  QImage image = whiteImage(kSizes[0]);
  repaintProgram(p.g, image);  // the curves reduced once, as the points came
  for (auto _ : state) {
    repaintProgram(p.g, image);
    benchmark::DoNotOptimize(image.constBits());
  }
  state.SetItemsProcessed(state.iterations() * kVoies * kStoreMillion);
  state.SetLabel("1600x900, 9 x 1,000,000 joined points from the store");
}

void BM_PlotStoreMillionRescaledRepaint(benchmark::State& state) {
  BenchPlot& p = storeMillion();
  QImage image = whiteImage(kSizes[0]);
  bool wide = false;
  for (auto _ : state) {
    p.store.mondeX.maxi = wide ? kStoreMillion + 1 : kStoreMillion;
    wide = !wide;
    repaintProgram(p.g, image);
    benchmark::DoNotOptimize(image.constBits());
  }
  p.store.mondeX.maxi = kStoreMillion;
  state.SetItemsProcessed(state.iterations() * kVoies * kStoreMillion);
  state.SetLabel("1600x900, 9 x 1,000,000 joined points, new scale");
}

void BM_ReferenceStoreMillionFullRepaint(benchmark::State& state) {
  BenchPlot& p = storeMillion();
  const Reference r = referenceFor(p, kSizes[0]);
  QImage image = whiteImage(kSizes[0]);
  for (auto _ : state) {
    repaintReference(r, image);
    benchmark::DoNotOptimize(image.constBits());
  }
  state.SetItemsProcessed(state.iterations() * kVoies * kStoreMillion);
  state.SetLabel("1600x900, polyline and squares without repeats");
}

// Prints, after the usual table, each program figure over its reference:
// CPU times, the median when the runs are repeated.
class RatioReporter : public benchmark::ConsoleReporter {
 public:
  void ReportRuns(const std::vector<Run>& runs) override {
    for (const Run& run : runs) {
      const std::string name = run.run_name.str();
      if (run.run_type == Run::RT_Iteration && !medians_.contains(name))
        cpu_[name] = run.GetAdjustedCPUTime();
      if (run.run_type == Run::RT_Aggregate && run.aggregate_name == "median") {
        cpu_[name] = run.GetAdjustedCPUTime();
        medians_.insert(name);
      }
    }
    ConsoleReporter::ReportRuns(runs);
  }
  void Finalize() override {
    ConsoleReporter::Finalize();
    std::printf("\nProgram over reference (CPU time):\n");
    for (const auto& [name, time] : cpu_) {
      if (!name.starts_with("BM_Plot")) continue;
      std::string reference = name;
      reference.replace(0, std::strlen("BM_Plot"), "BM_Reference");
      if (const auto at = reference.find("Rescaled"); at != std::string::npos)
        reference.replace(at, std::strlen("Rescaled"), "Full");
      const auto it = cpu_.find(reference);
      if (it == cpu_.end() || it->second <= 0) continue;
      std::printf("  %-40s %10.3f / %10.3f = %.2f\n", name.c_str(), time, it->second, time / it->second);
    }
  }

 private:
  std::map<std::string, double> cpu_;
  std::set<std::string> medians_;
};

}  // namespace

BENCHMARK(BM_PlotFullRepaint)->DenseRange(0, 1)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_PlotPointsAloneRepaint)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_PlotRescaledRepaint)->DenseRange(0, 1)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_ReferenceFullRepaint)->DenseRange(0, 1)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_PlotTracePoint)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_ReferenceTracePoint)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_PlotNewPointNineChannels)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_PlotStoreMillionFullRepaint)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_PlotStoreMillionRescaledRepaint)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_ReferenceStoreMillionFullRepaint)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_ReducedCurveAddPoint)->Unit(benchmark::kNanosecond);
BENCHMARK(BM_PlotMillionRepaint)->Unit(benchmark::kMillisecond);

// plot_bench --repaints N SIZE: N repaints by the program, then N by the
// reference, without the benchmark harness. Under callgrind each set of N is
// dumped on its own ("program", "reference"), so that the instructions of
// one repaint are the dump's total over N (bench/plot_instructions.sh).
int repaintsOnly(int count, int sizeIndex) {
  const PlotSize& size = kSizes[sizeIndex];
  auto p = fullPlot(true);
  const Reference r = referenceFor(*p, size);
  QImage image = whiteImage(size);
  repaintProgram(p->g, image);
  repaintReference(r, image);
  CALLGRIND_ZERO_STATS;
  for (int n = 0; n < count; ++n) repaintProgram(p->g, image);
  CALLGRIND_DUMP_STATS_AT("program");
  for (int n = 0; n < count; ++n) repaintReference(r, image);
  CALLGRIND_DUMP_STATS_AT("reference");
  return 0;
}

// plot_bench --image FILE SIZE: the program's repaint saved as an image, to
// look at what the benchmarks draw.
int saveImage(const char* file, int sizeIndex) {
  auto p = fullPlot(true);
  QImage image = whiteImage(kSizes[sizeIndex]);
  repaintProgram(p->g, image);
  return image.save(QString::fromLocal8Bit(file)) ? 0 : 1;
}

int main(int argc, char** argv) {
  if (std::getenv("QT_QPA_PLATFORM") == nullptr) setenv("QT_QPA_PLATFORM", "offscreen", 1);
  QGuiApplication app(argc, argv);
  if (argc == 4 && std::strcmp(argv[1], "--image") == 0)
    return saveImage(argv[2], std::strcmp(argv[3], "window") == 0 ? 1 : 0);
  if (argc == 4 && std::strcmp(argv[1], "--repaints") == 0)
    return repaintsOnly(std::atoi(argv[2]), std::strcmp(argv[3], "window") == 0 ? 1 : 0);
  benchmark::Initialize(&argc, argv);
  if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
  RatioReporter reporter;
  benchmark::RunSpecifiedBenchmarks(&reporter);
  benchmark::Shutdown();
  return 0;
}
