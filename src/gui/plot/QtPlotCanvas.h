// The plot's drawing surface on a QPainter: the paint box (and the tests,
// on a QImage) hand one to Tgraphe for a repaint. It keeps the pen, brush,
// font colour and alignment the plot sets, as the plot expects a canvas to.
#pragma once

#include "plot/PlotCanvas.h"

#include <QColor>
#include <QPen>
#include <QPoint>

class QPainter;

namespace acq {

// Wraps an active QPainter (not owned; it must stay active for the canvas'
// whole life). The canvas saves the painter's state on creation and restores
// it on destruction; in between it turns antialiasing off so that 1-pixel
// lines fall on whole pixels, and draws texts in the painter's font.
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

  // Fills and texts always replace the pixels; only lines use the pen mode.
  void fillRect(const PixelRect& rect) override;
  void moveTo(std::int32_t x, std::int32_t y) override;
  void lineTo(std::int32_t x, std::int32_t y) override;
  void textOut(std::int32_t x, std::int32_t y, const Text& text) override;

 private:
  void applyLinePen();

  QPainter& painter_;
  QColor penColour_{Qt::black};
  PenStyle penStyle_ = PenStyle::Solid;
  std::int32_t penWidth_ = 1;
  PenMode penMode_ = PenMode::Copy;
  QColor brushColour_{Qt::white};
  QColor fontColour_{Qt::black};
  TextAlign textAlign_ = TextAlign::Left;
  QPoint position_{0, 0};
  QPen linePen_;              // the lines' pen, made again after a change of the pen state
  bool linePenStale_ = true;
};

}  // namespace acq
