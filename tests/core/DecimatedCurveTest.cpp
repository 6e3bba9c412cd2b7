// A curve reduced to its pixels: what the line keeps of a run of points in
// one column and of a stretch beyond the area, the squares as rectangles
// covering exactly the squares of the points in the area, and a reset.
#include "plot/DecimatedCurve.h"

#include <gtest/gtest.h>

#include <ostream>
#include <span>
#include <vector>

namespace acq {

// How a failing test shows a pixel.
static void PrintTo(const PixelPoint& p, std::ostream* os) { *os << "(" << p.x << "," << p.y << ")"; }

namespace {

// Columns 0..99 and rows 0..49.
constexpr PixelRect kArea{0, 0, 100, 50};

using Points = std::vector<PixelPoint>;

// Calls reset before any add so that every point is judged against kArea. It then adds the points
// in order with the one-argument add, which the gap cases show joins each point to the one before.
DecimatedCurve curveOf(const Points& points) {
  DecimatedCurve curve;
  curve.reset(kArea);
  for (const PixelPoint& p : points) curve.add(p);
  return curve;
}

struct LineCase {
  const char* name;
  Points added;
  Points kept;
  friend void PrintTo(const LineCase& c, std::ostream* os) { *os << c.name; }
};

class DecimatedCurveLine : public ::testing::TestWithParam<LineCase> {};

// The polyline is copied into a vector to compare it with kept. count must equal the number of
// points added, dropped ones included, so count follows the points and not the line.
TEST_P(DecimatedCurveLine, KeepsWhatTheLineNeedsInTheOrderTheyCame) {
  const LineCase& c = GetParam();
  const DecimatedCurve curve = curveOf(c.added);
  EXPECT_EQ(Points(curve.polyline().begin(), curve.polyline().end()), c.kept);
  EXPECT_EQ(curve.count(), c.added.size());
}

// Worked example for the second case: column 10 gets rows 30, 25, 12, 40, 33, 35 in that order.
// The run keeps 30 (first), 12 (lowest), 40 (highest) and 35 (last) in arrival order and drops 25
// and 33; {11, 20} then starts column 11. In the stretch cases, points past an edge (columns 160
// and 170, or -1 and -40) keep only the first and last point of the stretch, whatever their rows.
INSTANTIATE_TEST_SUITE_P(
    Cases, DecimatedCurveLine,
    ::testing::Values(
        LineCase{"one point per column keeps them all",
                 {{10, 5}, {11, 7}, {12, 6}},
                 {{10, 5}, {11, 7}, {12, 6}}},
        LineCase{"a run keeps its first, lowest, highest and last",
                 {{10, 30}, {10, 25}, {10, 12}, {10, 40}, {10, 33}, {10, 35}, {11, 20}},
                 {{10, 30}, {10, 12}, {10, 40}, {10, 35}, {11, 20}}},
        LineCase{"the highest before the lowest keeps that order",
                 {{10, 30}, {10, 40}, {10, 31}, {10, 12}, {10, 20}},
                 {{10, 30}, {10, 40}, {10, 12}, {10, 20}}},
        LineCase{"a run from its lowest to its highest keeps the two ends",
                 {{10, 12}, {10, 20}, {10, 15}, {10, 40}},
                 {{10, 12}, {10, 40}}},
        LineCase{"a run on one pixel keeps one point",
                 {{10, 12}, {10, 12}, {10, 12}, {11, 12}},
                 {{10, 12}, {11, 12}}},
        LineCase{"coming back to a column starts a new run",
                 {{10, 5}, {10, 9}, {11, 7}, {10, 8}, {10, 6}},
                 {{10, 5}, {10, 9}, {11, 7}, {10, 8}, {10, 6}}},
        LineCase{"the edge columns belong to the area",
                 {{0, 5}, {0, 9}, {0, 7}, {99, 5}, {99, 9}, {99, 7}},
                 {{0, 5}, {0, 9}, {0, 7}, {99, 5}, {99, 9}, {99, 7}}},
        LineCase{"beyond the right edge a stretch keeps its first and last",
                 {{50, 5}, {100, 7}, {160, 90}, {170, -30}, {101, 3}, {60, 5}},
                 {{50, 5}, {100, 7}, {101, 3}, {60, 5}}},
        LineCase{"beyond the left edge the same",
                 {{5, 5}, {-1, 7}, {-1, 9}, {-40, 3}, {-2, 4}, {6, 5}},
                 {{5, 5}, {-1, 7}, {-2, 4}, {6, 5}}},
        LineCase{"a crossing from one side to the other keeps both ends",
                 {{-5, 5}, {-6, 6}, {120, 7}, {130, 8}},
                 {{-5, 5}, {-6, 6}, {120, 7}, {130, 8}}},
        LineCase{"above and below the area a column still keeps four",
                 {{10, -500}, {10, 900}, {10, 20}, {10, -7}, {11, 3}},
                 {{10, -500}, {10, 900}, {10, -7}, {11, 3}}}));

TEST(DecimatedCurveLineLength, ARisingAbscissaKeepsAtMostFourPointsPerColumn) {
  // With k / 1000, each of columns 0 to 99 gets 1000 points in a row. (k * 7919) % 50 scatters
  // their rows over 0 to 49, and the product stays below 8e8, within int. The line may keep at
  // most 4 points per column, 400 in all, while count still sees all 100 000.
  DecimatedCurve curve;
  curve.reset(kArea);
  // 100 000 points over the 100 columns, swinging over the whole height.
  for (int k = 0; k < 100000; ++k) curve.add({k / 1000, (k * 7919) % 50});
  EXPECT_EQ(curve.count(), 100000u);
  EXPECT_LE(curve.polyline().size(), 4u * 100);
}

// d is the half-width of each point's square. pieces lists the parts of the line expected to
// remain, each a run of consecutive points joined by segments that stay visible.
struct PiecesCase {
  const char* name;
  Points added;
  std::int32_t d;
  std::vector<Points> pieces;
  friend void PrintTo(const PiecesCase& c, std::ostream* os) { *os << c.name; }
};

class DecimatedCurvePieces : public ::testing::TestWithParam<PiecesCase> {};

// linePieces fills spans that point into the curve's own storage, so each span is copied into a
// Points vector while the curve is still alive. A segment is left out when its ends differ by at
// most d in both x and y. In the "steep stretch" case with d = 1, {11,11}-{12,30} and
// {13,31}-{14,40} differ by 19 and 9 rows and stay, and every other segment differs by 1 at most
// and goes, leaving two pieces. A segment to a point outside the area stays even when short, as
// {99,10}-{100,10} does.
TEST_P(DecimatedCurvePieces, LineIsCutWhereTheSquaresHideASegment) {
  const PiecesCase& c = GetParam();
  const DecimatedCurve curve = curveOf(c.added);
  std::vector<std::span<const PixelPoint>> pieces;  // into the curve's points
  curve.linePieces(c.d, pieces);
  std::vector<Points> got;
  for (const auto& piece : pieces) got.emplace_back(piece.begin(), piece.end());
  EXPECT_EQ(got, c.pieces);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, DecimatedCurvePieces,
    ::testing::Values(
        PiecesCase{"far apart points keep the whole line",
                   {{10, 10}, {14, 10}, {18, 20}},
                   1,
                   {{{10, 10}, {14, 10}, {18, 20}}}},
        PiecesCase{"neighbours within d either way need no line",
                   {{10, 10}, {11, 11}, {12, 12}, {13, 11}},
                   1,
                   {}},
        PiecesCase{"a steep stretch between flat ones",
                   {{10, 10}, {11, 11}, {12, 30}, {13, 31}, {14, 40}, {15, 40}},
                   1,
                   {{{11, 11}, {12, 30}}, {{13, 31}, {14, 40}}}},
        PiecesCase{"d pixels apart is covered, d + 1 is not",
                   {{10, 10}, {12, 12}, {15, 12}},
                   2,
                   {{{12, 12}, {15, 12}}}},
        PiecesCase{"a segment to a point outside the area is kept",
                   {{98, 10}, {99, 10}, {100, 10}},
                   1,
                   {{{99, 10}, {100, 10}}}}));

// A gap (a point not joined to the one before) cuts the line there, even
// inside one column or beyond the area's edge, where points are otherwise
// merged.
struct GapCase {
  const char* name;
  Points before, after;  // the points on either side of the gap
  std::vector<Points> pieces;
  friend void PrintTo(const GapCase& c, std::ostream* os) { *os << c.name; }
};

class DecimatedCurveGaps : public ::testing::TestWithParam<GapCase> {};

TEST_P(DecimatedCurveGaps, TheLineIsNotDrawnAcrossAGap) {
  const GapCase& c = GetParam();
  DecimatedCurve curve;
  curve.reset(kArea);
  for (const PixelPoint& p : c.before) curve.add(p);
  // Only the first point after the gap is added with false. In the "within one column" case this
  // keeps {20, 45} out of the run that {20, 10} and {20, 30} started in column 20, so the line
  // keeps two pieces. A piece holding a single point, as in the second case, is not returned at
  // all.
  for (std::size_t i = 0; i < c.after.size(); ++i) curve.add(c.after[i], i != 0);
  std::vector<std::span<const PixelPoint>> pieces;
  curve.linePieces(1, pieces);
  std::vector<Points> got;
  for (const auto& piece : pieces) got.emplace_back(piece.begin(), piece.end());
  EXPECT_EQ(got, c.pieces);
  EXPECT_EQ(curve.count(), c.before.size() + c.after.size()) << "every point keeps its square";
}

INSTANTIATE_TEST_SUITE_P(
    Cases, DecimatedCurveGaps,
    ::testing::Values(
        GapCase{"two pieces",
                {{10, 10}, {14, 10}, {18, 20}},
                {{30, 20}, {34, 5}},
                {{{10, 10}, {14, 10}, {18, 20}}, {{30, 20}, {34, 5}}}},
        GapCase{"a single point after the gap has no line", {{10, 10}, {14, 10}}, {{30, 20}}, {{{10, 10}, {14, 10}}}},
        GapCase{"within one column", {{20, 10}, {20, 30}}, {{20, 45}, {24, 45}}, {{{20, 10}, {20, 30}}, {{20, 45}, {24, 45}}}},
        GapCase{"beyond the right edge",
                {{99, 10}, {100, 10}, {120, 10}},
                {{130, 10}, {140, 10}},
                {{{99, 10}, {100, 10}, {120, 10}}, {{130, 10}, {140, 10}}}}));

// A PixelRect is {left, top, right, bottom}, with right and bottom one past the last pixel, just
// as kArea {0,0,100,50} covers columns 0..99. A point's square spans x - d to x + d in both
// directions, so {10,20} with d = 1 covers columns 9..11 and rows 19..21, written {9,19,12,22}.
struct SquareCase {
  const char* name;
  Points added;
  std::int32_t d;
  std::vector<PixelRect> rects;
  friend void PrintTo(const SquareCase& c, std::ostream* os) { *os << c.name; }
};

class DecimatedCurveSquares : public ::testing::TestWithParam<SquareCase> {};

// Squares in one column merge when their rows touch or overlap. With d = 1, rows 20 and 23 give
// 19..21 and 22..24, which make one rectangle ending at 25; rows 20 and 24 leave row 22 bare and
// give two rectangles. Neighbouring columns with the same rows merge across, as columns 10 to 12
// at row 20 make {9,19,14,22}. A column with other rows starts a new rectangle, which may overlap
// an earlier one, as {12,20,15,23} does for {13,21}. Squares are not clipped to the area, but a
// point outside the area has no square.
TEST_P(DecimatedCurveSquares, RectanglesCoverExactlyTheSquaresOfThePointsInTheArea) {
  const SquareCase& c = GetParam();
  std::vector<PixelRect> rects;
  curveOf(c.added).squares(c.d, rects);
  EXPECT_EQ(rects, c.rects);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, DecimatedCurveSquares,
    ::testing::Values(
        SquareCase{"one point", {{10, 20}}, 1, {{9, 19, 12, 22}}},
        SquareCase{"the same point again", {{10, 20}, {10, 20}, {10, 20}}, 2, {{8, 18, 13, 23}}},
        SquareCase{"squares touching in a column", {{10, 20}, {10, 23}}, 1, {{9, 19, 12, 25}}},
        SquareCase{"squares apart in a column",
                   {{10, 20}, {10, 24}},
                   1,
                   {{9, 19, 12, 22}, {9, 23, 12, 26}}},
        SquareCase{"rows out of order fill the gap", {{10, 30}, {10, 20}, {10, 25}}, 2,
                   {{8, 18, 13, 33}}},
        SquareCase{"the same rows in neighbouring columns",
                   {{10, 20}, {11, 20}, {12, 20}, {13, 21}},
                   1,
                   {{9, 19, 14, 22}, {12, 20, 15, 23}}},
        SquareCase{"the edges of the area are in it", {{0, 0}, {99, 49}}, 1,
                   {{-1, -1, 2, 2}, {98, 48, 101, 51}}},
        SquareCase{"outside the area no square", {{-1, 5}, {100, 5}, {5, -1}, {5, 50}}, 1, {}},
        SquareCase{"rows far apart in one column",
                   {{3, 2}, {3, 47}, {3, 1}},
                   1,
                   {{2, 0, 5, 4}, {2, 46, 5, 49}}}));

// With d = 2, rows 60..70 give one stretch 58..72, even though it crosses row 64. Rows 126 and 130
// give 124..128 and 128..132, which share row 128 and so form one rectangle. Row 299, the last
// row, gives a square that reaches 302, below the area.
TEST(DecimatedCurveSquaresTall, StretchesOfRowsJoinAcrossEveryRowOfATallArea) {
  DecimatedCurve curve;
  curve.reset({0, 0, 10, 300});
  for (std::int32_t y = 60; y <= 70; ++y) curve.add({5, y});  // across the 64th row
  curve.add({5, 130});
  curve.add({5, 126});  // 4 rows from 130, touching with d = 2
  curve.add({5, 299});
  std::vector<PixelRect> rects;
  curve.squares(2, rects);
  EXPECT_EQ(rects, (std::vector<PixelRect>{{3, 58, 8, 73}, {3, 124, 8, 133}, {3, 297, 8, 302}}));
}

// After reset to a 20 by 20 area, the count, the line and the squares are all empty. Then {15,5}
// gives {14,4,17,7}, while {25,5} lies past the new right edge and adds no square.
// contains({20,5}) is false because column 20 is one past the last column of that area.
TEST(DecimatedCurveReset, ForgetsEveryPointAndTakesTheNewArea) {
  DecimatedCurve curve = curveOf({{10, 20}, {11, 21}, {150, 3}});
  curve.reset({0, 0, 20, 20});
  EXPECT_EQ(curve.count(), 0u);
  EXPECT_TRUE(curve.polyline().empty());
  std::vector<PixelRect> rects;
  curve.squares(1, rects);
  EXPECT_TRUE(rects.empty());
  curve.add({15, 5});
  curve.add({25, 5});
  curve.squares(1, rects);
  EXPECT_EQ(rects, (std::vector<PixelRect>{{14, 4, 17, 7}}));
  EXPECT_FALSE(curve.contains({20, 5}));
}

}  // namespace
}  // namespace acq
