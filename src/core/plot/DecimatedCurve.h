// One channel's curve reduced to what the pixels of the plotting area can
// show, kept up to date one point at a time as points are recorded: the
// joining line through fewer points and without the segments hidden under
// the squares, and the point squares as a few rectangles, together drawing
// exactly the pixels that every point would.
#pragma once

#include "plot/PlotCanvas.h"

#include <cstddef>
#include <cstdlib>
#include <cstdint>
#include <span>
#include <vector>

namespace acq {

// Points come in pixels, in the order they were recorded. What is kept:
// - for the line, of each run of consecutive points in one pixel column of
//   the area, the first, the lowest, the highest and the last (in their
//   order); of each stretch of consecutive points beyond the area's left edge
//   (or its right edge), the first and the last. The line joining the kept
//   points covers the same pixels of the area as the line joining them all.
// - for the squares, the rows of the centres in each column of the area: the
//   squares of points centred outside the area are not drawn.
// Adding a point costs the same whatever the number of points before it; the
// memory is one bit per pixel of the area and the kept points (at most four
// per column for an abscissa that only grows).
class DecimatedCurve {
 public:
  // Forgets every point; the next ones are pixels of a plot whose area,
  // edges included, is `area` (as a filled area: right and bottom excluded).
  void reset(const PixelRect& area);

  // Adds the next point of the curve; `joined` false: the line does not come
  // to it from the point before (a gap in the curve).
  void add(PixelPoint p, bool joined = true);

  // Points added since the last reset.
  std::size_t count() const { return count_; }
  const PixelRect& area() const { return area_; }
  bool contains(PixelPoint p) const {
    return area_.left <= p.x && p.x < area_.right && area_.top <= p.y && p.y < area_.bottom;
  }

  // The points the line goes through, in the order they came.
  std::span<const PixelPoint> polyline() const { return line_; }

  // Whether the line from p to q draws no pixel that the squares of half
  // side d around them do not: both lie in the area, and q is at most d
  // pixels from p either way, so that every pixel between them lies in p's
  // square.
  bool coveredBySquares(PixelPoint p, PixelPoint q, std::int32_t d) const {
    return contains(p) && contains(q) && std::abs(q.x - p.x) <= d && std::abs(q.y - p.y) <= d;
  }

  // Appends to `out` the pieces of the polyline that the squares of half side
  // d do not cover: the polyline cut at each segment coveredBySquares and at
  // each gap, each piece of two points or more, in order. Drawn with the squares they give
  // the same pixels as the whole polyline with the squares.
  void linePieces(std::int32_t d, std::vector<std::span<const PixelPoint>>& out) const;

  // Appends to `out` rectangles (as filled areas) whose union is exactly the
  // union of the squares of 2 d + 1 pixels centred on the points in the area:
  // one per column and gap-free stretch of rows, a column that repeats the one
  // before it widening the same rectangles. Left to right.
  void squares(std::int32_t d, std::vector<PixelRect>& out) const;

 private:
  // The run of consecutive points in one column of the area that the last
  // point belongs to, and the values of its kept points (`at`: the number of
  // the point in the curve).
  struct Run {
    bool open = false;
    std::size_t start = 0;  // index in line_ of its first kept point
    std::int32_t x = 0;
    std::int32_t first = 0, low = 0, high = 0, last = 0;
    std::size_t firstAt = 0, lowAt = 0, highAt = 0;
  };
  // Where a point lies across the columns: -1 left of the area, 0 in one of
  // its columns, 1 right of it.
  int sideOf(PixelPoint p) const { return p.x < area_.left ? -1 : p.x >= area_.right ? 1 : 0; }
  void addToLine(PixelPoint p);
  void rewriteRun();
  void markSquare(PixelPoint p);
  void columnRows(std::size_t column, std::int32_t d, std::vector<std::int32_t>& rows) const;

  PixelRect area_;
  std::size_t count_ = 0;
  std::vector<PixelPoint> line_;
  std::vector<std::size_t> breaks_;  // indices in line_ where a piece starts after a gap
  Run run_;
  std::size_t wordsPerColumn_ = 0;
  std::vector<std::uint64_t> rows_;    // one bit per pixel of the area, column by column
  std::vector<std::uint32_t> lowWord_;   // per column: first word with a bit set
  std::vector<std::uint32_t> highWord_;  // per column: one past the last such word
};

}  // namespace acq
