// The live plot of the acquisition window: background, axes with grid and
// labels, one curve per channel, the live cursor crosses and the markers,
// drawn on the paint box's canvas from the sample store; the conversions
// between screen and physical coordinates for the mouse, and the new range of
// an axis dragged by the user.
#pragma once

#include "platform/Text.h"
#include "plot/AxisScale.h"
#include "plot/CouleurVoie.h"
#include "plot/DecimatedCurve.h"
#include "plot/PlotCanvas.h"
#include "plot/SampleStore.h"
#include "plot/Trepere.h"
#include "units/Vecteur.h"

#include <array>
#include <cstddef>
#include <cstdint>
#include <optional>
#include <span>
#include <vector>

namespace acq {

class PlotOverlay;

// Mouse mode of the plot: normal, dragging the left vertical axis, dragging
// the horizontal axis.
enum Tcurseur { curSelect, curYmax, curXmax };

// A range of an axis, mini < maxi.
struct AxisRange {
  double mini = 0;
  double maxi = 1;
};

// The plot reads the sample store it is given (the main window owns the
// store and hands it to the engine, which records into it): the samples, the
// counts, the channels in use, the ranges and names of the quantities. What
// the plot keeps of its own is how each axis lands on the screen (scaleX,
// scaleY), the markers and the mouse mode.
//
// Use on a repaint: set LimiteFenetre, the Nom and Unite of the channels in
// use in the store, then DrawG. Each new point: TracePoint for every channel.
// Without a Canvas nothing is drawn; the coordinate conversions work all the
// same. Coordinates are pixels of the canvas, values are in the axis' unit.
class Tgraphe {
 public:
  // Create: a plot of `store` (not owned; it must outlive the plot), the
  // scales at their defaults, no marker, grid on, points not joined, mouse
  // mode curSelect.
  explicit Tgraphe(const SampleStore& store) : store_(store) {}
  Tgraphe(const Tgraphe&) = delete;
  Tgraphe& operator=(const Tgraphe&) = delete;

  const SampleStore& store() const { return store_; }

  // How the abscissa and each channel land on the screen: the mapping, set
  // by CalculMonde (and by TraceCourbe for a zoomed curve), the live cursor
  // position, which the main window sets, and the tick layout.
  AxisScale scaleX;
  std::array<AxisScale, SampleStore::maxVoies> scaleY;

  std::int32_t dimPoint = 0;     // half side of a point's square, pixels (set by CalculMonde)
  PlotCanvas* Canvas = nullptr;  // drawing surface; not owned, must outlive its use here
  bool quadrillage = true;       // draw the axes with their grid
  bool avecLigne = false;        // join the points of a curve with lines
  std::vector<Trepere> ListeRepere;  // markers, in the order they were added (owned)
  PixelRect LimiteCourbe;        // plotting area inside the window, set by DrawG
  PixelRect LimiteFenetre;       // the whole drawing surface (the paint box's client area)
  std::int32_t marge = 0;        // margin unit: half the width of "A", pixels
  std::int32_t largCarac = 0;    // width of "A" in the canvas font, pixels
  std::int32_t hautCarac = 0;    // height of "A" in the canvas font, pixels
  Tcurseur curseur = curSelect;  // mouse mode, driven by the main window
  std::int32_t xCurseur = 0;     // last mouse x used while dragging the horizontal axis
  std::int32_t yCurseur = 0;     // last mouse y used while dragging the vertical axis
  bool loupeAuto = false;        // zoom each curve to its data (over 16 points)
  // What a titration adds (the derivative on the right-hand axis, the
  // equivalence lines), drawn after the curves; none: nothing. Not owned.
  const PlotOverlay* titrage = nullptr;

  // Full repaint from the store: the plotting area from LimiteFenetre and the
  // size of "A", white background, axes (when quadrillage), the curves of the
  // channels in use, the live cursors and the markers.
  void DrawG();

  // The mapping a, b of the abscissa and of every channel in use from
  // LimiteCourbe and the store's ranges (mini on the bottom edge, maxi on the
  // top edge); dimPoint from the height of LimiteCourbe.
  void CalculMonde();

  // Abscissa axis in grey, channel 0's axis on the left and, with two
  // channels or more, channel 1's on the right (unless a titration's
  // derivative has it): lines, arrow heads, dotted
  // grid, tick labels, titles and zero lines. Nothing without a channel.
  // Tick labels use the user's decimal separator; an abscissa in seconds
  // beyond 900 is labelled in clock times (the user's long time format, hours
  // going on past 23). Leaves the text alignment at left.
  void DrawAxis();

  // Draws channel voie's points (and the lines joining them when avecLigne)
  // in its colour, within the plotting area: the lines are cut at its edges,
  // and a point outside it (beyond the range shown) has no square. Nothing
  // for the master channel when its values are the abscissa (amVoie0). With
  // loupeAuto and more than 16 points the channel's scale maps the range of
  // its data. The points come from the channel's curve reduced to its pixels,
  // which takes in the points recorded since the last drawing and is worked
  // out again from the store only when the mapping, the plotting area or
  // points already recorded changed.
  void TraceCourbe(indiceVoie voie);

  // Draws point i (0..2048) of channel voie and, when avecLigne and i > 0,
  // the line back to point i - 1, within the plotting area as TraceCourbe
  // does: a new point without a repaint. The channel's reduced curve takes in
  // the points recorded since the last drawing.
  void TracePoint(indiceVoie voie, indiceVecteur i);

  // Toggles the live cursor crosses at the PosCurseur of scaleX and of each
  // channel in use, in not-xor mode: a second call erases them. Nothing when
  // scaleX.PosCurseur is below 0.
  void TraceCurseurs();

  // A blue dashed vertical line across the plotting area at the marker's
  // abscissa; nothing of it outside the area.
  void TraceRepere(const Trepere& repere);

  // Appends a marker at abscissa V with text T and draws it.
  void AjouteRepere(double V, const Text& T);

  // Physical -> screen: xi by scaleX, yi by channel voie's scale; NaN (and a
  // channel outside 0..8) gives -1.
  void WindowXY(double xr, double yr, std::int32_t& xi, std::int32_t& yi, indiceVoie voie) const;

  // Screen -> physical, the inverse mapping without rounding; a channel
  // outside 0..8 gives a NaN yr.
  void MondeXY(std::int32_t xi, std::int32_t yi, double& xr, double& yr, indiceVoie voie) const;

  // The band under the plotting area (horizontal axis) and the band left of
  // it (left vertical axis), edges excluded.
  bool isAxeX(std::int32_t x, std::int32_t y) const;
  bool isAxeY(std::int32_t x, std::int32_t y) const;

  // Rescales the abscissa after its axis end was dragged from xold to xnew:
  // towards the left edge enlarges the range shown, away from it shrinks it.
  // scaleX maps the new range at once, and the range is returned for the
  // owner of the store to keep. Nothing changes (and nothing is returned)
  // when xnew is less than 16 pixels right of the left edge, nor when the
  // drag would leave no range (xold on or left of the left edge). The caller
  // repaints afterwards.
  std::optional<AxisRange> changeEchelleX(std::int32_t xnew, std::int32_t xold);

  // The same for channel 0's axis, dragged from yold to ynew, with the
  // bottom edge as reference (yold must lie above it).
  std::optional<AxisRange> changeEchelleY(std::int32_t ynew, std::int32_t yold);

  // A line on the canvas from (x1, y1) to (x2, y2).
  void LineG(std::int32_t x1, std::int32_t y1, std::int32_t x2, std::int32_t y2);

  // The right-hand axis of `monde` in `colour`, along the right edge of the
  // plotting area: line, arrow head, tick marks and labels, the title
  // (`title`, or monde's axis name when empty), and its zero line. `scale`
  // must map monde's range already; its ticks are worked out here.
  void drawRightAxis(const Tmonde& monde, AxisScale& scale, RgbColour colour, const Text& title = {});
  // Whether the plotting area leaves room for a right-hand axis.
  bool hasRightAxis() const;
  // The plotting area with its edges, as a filled area: what the curves and
  // the markers are clipped to.
  PixelRect clipArea() const;

 private:
  // A channel's curve reduced to its pixels, with the mapping, the store's
  // revision and the plotting area its points were taken with.
  struct CurveCache {
    DecimatedCurve curve;
    double ax = 0, bx = 0, ay = 0, by = 0;
    double gap = 0;  // the store's ecartMaxJoint the curve was made with
    std::uint64_t revision = 0;
    bool valid = false;
  };

  // A pixel coordinate worked out beyond the reach of 32 bits stays at the
  // end of the 32-bit range.
  static std::int32_t pixel(std::int64_t v);
  // NbreVoies kept within 0..9, NbrePoints within the 2048 points.
  int channelsInUse() const;
  std::size_t recordedPoints() const;
  bool isMasterAbscissa(indiceVoie voie) const;
  // Whether point i (> 0) is further from point i - 1 than the store joins.
  bool gapBefore(std::size_t i) const;
  // Point i of channel voie on the screen.
  PixelPoint pointOf(indiceVoie voie, std::size_t i) const;
  // Channel voie's reduced curve, brought up to the store's recorded points.
  const DecimatedCurve& curveOf(indiceVoie voie);
  // The square of 2 dimPoint + 1 pixels centred on (x, y), in the brush colour.
  void drawSquare(std::int32_t x, std::int32_t y);
  void drawAbscissaAxis();
  void drawLeftAxis();

  const SampleStore& store_;
  std::array<CurveCache, SampleStore::maxVoies> curves_;
  std::vector<PixelRect> squares_;  // the rectangles of the curve being drawn
  std::vector<std::span<const PixelPoint>> pieces_;  // the line pieces of the curve being drawn
};

}  // namespace acq
