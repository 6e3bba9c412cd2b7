// Memory per recorded point: nine channels recorded into the sample store
// with the grid's model and a table view over it (as the window holds them), beside a minimal
// reference, one plain std::vector<double> per channel and one for the
// abscissa, filled in the same run. Heap bytes in use are read from the
// allocator before and after each. A plain program that prints its figures.
#include "acquisition/PointGridModel.h"
#include "plot/SampleStore.h"

#include <QApplication>
#include <QTableView>

#include <malloc.h>

#include <array>
#include <cstdio>
#include <memory>
#include <vector>

namespace {

constexpr int kChannels = 9;

std::size_t heapInUse() { return mallinfo2().uordblks + mallinfo2().hblkhd; }

double valueOf(int channel, int k) { return channel + 0.001 * k; }

// The program's side: the store as the engine fills it, the grid's model told
// of each point as the window tells it.
std::size_t programBytes(int points) {
  const std::size_t before = heapInUse();
  {
    auto store = std::make_unique<acq::SampleStore>();
    store->NbreVoies = kChannels;
    store->presetAbscissa(0, 1);
    acq::PointGridModel grid(*store, [](int, int) { return acq::Text(); });
    grid.setColumns(kChannels + 1);
    QTableView view;  // as the window's grid: a view over the model
    view.setModel(&grid);
    view.resize(400, 300);
    std::array<double, kChannels> values{};
    for (int k = 0; k < points; ++k) {
      for (int c = 0; c < kChannels; ++c) values[static_cast<std::size_t>(c)] = valueOf(c, k);
      store->setAbscissa(static_cast<std::size_t>(k), k);
      store->writePoint(values);
      store->commitPoint();
      if (k % 64 == 0) grid.setGridRows(k + 3 + 16);
    }
    grid.setGridRows(points + 3);
    const std::size_t during = heapInUse();
    return during - before;
  }
}

// The reference: ten vectors grown by push_back.
std::size_t referenceBytes(int points) {
  const std::size_t before = heapInUse();
  std::array<std::vector<double>, kChannels + 1> columns;
  for (int k = 0; k < points; ++k) {
    columns[0].push_back(k);
    for (int c = 0; c < kChannels; ++c) columns[static_cast<std::size_t>(c) + 1].push_back(valueOf(c, k));
  }
  return heapInUse() - before;
}

}  // namespace

int main(int argc, char** argv) {
  qputenv("QT_QPA_PLATFORM", qgetenv("QT_QPA_PLATFORM").isEmpty() ? "offscreen" : qgetenv("QT_QPA_PLATFORM"));
  QApplication app(argc, argv);
  std::printf("%10s  %18s  %18s  %6s\n", "points", "program B/point", "reference B/point", "ratio");
  for (int points : {2048, 100'000, 1'000'000}) {
    const double program = static_cast<double>(programBytes(points)) / points;
    const double reference = static_cast<double>(referenceBytes(points)) / points;
    std::printf("%10d  %18.1f  %18.1f  %6.2f\n", points, program, reference, program / reference);
  }
  std::printf("target: under 200 bytes per point, nine channels, grid included\n");
  return 0;
}
