// The paint box: the plot drawn into a backing image through a QPainter
// canvas lent to the plot for the length of each drawing, and the image
// copied to the screen on every paint event.
#include "plot/PlotBox.h"

#include "plot/QtPlotCanvas.h"
#include "plot/Tgraphe.h"

#include <QPaintEvent>
#include <QPainter>
#include <QResizeEvent>

namespace acq {

PlotBox::PlotBox(QWidget* parent) : QWidget(parent) {
  // The image covers the whole client area.
  setAttribute(Qt::WA_OpaquePaintEvent);
}

void PlotBox::setGraphe(Tgraphe* graphe) {
  graphe_ = graphe;
  redraw();
}

void PlotBox::redraw() {
  dirty_ = true;
  update();
}

void PlotBox::render() {
  const QSize size = this->size().expandedTo(QSize(1, 1));
  if (image_.size() != size) image_ = QImage(size, QImage::Format_RGB32);
  dirty_ = false;
  image_.fill(Qt::white);
  if (graphe_ == nullptr) return;
  if (beforeDraw_) beforeDraw_();
  {
    QPainter painter(&image_);
    QtPlotCanvas canvas(painter);
    graphe_->Canvas = &canvas;
    graphe_->LimiteFenetre = PixelRect{0, 0, size.width(), size.height()};
    graphe_->DrawG();  // ends with the cursor crosses and the markers
    graphe_->Canvas = nullptr;
  }
  emit redrawn();
}

void PlotBox::drawIncrement(const std::function<void()>& draw) {
  if (graphe_ == nullptr) return;
  if (dirty_ || image_.size() != size()) {
    draw();  // no canvas: only the plot's state changes; the redraw shows it
    update();
    return;
  }
  {
    QPainter painter(&image_);
    QtPlotCanvas canvas(painter);
    graphe_->Canvas = &canvas;
    draw();
    graphe_->Canvas = nullptr;
  }
  update();
}

void PlotBox::paintEvent(QPaintEvent* event) {
  if (dirty_ || image_.size() != size()) render();
  QPainter painter(this);
  painter.drawImage(event->rect(), image_, event->rect());
}

// The plotting area and the scales follow the box's size: redraw it all.
void PlotBox::resizeEvent(QResizeEvent* event) {
  QWidget::resizeEvent(event);
  redraw();
}

}  // namespace acq
