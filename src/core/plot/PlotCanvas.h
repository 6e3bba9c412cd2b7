// The drawing surface of the plot: the few canvas primitives the plot needs
// (text size, filled rectangles, lines and polylines, aligned texts, pens and
// brush, a clipping rectangle). The main window hands a canvas over its paint
// box; tests record the calls.
#pragma once

#include "platform/Text.h"

#include <cstdint>
#include <span>

namespace acq {

// A colour as 0xRRGGBB (red in bits 16-23, green 8-15, blue 0-7).
using RgbColour = std::uint32_t;

// A rectangle in pixels, screen coordinates (y grows downwards). As a filled
// area it covers left <= x < right and top <= y < bottom.
struct PixelRect {
  std::int32_t left = 0;
  std::int32_t top = 0;
  std::int32_t right = 0;
  std::int32_t bottom = 0;
  friend bool operator==(const PixelRect&, const PixelRect&) = default;
};

// A pixel of the surface, screen coordinates.
struct PixelPoint {
  std::int32_t x = 0;
  std::int32_t y = 0;
  friend bool operator==(const PixelPoint&, const PixelPoint&) = default;
};

// Width and height of a text in the canvas font, in pixels.
struct TextSize {
  std::int32_t width = 0;
  std::int32_t height = 0;
};

enum class PenStyle { Solid, Dash, Dot };

// How a line's pixels combine with the screen. NotXor: each pixel becomes
// the inverse of (screen xor pen colour), so drawing the same line twice
// leaves the screen as it was.
enum class PenMode { Copy, NotXor };

// Where a text stands horizontally against the x given to textOut:
// starting at x, centred on x, or ending at x.
enum class TextAlign { Left, Center, Right };

// A stateful surface, as a paint box canvas is: the pen, brush, font colour,
// text alignment and clipping rectangle set last apply to every later
// primitive. All coordinates are pixels of the surface; whatever lies outside
// it (or outside the clipping rectangle) is not drawn. A new surface has a
// solid black pen 1 pixel wide in copy mode, a white brush, black text, left
// alignment and no clipping rectangle.
class PlotCanvas {
 public:
  virtual ~PlotCanvas() = default;

  // Size of `text` (UTF-8) written in the canvas font.
  virtual TextSize textExtent(const Text& text) = 0;

  // ---- Drawing state ----
  virtual void setPenColour(RgbColour colour) = 0;
  virtual void setPenStyle(PenStyle style) = 0;
  // Pen width in pixels, 1 or more.
  virtual void setPenWidth(std::int32_t width) = 0;
  virtual void setPenMode(PenMode mode) = 0;
  // Colour of the filled rectangles.
  virtual void setBrushColour(RgbColour colour) = 0;
  // Colour of the texts.
  virtual void setFontColour(RgbColour colour) = 0;
  virtual void setTextAlign(TextAlign align) = 0;
  // Only the pixels inside `rect` (right and bottom excluded) are drawn by
  // the later primitives, until clearClip.
  virtual void setClipRect(const PixelRect& rect) = 0;
  virtual void clearClip() = 0;

  // ---- Primitives ----
  // Fills `rect` (right and bottom excluded) with the brush colour.
  virtual void fillRect(const PixelRect& rect) = 0;
  // Fills each of `rects` the same way, in one go.
  virtual void fillRects(std::span<const PixelRect> rects) = 0;
  // Moves the pen's current position without drawing.
  virtual void moveTo(std::int32_t x, std::int32_t y) = 0;
  // A line with the pen from the current position to (x, y), which becomes
  // the current position.
  virtual void lineTo(std::int32_t x, std::int32_t y) = 0;
  // Lines with the pen joining `points` in order, as one figure (nothing for
  // fewer than two points). The current position is neither used nor moved.
  virtual void polyline(std::span<const PixelPoint> points) = 0;
  // Writes `text` (UTF-8) in the font colour, without background, placed
  // horizontally by the text alignment; y is the top of the text.
  virtual void textOut(std::int32_t x, std::int32_t y, const Text& text) = 0;
};

}  // namespace acq
