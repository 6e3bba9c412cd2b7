// The plot's drawing surface on a QPainter: the paint box (and the tests,
// on a QImage) hand one to Tgraphe for a repaint. It keeps the pen, brush,
// font colour and alignment the plot sets, as the plot expects a canvas to.
#pragma once

#include "plot/PlotCanvas.h"

#include <QBrush>
#include <QColor>
#include <QList>
#include <QRect>
#include <QPen>
#include <QPoint>
#include <QPolygon>

class QPainter;

namespace acq {

// Wraps an active QPainter (not owned; it must stay active for the canvas'
// whole life). The canvas saves the painter's state on creation and restores
// it on destruction; in between it turns antialiasing off so that 1-pixel
// lines fall on whole pixels, and draws texts in the painter's font.
//
// The clipping rectangle replaces any clipping of the painter while it is
// set; clearClip turns clipping off.
//
// The not-xor pen mode uses QPainter::RasterOp_NotSourceXorDestination,
// which only raster paint devices support: a QImage (best in
// QImage::Format_RGB32) or a widget's backing store. On other devices
// (printer, SVG, OpenGL) not-xor lines come out wrong and the cursor crosses
// are not erased by a second drawing.
class QtPlotCanvas : public PlotCanvas {
 public:
  explicit QtPlotCanvas(QPainter& painter);
  ~QtPlotCanvas() override;
  QtPlotCanvas(const QtPlotCanvas&) = delete;
  QtPlotCanvas& operator=(const QtPlotCanvas&) = delete;

  // Width (horizontal advance) and line height of `text`, in pixels.
  TextSize textExtent(const Text& text) override;

  void setPenColour(RgbColour colour) override;
  void setPenStyle(PenStyle style) override;
  void setPenWidth(std::int32_t width) override;
  void setPenMode(PenMode mode) override;
  void setBrushColour(RgbColour colour) override;
  void setFontColour(RgbColour colour) override;
  void setTextAlign(TextAlign align) override;
  void setClipRect(const PixelRect& rect) override;
  void clearClip() override;

  // Fills and texts always replace the pixels; only lines use the pen mode.
  void fillRect(const PixelRect& rect) override;
  // One drawRects with the brush and no pen.
  void fillRects(std::span<const PixelRect> rects) override;
  void moveTo(std::int32_t x, std::int32_t y) override;
  void lineTo(std::int32_t x, std::int32_t y) override;
  // One drawPolyline.
  void polyline(std::span<const PixelPoint> points) override;
  void textOut(std::int32_t x, std::int32_t y, const Text& text) override;

 private:
  void applyLinePen();

  QPainter& painter_;
  QColor penColour_{Qt::black};
  PenStyle penStyle_ = PenStyle::Solid;
  std::int32_t penWidth_ = 1;
  PenMode penMode_ = PenMode::Copy;
  QBrush brush_{Qt::white};  // made once per colour: a brush made per fill costs an allocation
  QColor fontColour_{Qt::black};
  TextAlign textAlign_ = TextAlign::Left;
  QPoint position_{0, 0};
  QPolygon polygon_;          // the points of the last polyline, kept for its storage
  QList<QRect> rects_;        // the rectangles of the last fillRects, kept for their storage
  QPen linePen_;              // the lines' pen, made again after a change of the pen state
  bool linePenStale_ = true;
};

}  // namespace acq
