// The live plot's drawing cost on a 1600 x 900 image, as the paint box draws
// it: a full repaint of nine channels of 2048 joined points (axes, grid,
// labels, curves), and a new point drawn onto the image (one channel's
// TracePoint; the nine channels' points as the window draws a recorded point).
#include "plot/QtPlotCanvas.h"
#include "plot/Tgraphe.h"

#include <QGuiApplication>
#include <QImage>
#include <QPainter>

#include <benchmark/benchmark.h>

#include <cmath>
#include <cstdlib>
#include <memory>
#include <vector>

using namespace acq;

namespace {

constexpr int kWidth = 1600;
constexpr int kHeight = 900;
constexpr int kVoies = 9;
constexpr int kPoints = SampleStore::maxPoints;  // 2048

// A full store: a time scan of 2048 points at 1 s, nine channels with curves
// that cross the plot (a titration-like step, waves, a ramp), each on its
// own range, as a scan with nine instruments leaves it.
std::unique_ptr<Tgraphe> fullPlot(bool joined) {
  auto g = std::make_unique<Tgraphe>();
  g->NbreVoies = kVoies;
  g->avecLigne = joined;
  g->mondeX.Nom = "t";
  g->mondeX.Unite = "s";
  g->mondeX.SetMinMax(0, kPoints);
  g->presetAbscissa(0, 1);
  const char* noms[kVoies] = {"pH", "G", "T", "E", "A", "m", "O2", "C", "V"};
  const char* unites[kVoies] = {"", "S/cm", "°C", "mV", "", "g", "mg/L", "mol/L", "mL"};
  for (int v = 0; v < kVoies; ++v) {
    Tmonde& y = g->mondeY[static_cast<std::size_t>(v)];
    y.Nom = noms[v];
    y.Unite = unites[v];
    y.SetMinMax(-10.0 * v, 100.0 + 50.0 * v);
  }
  std::vector<double> values(kVoies);
  for (int k = 0; k < kPoints; ++k) {
    const double t = k;
    for (int v = 0; v < kVoies; ++v) {
      const Tmonde& y = g->mondeY[static_cast<std::size_t>(v)];
      const double span = y.maxi - y.mini;
      const double shape = v % 3 == 0   ? 1 / (1 + std::exp(-(t - 1024) / (20.0 + v)))
                           : v % 3 == 1 ? 0.5 + 0.45 * std::sin(t / (30.0 + 7 * v))
                                        : t / kPoints;
      values[static_cast<std::size_t>(v)] = y.mini + span * (0.05 + 0.9 * shape);
    }
    g->writePoint(values);
    g->commitPoint();
  }
  return g;
}

QImage whiteImage() {
  QImage image(kWidth, kHeight, QImage::Format_RGB32);
  image.fill(Qt::white);
  return image;
}

// What the paint box does on a full redraw: the image cleared, a painter and
// a canvas on it, DrawG.
void repaint(Tgraphe& g, QImage& image) {
  image.fill(Qt::white);
  QPainter painter(&image);
  QtPlotCanvas canvas(painter);
  g.Canvas = &canvas;
  g.LimiteFenetre = PixelRect{0, 0, image.width(), image.height()};
  g.DrawG();
  g.Canvas = nullptr;
}

void BM_PlotFullRepaint(benchmark::State& state) {
  const bool joined = state.range(0) != 0;
  auto g = fullPlot(joined);
  QImage image = whiteImage();
  for (auto _ : state) {
    repaint(*g, image);
    benchmark::DoNotOptimize(image.constBits());
  }
  state.SetItemsProcessed(state.iterations() * kVoies * kPoints);
  state.SetLabel(joined ? "9 x 2048 joined points" : "9 x 2048 points");
}

// One channel's new point (square and the line back to the previous point)
// drawn onto the image with the painter already open: TracePoint alone.
void BM_PlotTracePoint(benchmark::State& state) {
  auto g = fullPlot(true);
  QImage image = whiteImage();
  repaint(*g, image);
  QPainter painter(&image);
  QtPlotCanvas canvas(painter);
  g->Canvas = &canvas;
  int voie = 0;
  for (auto _ : state) {
    g->TracePoint(voie, kPoints - 1);
    if (++voie == kVoies) voie = 0;
  }
  g->Canvas = nullptr;
  state.SetItemsProcessed(state.iterations());
}

// A recorded point as the window draws it: a painter and a canvas opened on
// the image, the nine channels' TracePoint, the painter closed.
void BM_PlotNewPointNineChannels(benchmark::State& state) {
  auto g = fullPlot(true);
  QImage image = whiteImage();
  repaint(*g, image);
  for (auto _ : state) {
    QPainter painter(&image);
    QtPlotCanvas canvas(painter);
    g->Canvas = &canvas;
    for (int voie = 0; voie < kVoies; ++voie) g->TracePoint(voie, kPoints - 1);
    g->Canvas = nullptr;
  }
  state.SetItemsProcessed(state.iterations() * kVoies);
}

}  // namespace

BENCHMARK(BM_PlotFullRepaint)->Arg(1)->Arg(0)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_PlotTracePoint)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_PlotNewPointNineChannels)->Unit(benchmark::kMicrosecond);

int main(int argc, char** argv) {
  if (std::getenv("QT_QPA_PLATFORM") == nullptr) setenv("QT_QPA_PLATFORM", "offscreen", 1);
  QGuiApplication app(argc, argv);
  benchmark::Initialize(&argc, argv);
  if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
  benchmark::RunSpecifiedBenchmarks();
  benchmark::Shutdown();
  return 0;
}
