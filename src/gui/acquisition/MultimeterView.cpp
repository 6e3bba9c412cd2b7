// Painting the multimeter tiles: the grid from the view's size, and in each
// tile the header, the digits as large as the tile allows (the value and its
// unit at half height must fit the width), and the footer.
#include "acquisition/MultimeterView.h"

#include <QFontMetricsF>
#include <QMouseEvent>
#include <QPainter>

#include <algorithm>
#include <cmath>

namespace acq {

namespace {

// tileRect insets each cell by the full margin on its top and left but by half on its right and
// bottom, so two neighbouring tiles stand 3 + 6 = 9 pixels apart.
constexpr int kMarge = 6;             // between tiles
// Used both when measuring (largeur) and when painting, so the width that decides the digit size
// is the width actually drawn; digits 100 pixels high get a 45-pixel unit.
constexpr double kUnite = 0.45;       // the unit's height, as a share of the digits'
const QColor kGris(150, 150, 150);    // an old or missing value
const QColor kRouge(200, 0, 0);       // "Pas de réponse"
const char* const kPasDeReponse = QT_TRANSLATE_NOOP("acq::MultimeterView", "Pas de réponse");

QFont police(int pixels, bool gras) {
  QFont f("DejaVu Sans");
  f.setStyleHint(QFont::SansSerif);
  f.setPixelSize(std::max(pixels, 1));
  f.setBold(gras);
  return f;
}

// The width of the value and its unit with digits `pixels` high.
double largeur(const MultimeterTile& t, int pixels) {
  // The measured width is the bold digits, a gap of 0.3 times the digit height, then the unit in
  // its smaller font. With 40-pixel digits the gap is 12 pixels and the unit font is 18 pixels.
  double w = QFontMetricsF(police(pixels, true)).horizontalAdvance(t.valeur);
  if (!t.unite.isEmpty())
    w += pixels * 0.3 + QFontMetricsF(police(static_cast<int>(pixels * kUnite), false)).horizontalAdvance(t.unite);
  return w;
}

}  // namespace

MultimeterView::MultimeterView(QWidget* parent) : QWidget(parent) {
  setObjectName("Multimetre");
  // Ignored in both directions, so the layout never grows or shrinks the window to fit this view's
  // hints; the view simply takes the area it is given.
  setSizePolicy(QSizePolicy::Ignored, QSizePolicy::Ignored);
  setCursor(Qt::PointingHandCursor);
  setAutoFillBackground(true);
  QPalette p = palette();
  p.setColor(QPalette::Window, QColor(235, 235, 235));
  setPalette(p);
}

void MultimeterView::setTiles(std::vector<MultimeterTile> tiles) {
  tiles_ = std::move(tiles);
  update();
}

QRect MultimeterView::tileRect(int voie) const {
  const int n = static_cast<int>(tiles_.size());
  if (voie < 0 || voie >= n) return {};
  const TileGrid g = multimeterGrid(n, width(), height());
  // Cell sizes come from integer division, so a 1000-pixel width over 3 columns gives 333-pixel
  // cells and leaves one pixel unused at the right.
  const int w = width() / g.columns;
  const int h = height() / g.rows;
  // Channels fill the grid row by row: with 3 columns, channel 4 lands in column 1 of row 1.
  const int col = voie % g.columns;
  const int row = voie / g.columns;
  return QRect(col * w, row * h, w, h).adjusted(kMarge, kMarge, -kMarge / 2, -kMarge / 2);
}

MultimeterView::TileParts MultimeterView::parts(int voie) const {
  // A second inset inside the painted frame keeps the text clear of the 3-pixel pen and the
  // rounded corners.
  const QRect r = tileRect(voie).adjusted(kMarge, kMarge / 2, -kMarge, -kMarge / 2);
  TileParts t;
  // Header and footer each take an eighth of the tile, kept between 12 and 48 pixels. A 200-pixel
  // tile gets 25-pixel lines, which leaves a 150-pixel band for the value.
  const int ligne = std::clamp(r.height() / 8, 12, 48);
  t.entete = QRect(r.left(), r.top(), r.width(), ligne);
  t.pied = QRect(r.left(), r.bottom() - ligne + 1, r.width(), ligne);
  t.valeur = QRect(r.left(), t.entete.bottom() + 1, r.width(), std::max(t.pied.top() - t.entete.bottom() - 1, 1));
  const MultimeterTile& tile = tiles_[static_cast<std::size_t>(voie)];
  // Digits start at three quarters of the band's height (150 gives 112). When the value and unit
  // are wider than the band, the size shrinks in proportion: a width of 300 in a 200-pixel band
  // gives floor(112 × 200 / 300) = 74.
  int pixels = std::max(static_cast<int>(t.valeur.height() * 0.75), 1);
  const double w = largeur(tile, pixels);
  if (w > t.valeur.width()) pixels = std::max(static_cast<int>(std::floor(pixels * t.valeur.width() / w)), 1);
  t.pixels = pixels;
  return t;
}

int MultimeterView::valuePixelSize(int voie) const {
  // parts indexes tiles_ without a check, so out-of-range channels are answered here with 0 or an
  // empty rectangle.
  if (voie < 0 || voie >= static_cast<int>(tiles_.size())) return 0;
  return parts(voie).pixels;
}

QRect MultimeterView::valueRect(int voie) const {
  if (voie < 0 || voie >= static_cast<int>(tiles_.size())) return {};
  return parts(voie).valeur;
}

void MultimeterView::paintEvent(QPaintEvent* /*event*/) {
  QPainter p(this);
  p.setRenderHint(QPainter::TextAntialiasing);
  for (int i = 0; i < static_cast<int>(tiles_.size()); ++i) paintTile(p, i);
}

void MultimeterView::paintTile(QPainter& p, int voie) const {
  const MultimeterTile& t = tiles_[static_cast<std::size_t>(voie)];
  const QRect cadre = tileRect(voie);
  p.setPen(QPen(t.couleur, 3));
  p.setBrush(Qt::white);
  p.drawRoundedRect(cadre, 6, 6);
  const TileParts q = parts(voie);

  // Header text is three quarters of its line's height, cut with an ellipsis at the right when the
  // symbol and name are too long.
  p.setFont(police(q.entete.height() * 3 / 4, true));
  p.setPen(t.couleur);
  const QString entete = t.symbole + "   " + t.nom;
  p.drawText(q.entete, Qt::AlignLeft | Qt::AlignVCenter,
             QFontMetrics(p.font()).elidedText(entete, Qt::ElideRight, q.entete.width()));

  const bool frais = t.etat == EtatVoie::aJour;
  p.setPen(frais ? t.couleur : kGris);
  const QFont chiffres = police(q.pixels, true);
  const QFont unite = police(static_cast<int>(q.pixels * kUnite), false);
  const double w = largeur(t, q.pixels);
  const double x0 = q.valeur.left() + (q.valeur.width() - w) / 2;
  const QFontMetricsF m(chiffres);
  // The baseline is placed so that the span from ascent to descent sits centred vertically in the
  // value band.
  const double base = q.valeur.top() + (q.valeur.height() + m.ascent() - m.descent()) / 2;
  p.setFont(chiffres);
  p.drawText(QPointF(x0, base), t.valeur);
  if (!t.unite.isEmpty()) {
    p.setFont(unite);
    // The unit shares the digits' baseline and starts after their advance plus the same 0.3 gap
    // that largeur counted.
    p.drawText(QPointF(x0 + m.horizontalAdvance(t.valeur) + q.pixels * 0.3, base), t.unite);
  }

  // The footer band stays blank unless the instrument did not answer.
  if (t.etat == EtatVoie::muette) {
    p.setFont(police(q.pied.height() * 3 / 4, true));
    p.setPen(kRouge);
    p.drawText(q.pied, Qt::AlignCenter, tr(kPasDeReponse));
  }
}

void MultimeterView::mousePressEvent(QMouseEvent* event) {
  if (event->button() != Qt::LeftButton) return;
  // Tiles never overlap, so a click emits for at most one channel; a click in the gaps between
  // tiles emits nothing.
  for (int i = 0; i < static_cast<int>(tiles_.size()); ++i)
    if (tileRect(i).contains(event->position().toPoint())) emit clicked(i);
}

}  // namespace acq
