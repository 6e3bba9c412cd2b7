// The paint box of the acquisition window: a full repaint of the live plot
// (background, axes, curves, cursor crosses, markers) on every paint event,
// through a QPainter canvas lent to the plot for the event's duration.
#include "plot/PlotBox.h"

#include "plot/QtPlotCanvas.h"
#include "plot/Tgraphe.h"

#include <QPaintEvent>
#include <QPainter>
#include <QResizeEvent>

namespace acq {

PlotBox::PlotBox(QWidget* parent) : QWidget(parent) {
  // The plot fills the whole client area itself.
  setAttribute(Qt::WA_OpaquePaintEvent);
}

void PlotBox::setGraphe(Tgraphe* graphe) {
  graphe_ = graphe;
  update();
}

void PlotBox::paintEvent(QPaintEvent* /*event*/) {
  QPainter painter(this);
  if (graphe_ == nullptr) {
    painter.fillRect(rect(), Qt::white);
    return;
  }
  QtPlotCanvas canvas(painter);
  graphe_->Canvas = &canvas;
  graphe_->LimiteFenetre = PixelRect{0, 0, width(), height()};
  graphe_->DrawG();  // ends with the cursor crosses and the markers
  graphe_->Canvas = nullptr;
}

// The plotting area and the scales follow the box's size: redraw it all.
void PlotBox::resizeEvent(QResizeEvent* event) {
  QWidget::resizeEvent(event);
  update();
}

}  // namespace acq
