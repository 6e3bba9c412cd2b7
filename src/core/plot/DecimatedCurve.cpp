// The reduction of a curve to its pixels: the runs of points in one column
// and the stretches beyond the area for the line, a bit per pixel for the
// centres of the squares.
#include "plot/DecimatedCurve.h"

#include <algorithm>
#include <bit>
#include <utility>

namespace acq {

namespace {

constexpr std::size_t kWordBits = 64;

}  // namespace

void DecimatedCurve::reset(const PixelRect& area) {
  area_ = area;
  count_ = 0;
  line_.clear();
  breaks_.clear();
  run_ = Run{};
  const auto columns = static_cast<std::size_t>(std::max(0, area.right - area.left));
  const auto rows = static_cast<std::size_t>(std::max(0, area.bottom - area.top));
  wordsPerColumn_ = (rows + kWordBits - 1) / kWordBits;
  rows_.assign(columns * wordsPerColumn_, 0);
  lowWord_.assign(columns, static_cast<std::uint32_t>(wordsPerColumn_));
  highWord_.assign(columns, 0);
}

void DecimatedCurve::add(PixelPoint p, bool joined) {
  ++count_;
  markSquare(p);
  if (!joined && !line_.empty()) {
    run_.open = false;
    breaks_.push_back(line_.size());
  }
  addToLine(p);
}

void DecimatedCurve::markSquare(PixelPoint p) {
  if (!contains(p)) return;
  const auto column = static_cast<std::size_t>(p.x - area_.left);
  const auto row = static_cast<std::size_t>(p.y - area_.top);
  const std::size_t word = row / kWordBits;
  rows_[column * wordsPerColumn_ + word] |= std::uint64_t{1} << (row % kWordBits);
  lowWord_[column] = std::min(lowWord_[column], static_cast<std::uint32_t>(word));
  highWord_[column] = std::max(highWord_[column], static_cast<std::uint32_t>(word + 1));
}

// Inside one column the line only goes up and down that column: the first,
// lowest, highest and last points cover the same pixels as all of them, and
// the lines into and out of the run keep their ends. Beyond the left (or
// right) edge the line between two points stays beyond it: of a stretch
// there, the first and last points are enough.
void DecimatedCurve::addToLine(PixelPoint p) {
  const std::size_t at = count_ - 1;
  const int side = sideOf(p);
  if (side == 0) {
    if (run_.open && run_.x == p.x) {
      run_.last = p.y;
      if (p.y < run_.low) run_.low = p.y, run_.lowAt = at;
      if (p.y > run_.high) run_.high = p.y, run_.highAt = at;
      rewriteRun();
      return;
    }
    run_ = Run{true, line_.size(), p.x, p.y, p.y, p.y, p.y, at, at, at};
    line_.push_back(p);
    return;
  }
  run_.open = false;
  const std::size_t n = line_.size();
  const std::size_t pieceStart = breaks_.empty() ? 0 : breaks_.back();
  if (n >= pieceStart + 2 && sideOf(line_[n - 1]) == side && sideOf(line_[n - 2]) == side)
    line_[n - 1] = p;  // the previous point was inside the stretch
  else
    line_.push_back(p);
}

void DecimatedCurve::rewriteRun() {
  struct Kept {
    std::size_t at;
    std::int32_t y;
  };
  Kept kept[] = {{run_.firstAt, run_.first}, {run_.lowAt, run_.low}, {run_.highAt, run_.high},
                 {count_ - 1, run_.last}};
  if (kept[1].at > kept[2].at) std::swap(kept[1], kept[2]);
  line_.resize(run_.start);
  for (const Kept& k : kept) {
    if (line_.size() > run_.start && line_.back().y == k.y) continue;
    line_.push_back({run_.x, k.y});
  }
}

void DecimatedCurve::linePieces(std::int32_t d, std::vector<std::span<const PixelPoint>>& out) const {
  std::size_t start = 0;
  auto keep = [&](std::size_t end) {
    if (end - start >= 2) out.emplace_back(line_.data() + start, end - start);
  };
  auto gap = breaks_.begin();
  for (std::size_t i = 1; i < line_.size(); ++i) {
    const bool cut = gap != breaks_.end() && *gap == i;
    if (cut) ++gap;
    if (!cut && !coveredBySquares(line_[i - 1], line_[i], d)) continue;
    keep(i);
    start = i;
  }
  keep(line_.size());
}

// The rows of one column as pairs (first, last) of stretches whose squares
// touch or overlap: centres at most 2 d + 1 rows apart.
void DecimatedCurve::columnRows(std::size_t column, std::int32_t d,
                                std::vector<std::int32_t>& rows) const {
  const std::uint64_t* words = rows_.data() + column * wordsPerColumn_;
  const std::int64_t reach = 2 * std::int64_t{d} + 1;
  for (std::size_t w = lowWord_[column]; w < highWord_[column]; ++w) {
    std::uint64_t bits = words[w];
    while (bits != 0) {
      const int first = std::countr_zero(bits);
      const int length = std::countr_one(bits >> first);
      const auto r0 = static_cast<std::int32_t>(w * kWordBits) + first;
      const std::int32_t r1 = r0 + length - 1;
      bits = first + length >= static_cast<int>(kWordBits)
                 ? 0
                 : bits & ~((std::uint64_t{1} << (first + length)) - 1);
      if (!rows.empty() && r0 - std::int64_t{rows.back()} <= reach)
        rows.back() = r1;
      else
        rows.insert(rows.end(), {r0, r1});
    }
  }
}

void DecimatedCurve::squares(std::int32_t d, std::vector<PixelRect>& out) const {
  std::vector<std::int32_t> pending;
  std::vector<std::int32_t> current;
  std::size_t pendingFrom = 0;
  auto flush = [&](std::size_t endColumn) {
    for (std::size_t i = 0; i + 1 < pending.size(); i += 2)
      out.push_back({area_.left + static_cast<std::int32_t>(pendingFrom) - d,
                     area_.top + pending[i] - d,
                     area_.left + static_cast<std::int32_t>(endColumn) + d,
                     area_.top + pending[i + 1] + d + 1});
  };
  const std::size_t columns = lowWord_.size();
  for (std::size_t c = 0; c < columns; ++c) {
    current.clear();
    columnRows(c, d, current);
    if (current == pending) continue;  // the same rectangles, one column wider
    flush(c);
    pending.swap(current);
    pendingFrom = c;
  }
  flush(columns);
}

}  // namespace acq
