// The plot's drawing surface on a QPainter: pen, brush and text state kept
// between calls and turned into QPainter pens, composition modes and
// text positions.
#include "plot/QtPlotCanvas.h"

#include <QFontMetrics>
#include <QPainter>
#include <QPen>
#include <QRect>
#include <QString>

#include <algorithm>

namespace acq {

namespace {

QColor toQColor(RgbColour colour) { return QColor::fromRgb(0xFF000000u | (colour & 0xFFFFFFu)); }

Qt::PenStyle toQtStyle(PenStyle style) {
  switch (style) {
    case PenStyle::Dash:
      return Qt::DashLine;
    case PenStyle::Dot:
      return Qt::DotLine;
    case PenStyle::Solid:
      break;
  }
  return Qt::SolidLine;
}

QString toQString(const Text& text) {
  return QString::fromUtf8(text.data(), static_cast<qsizetype>(text.size()));
}

}  // namespace

QtPlotCanvas::QtPlotCanvas(QPainter& painter) : painter_(painter) {
  painter_.save();
  painter_.setRenderHint(QPainter::Antialiasing, false);
  painter_.setBrush(Qt::NoBrush);
}

QtPlotCanvas::~QtPlotCanvas() { painter_.restore(); }

TextSize QtPlotCanvas::textExtent(const Text& text) {
  const QFontMetrics metrics = painter_.fontMetrics();
  return {metrics.horizontalAdvance(toQString(text)), metrics.height()};
}

void QtPlotCanvas::setPenColour(RgbColour colour) {
  penColour_ = toQColor(colour);
  linePenStale_ = true;
}
void QtPlotCanvas::setPenStyle(PenStyle style) {
  penStyle_ = style;
  linePenStale_ = true;
}
void QtPlotCanvas::setPenWidth(std::int32_t width) {
  penWidth_ = std::max(width, 1);
  linePenStale_ = true;
}
void QtPlotCanvas::setPenMode(PenMode mode) { penMode_ = mode; }
void QtPlotCanvas::setBrushColour(RgbColour colour) {
  const QColor c = toQColor(colour);
  if (brush_.color() != c) brush_ = QBrush(c);
}
void QtPlotCanvas::setFontColour(RgbColour colour) { fontColour_ = toQColor(colour); }
void QtPlotCanvas::setTextAlign(TextAlign align) { textAlign_ = align; }

void QtPlotCanvas::setClipRect(const PixelRect& rect) {
  painter_.setClipRect(QRect(rect.left, rect.top, rect.right - rect.left, rect.bottom - rect.top));
}

void QtPlotCanvas::clearClip() { painter_.setClipping(false); }

void QtPlotCanvas::fillRect(const PixelRect& rect) {
  if (rect.right <= rect.left || rect.bottom <= rect.top) return;
  painter_.setCompositionMode(QPainter::CompositionMode_SourceOver);
  painter_.fillRect(QRect(rect.left, rect.top, rect.right - rect.left, rect.bottom - rect.top), brush_);
}

// Without a pen and without antialiasing a rectangle covers exactly its
// width and height.
void QtPlotCanvas::fillRects(std::span<const PixelRect> rects) {
  rects_.clear();
  for (const PixelRect& r : rects)
    if (r.right > r.left && r.bottom > r.top) rects_.append(QRect(r.left, r.top, r.right - r.left, r.bottom - r.top));
  if (rects_.isEmpty()) return;
  painter_.setCompositionMode(QPainter::CompositionMode_SourceOver);
  painter_.setPen(Qt::NoPen);
  painter_.setBrush(brush_);
  painter_.drawRects(rects_.constData(), static_cast<int>(rects_.size()));
  painter_.setBrush(Qt::NoBrush);
}

void QtPlotCanvas::moveTo(std::int32_t x, std::int32_t y) { position_ = QPoint(x, y); }

void QtPlotCanvas::lineTo(std::int32_t x, std::int32_t y) {
  applyLinePen();
  const QPoint end(x, y);
  painter_.drawLine(position_, end);
  position_ = end;
}

void QtPlotCanvas::polyline(std::span<const PixelPoint> points) {
  if (points.size() < 2) return;
  polygon_.resize(static_cast<qsizetype>(points.size()));
  QPoint* out = polygon_.data();
  for (const PixelPoint& p : points) *out++ = QPoint(p.x, p.y);
  applyLinePen();
  painter_.drawPolyline(polygon_);
}

void QtPlotCanvas::textOut(std::int32_t x, std::int32_t y, const Text& text) {
  const QString s = toQString(text);
  const QFontMetrics metrics = painter_.fontMetrics();
  const int width = metrics.horizontalAdvance(s);
  int left = x;
  if (textAlign_ == TextAlign::Center) left = x - width / 2;
  if (textAlign_ == TextAlign::Right) left = x - width;
  painter_.setCompositionMode(QPainter::CompositionMode_SourceOver);
  painter_.setPen(QPen(fontColour_));
  painter_.drawText(QPoint(left, y + metrics.ascent()), s);
}

// Square caps reach the last pixel of a 1-pixel line, as the plot's joined
// points and cursor crosses expect; wider pens are squared off at the ends.
// The pen is made once per change of the pen state, not once per line: the
// painter takes the same pen again without work.
void QtPlotCanvas::applyLinePen() {
  if (linePenStale_) {
    linePen_ = QPen(penColour_, penWidth_, toQtStyle(penStyle_), Qt::SquareCap, Qt::MiterJoin);
    linePenStale_ = false;
  }
  painter_.setPen(linePen_);
  painter_.setCompositionMode(penMode_ == PenMode::NotXor
                                  ? QPainter::RasterOp_NotSourceXorDestination
                                  : QPainter::CompositionMode_SourceOver);
}

}  // namespace acq
