// The paint box of the acquisition window: the widget the live plot is drawn
// in. The plot is drawn into a backing image the size of the widget: a full
// redraw from the store when asked or when the size changes, and in between
// the increments (a new point, the not-xor cursor crosses, a marker) drawn
// straight onto the image, so that they stay until the next full redraw.
#pragma once

#include <QImage>
#include <QWidget>

#include <functional>

namespace acq {

class Tgraphe;

// Holds the plot it shows (not owned; the main window keeps it for the whole
// run and must keep it alive while the box can paint). While the box draws,
// the plot's Canvas points at a canvas on the backing image; outside of that
// Canvas is null, so drawing calls made elsewhere draw nothing.
class PlotBox : public QWidget {
  Q_OBJECT

 public:
  explicit PlotBox(QWidget* parent = nullptr);

  // The plot to show, or null for an empty white box; redraws.
  void setGraphe(Tgraphe* graphe);
  Tgraphe* graphe() const { return graphe_; }

  // Called before each full redraw, for the owner to set the channels' Nom
  // and Unite from its devices.
  void setBeforeDraw(std::function<void()> beforeDraw) { beforeDraw_ = std::move(beforeDraw); }

  // The whole plot is drawn again from the store at the next paint.
  void redraw();
  // Runs `draw` (TracePoint, TraceCurseurs, AjouteRepere...) with the plot's
  // canvas on the backing image, and shows the result. When a full redraw is
  // pending, `draw` runs without a canvas: its changes of state are kept and
  // the redraw shows them.
  void drawIncrement(const std::function<void()>& draw);

  // The image as it stands (tests and screenshots).
  const QImage& image() const { return image_; }

 signals:
  // After each full redraw: the plotting area may have moved.
  void redrawn();

 protected:
  void paintEvent(QPaintEvent* event) override;
  void resizeEvent(QResizeEvent* event) override;

 private:
  void render();

  Tgraphe* graphe_ = nullptr;
  QImage image_;
  bool dirty_ = true;
  std::function<void()> beforeDraw_;
};

}  // namespace acq
