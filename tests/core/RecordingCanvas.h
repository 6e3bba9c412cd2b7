// A plot canvas for tests: it records every filled rectangle (those filled
// in one go each on its own), line (a polyline also as its segments) and text with the pen, brush or font state
// in force, and can keep a small pixel image so that tests see what not-xor
// drawing and clipping leave on the screen. Its font is fixed: every
// character is 8 pixels wide and 14 high.
#pragma once

#include "plot/PlotCanvas.h"

#include <algorithm>
#include <cstdint>
#include <cstdlib>
#include <optional>
#include <ostream>
#include <set>
#include <span>
#include <utility>
#include <vector>

namespace acq {

class RecordingCanvas : public PlotCanvas {
 public:
  static constexpr std::int32_t kCharWidth = 8;
  static constexpr std::int32_t kCharHeight = 14;
  static constexpr RgbColour kWhite = 0xFFFFFF;

  struct Line {
    std::int32_t x1, y1, x2, y2;
    RgbColour colour;
    PenStyle style;
    std::int32_t width;
    PenMode mode;
    friend bool operator==(const Line&, const Line&) = default;
    friend void PrintTo(const Line& l, std::ostream* os) {
      *os << "(" << l.x1 << "," << l.y1 << ")-(" << l.x2 << "," << l.y2 << ") colour " << std::hex
          << l.colour << std::dec << " style " << static_cast<int>(l.style) << " width " << l.width
          << " mode " << static_cast<int>(l.mode);
    }
  };
  struct Fill {
    PixelRect rect;
    RgbColour colour;
    friend bool operator==(const Fill&, const Fill&) = default;
  };
  struct Polyline {
    std::vector<PixelPoint> points;
    RgbColour colour;
    std::optional<PixelRect> clip;
  };
  struct TextItem {
    std::int32_t x, y;
    Text text;
    RgbColour colour;
    TextAlign align;
    friend bool operator==(const TextItem&, const TextItem&) = default;
    friend void PrintTo(const TextItem& t, std::ostream* os) {
      *os << "\"" << t.text << "\" at (" << t.x << "," << t.y << ") colour " << std::hex << t.colour
          << std::dec << " align " << static_cast<int>(t.align);
    }
  };

  // Without a size no pixel image is kept; with one, a white image of
  // width x height pixels.
  RecordingCanvas() = default;
  RecordingCanvas(std::int32_t width, std::int32_t height)
      : width_(width),
        height_(height),
        pixels_(static_cast<std::size_t>(width * height), kWhite) {}

  TextSize textExtent(const Text& text) override {
    // One character per UTF-8 sequence: every byte but the continuation bytes.
    const auto chars = std::count_if(text.begin(), text.end(), [](char c) {
      return (static_cast<unsigned char>(c) & 0xC0) != 0x80;
    });
    return {static_cast<std::int32_t>(chars) * kCharWidth, kCharHeight};
  }
  void setPenColour(RgbColour colour) override { penColour = colour; }
  void setPenStyle(PenStyle style) override { penStyle = style; }
  void setPenWidth(std::int32_t width) override { penWidth = width; }
  void setPenMode(PenMode mode) override { penMode = mode; }
  void setBrushColour(RgbColour colour) override { brushColour = colour; }
  void setFontColour(RgbColour colour) override { fontColour = colour; }
  void setTextAlign(TextAlign align) override { textAlign = align; }
  void setClipRect(const PixelRect& rect) override { clip = rect; }
  void clearClip() override { clip.reset(); }

  void fillRect(const PixelRect& rect) override {
    fills.push_back({rect, brushColour});
    for (std::int32_t y = rect.top; y < rect.bottom; ++y)
      for (std::int32_t x = rect.left; x < rect.right; ++x) paint(x, y, brushColour, PenMode::Copy);
  }
  void fillRects(std::span<const PixelRect> rects) override {
    for (const PixelRect& rect : rects) fillRect(rect);
  }
  void moveTo(std::int32_t x, std::int32_t y) override { position_ = {x, y}; }
  void lineTo(std::int32_t x, std::int32_t y) override {
    lines.push_back(
        {position_.first, position_.second, x, y, penColour, penStyle, penWidth, penMode});
    for (const auto& [px, py] : linePixels(position_.first, position_.second, x, y))
      paint(px, py, penColour, penMode);
    position_ = {x, y};
  }
  void polyline(std::span<const PixelPoint> points) override {
    polylines.push_back({{points.begin(), points.end()}, penColour, clip});
    if (points.size() < 2) return;
    const std::pair<std::int32_t, std::int32_t> position = position_;
    moveTo(points[0].x, points[0].y);
    for (std::size_t i = 1; i < points.size(); ++i) lineTo(points[i].x, points[i].y);
    position_ = position;
  }
  void textOut(std::int32_t x, std::int32_t y, const Text& text) override {
    texts.push_back({x, y, text, fontColour, textAlign});
  }

  // ---- What was drawn ----
  std::vector<Line> lines;
  std::vector<Fill> fills;
  std::vector<Polyline> polylines;
  std::vector<TextItem> texts;

  // ---- Current state ----
  RgbColour penColour = 0x000000;
  PenStyle penStyle = PenStyle::Solid;
  std::int32_t penWidth = 1;
  PenMode penMode = PenMode::Copy;
  RgbColour brushColour = kWhite;
  RgbColour fontColour = 0x000000;
  TextAlign textAlign = TextAlign::Left;
  std::optional<PixelRect> clip;

  void clearRecords() {
    lines.clear();
    fills.clear();
    polylines.clear();
    texts.clear();
  }
  std::vector<Line> linesInColour(RgbColour colour) const {
    std::vector<Line> out;
    for (const Line& l : lines)
      if (l.colour == colour) out.push_back(l);
    return out;
  }
  std::vector<TextItem> textsInColour(RgbColour colour) const {
    std::vector<TextItem> out;
    for (const TextItem& t : texts)
      if (t.colour == colour) out.push_back(t);
    return out;
  }
  std::vector<Text> labelsInColour(RgbColour colour) const {
    std::vector<Text> out;
    for (const TextItem& t : texts)
      if (t.colour == colour) out.push_back(t.text);
    return out;
  }
  // The pixel image, row by row; empty without a size.
  const std::vector<RgbColour>& pixels() const { return pixels_; }
  RgbColour pixelAt(std::int32_t x, std::int32_t y) const {
    return pixels_[static_cast<std::size_t>(y * width_ + x)];
  }

 private:
  // Each pixel of a line once: the steps of a Bresenham walk from one end to
  // the other, both ends included, each widened to a square of the pen width.
  using Pixels = std::set<std::pair<std::int32_t, std::int32_t>>;
  Pixels linePixels(std::int32_t x1, std::int32_t y1, std::int32_t x2, std::int32_t y2) const {
    Pixels out;
    constexpr std::int64_t kLongest = 100000;  // a line this long is far outside any test image
    if (pixels_.empty() || std::llabs(std::int64_t{x2} - x1) > kLongest ||
        std::llabs(std::int64_t{y2} - y1) > kLongest)
      return out;
    const std::int32_t lo = -(penWidth - 1) / 2;
    const std::int32_t hi = penWidth / 2;
    const std::int32_t dx = std::abs(x2 - x1), sx = x1 < x2 ? 1 : -1;
    const std::int32_t dy = -std::abs(y2 - y1), sy = y1 < y2 ? 1 : -1;
    std::int32_t err = dx + dy;
    for (std::int32_t x = x1, y = y1;;) {
      for (std::int32_t i = lo; i <= hi; ++i)
        for (std::int32_t j = lo; j <= hi; ++j) out.insert({x + i, y + j});
      if (x == x2 && y == y2) break;
      const std::int32_t e2 = 2 * err;
      if (e2 >= dy) err += dy, x += sx;
      if (e2 <= dx) err += dx, y += sy;
    }
    return out;
  }
  void paint(std::int32_t x, std::int32_t y, RgbColour colour, PenMode mode) {
    if (x < 0 || y < 0 || x >= width_ || y >= height_) return;
    if (clip && (x < clip->left || x >= clip->right || y < clip->top || y >= clip->bottom)) return;
    RgbColour& p = pixels_[static_cast<std::size_t>(y * width_ + x)];
    p = mode == PenMode::Copy ? colour : (~(p ^ colour)) & 0xFFFFFF;
  }

  std::int32_t width_ = 0;
  std::int32_t height_ = 0;
  std::vector<RgbColour> pixels_;
  std::pair<std::int32_t, std::int32_t> position_{0, 0};
};

}  // namespace acq
