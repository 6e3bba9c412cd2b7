// The plot's repaint: plotting area and mapping, then the axes, the curves,
// the live cursor crosses and the markers.
#include "plot/Tgraphe.h"

#include "plot/PlotOverlay.h"

#include <algorithm>
#include <limits>

namespace acq {

namespace {

constexpr std::int32_t kCrossHalfArm = 8;  // half the arm of a cursor cross, pixels
constexpr std::int32_t kCrossPenWidth = 3;  // pen width of the cursor crosses, pixels

}  // namespace

// A point far outside the range, whose position PosWindow already stopped at
// the end of the 32-bit range, stays at that end: the canvas clips it all
// the same.
std::int32_t Tgraphe::pixel(std::int64_t v) {
  using Limits = std::numeric_limits<std::int32_t>;
  return static_cast<std::int32_t>(std::clamp<std::int64_t>(v, Limits::min(), Limits::max()));
}

int Tgraphe::channelsInUse() const {
  return std::clamp<std::int32_t>(store_.NbreVoies, 0, SampleStore::maxVoies);
}

std::size_t Tgraphe::recordedPoints() const {
  return static_cast<std::size_t>(std::clamp<indiceVecteur>(store_.NbrePoints, 0, store_.limite()));
}

bool Tgraphe::isMasterAbscissa(indiceVoie voie) const {
  return store_.AbscisseMaitre == amVoie0 && voie == store_.voieMaitre;
}

void Tgraphe::DrawG() {
  if (Canvas == nullptr) return;
  const TextSize letterA = Canvas->textExtent("A");
  largCarac = letterA.width;
  hautCarac = letterA.height;
  marge = largCarac / 2;

  LimiteCourbe = LimiteFenetre;
  LimiteCourbe.left += 4 * largCarac + marge;
  LimiteCourbe.bottom -= marge + hautCarac;
  LimiteCourbe.top += marge + hautCarac;
  if (hasRightAxis()) LimiteCourbe.right -= 4 * largCarac + marge;  // room for the right axis

  Canvas->setBrushColour(kBackgroundColour);
  Canvas->setFontColour(kAbscissaColour);
  Canvas->fillRect(LimiteFenetre);
  CalculMonde();
  if (quadrillage) DrawAxis();
  Canvas->setPenStyle(PenStyle::Solid);
  for (int voie = 0; voie < channelsInUse(); ++voie) TraceCourbe(voie);
  if (titrage != nullptr && channelsInUse() > 0) titrage->draw(*this);
  TraceCurseurs();
  for (const Trepere& repere : ListeRepere) TraceRepere(repere);
}

bool Tgraphe::hasRightAxis() const {
  return channelsInUse() > 1 || (titrage != nullptr && channelsInUse() > 0 && titrage->hasRightAxis());
}

void Tgraphe::CalculMonde() {
  const double L = LimiteCourbe.left;
  const double T = LimiteCourbe.top;
  const double R = LimiteCourbe.right;
  const double B = LimiteCourbe.bottom;
  scaleX.map(store_.mondeX.mini, store_.mondeX.maxi, L, R);
  dimPoint = (LimiteCourbe.bottom - LimiteCourbe.top) / 450 + 1;
  for (int voie = 0; voie < channelsInUse(); ++voie) {
    const Tmonde& monde = store_.mondeY[static_cast<std::size_t>(voie)];
    scaleY[static_cast<std::size_t>(voie)].map(monde.mini, monde.maxi, B, T);
  }
}

void Tgraphe::TraceCurseurs() {
  if (Canvas == nullptr) return;
  const std::int64_t X = scaleX.PosCurseur;
  if (X < 0) return;
  Canvas->setPenWidth(kCrossPenWidth);
  Canvas->setPenMode(PenMode::NotXor);
  for (int voie = 0; voie < channelsInUse(); ++voie) {
    if (isMasterAbscissa(voie)) continue;
    const std::int64_t Y = scaleY[static_cast<std::size_t>(voie)].PosCurseur;
    if (Y < 0) continue;
    Canvas->setPenColour(CouleurVoie[static_cast<std::size_t>(voie)]);
    LineG(pixel(X), pixel(Y - kCrossHalfArm), pixel(X), pixel(Y + kCrossHalfArm));
    LineG(pixel(X - kCrossHalfArm), pixel(Y), pixel(X + kCrossHalfArm), pixel(Y));
  }
  Canvas->setPenWidth(1);
  Canvas->setPenMode(PenMode::Copy);
}

void Tgraphe::TraceRepere(const Trepere& repere) {
  if (Canvas == nullptr) return;
  Canvas->setPenColour(kMarkerColour);
  Canvas->setPenStyle(PenStyle::Dash);
  Canvas->setClipRect(clipArea());
  const std::int32_t x = scaleX.PosWindow(repere.Valeur);
  LineG(x, LimiteCourbe.top, x, LimiteCourbe.bottom);
  Canvas->clearClip();
  Canvas->setPenStyle(PenStyle::Solid);
}

void Tgraphe::AjouteRepere(double V, const Text& T) {
  Trepere repere;
  repere.Valeur = V;
  repere.Text = T;
  ListeRepere.push_back(repere);
  TraceRepere(ListeRepere.back());
}

void Tgraphe::LineG(std::int32_t x1, std::int32_t y1, std::int32_t x2, std::int32_t y2) {
  if (Canvas == nullptr) return;
  Canvas->moveTo(x1, y1);
  Canvas->lineTo(x2, y2);
}

}  // namespace acq
