// The "Multimètre" view: in the place of the plot, one tile per channel with
// the device's symbol and name, its value in digits sized to the tile (to be
// read from the back of a classroom) and its unit, in the channel's colour;
// grey when the value is old or missing, with "Pas de réponse" when the
// instrument did not answer. It paints its tiles itself: nothing in it has a
// size of its own, so its size only ever comes from the window.
#pragma once

#include "acquisition/MultimeterLayout.h"

#include <QColor>
#include <QString>
#include <QWidget>

#include <vector>

namespace acq {

struct MultimeterTile {
  QString symbole;  // the quantity's symbol ("pH")
  QString nom;      // the device's name
  QString valeur;   // the number as the channel's label shows it
  QString unite;    // its unit with the prefix
  QColor couleur;   // the channel's colour
  EtatVoie etat = EtatVoie::sansValeur;
};

class MultimeterView : public QWidget {
  Q_OBJECT

 public:
  explicit MultimeterView(QWidget* parent = nullptr);

  // The tiles of channels 0.., repainted.
  void setTiles(std::vector<MultimeterTile> tiles);
  const std::vector<MultimeterTile>& tiles() const { return tiles_; }

  // The rectangle of tile `voie` in the view, and the pixel height of its
  // value digits, as they are painted at the view's present size.
  QRect tileRect(int voie) const;
  int valuePixelSize(int voie) const;
  // The band of tile `voie` where its value and unit are drawn.
  QRect valueRect(int voie) const;

  QSize sizeHint() const override { return {320, 240}; }
  QSize minimumSizeHint() const override { return {120, 90}; }

 signals:
  // A click on the tile of channel `voie`.
  void clicked(int voie);

 protected:
  void paintEvent(QPaintEvent* event) override;
  void mousePressEvent(QMouseEvent* event) override;

 private:
  struct TileParts {
    QRect entete;   // symbol and name
    QRect valeur;   // the digits and the unit
    QRect pied;     // "Pas de réponse"
    int pixels = 1; // height of the digits
  };
  TileParts parts(int voie) const;
  void paintTile(QPainter& p, int voie) const;

  std::vector<MultimeterTile> tiles_;
};

}  // namespace acq
