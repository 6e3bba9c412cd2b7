// The live display of the main window: the channel panels, the multimeter
// in the place of the plot, the hint of an empty window, the plot's zoom
// buttons and "Ajuster", the mouse read-out and axis dragging, the live
// cursors and the markers.
#include "acquisition/TCinetiqueMain.h"

#include "acquisition/ChannelPanel.h"
#include "acquisition/MultimeterView.h"
#include "acquisition/PointGridModel.h"
#include "widgets/UpDown.h"
#include "plot/AxisFit.h"
#include "plot/CouleurVoie.h"
#include "plot/PlotBox.h"
#include "shell/QtShell.h"
#include "units/Kitutil.h"

#include <QGroupBox>
#include <QLabel>
#include <QMenu>
#include <QMouseEvent>
#include <QStackedWidget>
#include <QToolButton>

#include <cmath>
#include <optional>
#include <vector>

namespace acq {

namespace {

// The range the plot gives for a dragged axis end is kept in the store.
void keepRange(Tmonde& monde, const std::optional<AxisRange>& range) {
  if (!range) return;
  monde.mini = range->mini;
  monde.maxi = range->maxi;
}

}  // namespace

// The channel panels in their normal layout; in the multimeter view the
// tiles follow the channels.
void TCinetiqueMain::DisposeVoies() {
  const int n = engine_->NbreVoies();
  for (int i = 0; i < n; ++i) groupBoxs[static_cast<std::size_t>(i)]->arrange(60, 12, "Curvalis", 18, 24, 168, false);
  PanelVoies->setFixedWidth(210);
  majMultimetre();
}

// "Multimètre": the tiles of the channels take the place of the plot, the
// grid and the panels give way; up again, they come back.
void TCinetiqueMain::PleinEcranBtnClick(bool down) {
  pleinEcran_ = down;
  PanelGrid->setVisible(!down);
  PanelVoies->setVisible(!down);
  PanelCentre->setCurrentWidget(down ? static_cast<QWidget*>(Multimetre) : Oscillo);
  updatePlotSideVisibility();
  DisposeVoies();
}

// The tiles from the channels' devices and their value labels.
void TCinetiqueMain::majMultimetre() {
  std::vector<MultimeterTile> tiles;
  for (int i = 0; i < engine_->NbreVoies(); ++i) {
    const Tappareil& a = *engine_->device(i);
    const TileValue v = splitValueLabel(groupBoxs[static_cast<std::size_t>(i)]->labelWidget()->text().toStdString(),
                                        a.SymboleGrandeur);
    EtatVoie etat = etatsVoies_[static_cast<std::size_t>(i)];
    if (std::isnan(engine_->channel(i).ValeurCourante) || v.valeur.empty() || v.valeur == "?") etat = EtatVoie::sansValeur;
    if (etatsVoies_[static_cast<std::size_t>(i)] == EtatVoie::muette) etat = EtatVoie::muette;
    const RgbColour c = CouleurVoie[static_cast<std::size_t>(i) % CouleurVoie.size()];
    tiles.push_back({QString::fromStdString(a.SymboleGrandeur), QString::fromStdString(a.NomAppareil),
                     v.valeur.empty() ? QString("?") : QString::fromStdString(v.valeur),
                     QString::fromStdString(v.unite), QColor::fromRgb(static_cast<QRgb>(c)), etat});
  }
  Multimetre->setTiles(std::move(tiles));
}

// A reading shown in channel `voie`'s label: a value is up to date again; a
// reply without a value (unreadable, an overflow) is shown as a silent
// instrument; an error the instrument sent shows its text, greyed.
void TCinetiqueMain::valeurAffichee(int voie) {
  if (voie < 0 || voie >= 9) return;
  EtatVoie etat = EtatVoie::aJour;
  if (engine_ && voie < engine_->NbreVoies()) {
    const ChannelState& e = engine_->channel(voie);
    if (groupBoxs[static_cast<std::size_t>(voie)]->labelWidget()->text().isEmpty())
      etat = EtatVoie::sansValeur;
    else if (!std::isnan(e.ValeurCourante))
      etat = EtatVoie::aJour;
    else if (e.replyGaveValue() || !e.texteErreur().empty())
      etat = EtatVoie::sansValeur;
    else
      etat = EtatVoie::muette;
  }
  etatsVoies_[static_cast<std::size_t>(voie)] = etat;
  groupBoxs[static_cast<std::size_t>(voie)]->setEtat(etat);
  if (pleinEcran_) majMultimetre();
}

void TCinetiqueMain::majEtatsPanneaux() {
  for (std::size_t i = 0; i < groupBoxs.size(); ++i) groupBoxs[i]->setEtat(etatsVoies_[i]);
}

// Until a channel exists, the plot says what to do.
void TCinetiqueMain::majAideVide() {
  AideVide->setGeometry(Oscillo->rect());
  AideVide->setVisible(!engine_ || engine_->NbreVoies() == 0);
  if (AjusterBtn != nullptr) AjusterBtn->setEnabled(engine_ && engine_->NbreVoies() > 0);
}

// The keyboard group shows in keyboard mode while the plot shows; the
// progress panel and the zoom buttons follow the plot.
void TCinetiqueMain::updatePlotSideVisibility() {
  const bool plot = !pleinEcran_;
  XUpDown->setVisible(plot);
  YUpDown->setVisible(plot);
  PanelDuree->setVisible(plot);
  ClavierGB->setVisible(clavierVoulu_ && plot && engine_ && engine_->mode().ModeAcq == maClavier);
}

void TCinetiqueMain::MajVoies() {
  for (int i = 0; i < engine_->NbreVoies(); ++i) {
    const Tappareil& a = *engine_->device(i);
    groupBoxs[static_cast<std::size_t>(i)]->setCaption(a.NomAppareil);
    store_.mondeY[static_cast<std::size_t>(i)].SetMinMax(a.ValMini, a.ValMaxi);
  }
  GridModel->headersChanged();
  repaintPlot();
}

// Each axis is named after its channel's quantity before the plot is drawn.
void TCinetiqueMain::setAxisNames() {
  for (int i = 0; i < engine_->NbreVoies(); ++i) {
    const Tappareil& a = *engine_->device(i);
    store_.mondeY[static_cast<std::size_t>(i)].Nom = a.SymboleGrandeur;
    store_.mondeY[static_cast<std::size_t>(i)].Unite = a.UniteGrandeur;
  }
}

// After each full redraw the zoom buttons follow the plotting area.
void TCinetiqueMain::OscilloRedrawn() {
  YUpDown->move(graphe_.LimiteCourbe.left + 8, 12);
  XUpDown->move(Oscillo->width() - XUpDown->width() - 2, Oscillo->height() - XUpDown->height() - 20);
}

void TCinetiqueMain::MajCurseurs() {
  Oscillo->drawIncrement([this] {
    graphe_.TraceCurseurs();
    for (int i = 0; i < engine_->NbreVoies(); ++i) {
      AxisScale& m = graphe_.scaleY[static_cast<std::size_t>(i)];
      m.PosCurseur = m.PosWindow(engine_->channel(i).ValeurCourante);
    }
    graphe_.TraceCurseurs();
  });
}

// The values axis `axe` must show: its recorded points and, for a channel,
// its device's current value; in a time scan along "t", the scan from 0 to
// its duration.
void TCinetiqueMain::AjusteAxe(int axe) {
  const int n = store_.NbrePoints;
  const bool abscisse = axe < 0;
  if (!abscisse && axe >= engine_->NbreVoies()) return;
  Tmonde& m = abscisse ? store_.mondeX : store_.mondeY[static_cast<std::size_t>(axe)];
  std::vector<double> valeurs;
  valeurs.reserve(static_cast<std::size_t>(std::max(n, 0)) + 2);
  const vecteur& lus = m.valeur;
  for (int k = 0; k < n; ++k) valeurs.push_back(lus[static_cast<std::size_t>(k)]);
  if (!abscisse) valeurs.push_back(engine_->channel(axe).ValeurCourante);
  if (abscisse && engine_->mode().ModeAcq == maTemps && m.Nom == "t") {
    valeurs.push_back(0);
    valeurs.push_back(engine_->timeBase().DureeMesure);
  }
  if (const auto limites = fitLimits(valeurs)) m.SetMinMax(limites->mini, limites->maxi);
}

void TCinetiqueMain::AjusterBtnClick() {
  if (engine_->NbreVoies() == 0) return;
  AjusteAxe(-1);
  for (int i = 0; i < engine_->NbreVoies(); ++i) AjusteAxe(i);
  repaintPlot();
}

// The context menu of the plot: "Ajuster" the axis under the mouse (the
// abscissa below the curves, channel 0's on the left, channel 1's on the
// right), or all of them elsewhere.
void TCinetiqueMain::OscilloContextMenu(const QPoint& pos) {
  if (engine_->NbreVoies() == 0) return;
  const PixelRect& c = graphe_.LimiteCourbe;
  const bool aDroite = pos.x() > c.right && pos.y() >= c.top && pos.y() <= c.bottom && engine_->NbreVoies() > 1;
  axeMenu_ = graphe_.isAxeX(pos.x(), pos.y()) ? -1 : graphe_.isAxeY(pos.x(), pos.y()) ? 0 : aDroite ? 1 : -2;
  AxeMenu->popup(Oscillo->mapToGlobal(pos));
}

// A step up multiplies, a step down divides, both ends of the axis by 2. In
// a time scan along "t" the abscissa's end is the duration of the scan.
void TCinetiqueMain::XUpDownChanging(bool up) {
  Tmonde& x = store_.mondeX;
  const double k = up ? 2.0 : 0.5;
  x.SetMinMax(x.mini * k, x.maxi * k);
  if (engine_->mode().ModeAcq == maTemps && x.Nom == "t") {
    TimeBaseSettings t = engine_->timeBase();
    t.DureeMesure = static_cast<std::int32_t>(std::max(1.0, std::nearbyint(x.maxi)));
    engine_->setTimeBase(t);
    engine_->showTimeBase();
  }
  repaintPlot();
}

void TCinetiqueMain::YUpDownChanging(bool up) {
  Tmonde& y = store_.mondeY[0];
  const double k = up ? 2.0 : 0.5;
  y.SetMinMax(y.mini * k, y.maxi * k);
  repaintPlot();
}

void TCinetiqueMain::OscilloMouseDown(QMouseEvent* e) {
  if (engine_->NbreVoies() == 0 || e->button() != Qt::LeftButton) return;
  const int x = e->position().toPoint().x();
  const int y = e->position().toPoint().y();
  if (graphe_.isAxeX(x, y)) {
    graphe_.xCurseur = x;
    graphe_.curseur = curXmax;
    Oscillo->setCursor(Qt::SplitHCursor);
  } else if (graphe_.isAxeY(x, y)) {
    graphe_.yCurseur = y;
    graphe_.curseur = curYmax;
    Oscillo->setCursor(Qt::SplitVCursor);
  }
}

void TCinetiqueMain::OscilloMouseMove(QMouseEvent* e) {
  if (engine_->NbreVoies() == 0) return;
  const int x = e->position().toPoint().x();
  const int y = e->position().toPoint().y();
  switch (graphe_.curseur) {
    case curSelect: {
      double xr = 0, yr = 0;
      graphe_.MondeXY(x, y, xr, yr, 0);
      const Tmonde& mx = store_.mondeX;
      setStatusText(0, tr("Souris : ").toStdString() + mx.Nom + "=" + ReelVersChaineCourt(xr) + " " + mx.Unite + "  " +
                           engine_->device(0)->NomValeurUnite(yr) + " ");
      Oscillo->setToolTip({});
      Oscillo->setCursor(graphe_.isAxeX(x, y) ? Qt::SplitHCursor
                         : graphe_.isAxeY(x, y) ? Qt::SplitVCursor
                                                : Qt::ArrowCursor);
      break;
    }
    case curYmax:
      if (std::abs(y - graphe_.yCurseur) > 8) {
        keepRange(store_.mondeY[0], graphe_.changeEchelleY(y, graphe_.yCurseur));
        graphe_.yCurseur = y;
        repaintPlot();
      }
      break;
    case curXmax:
      if (std::abs(x - graphe_.xCurseur) > 8) {
        keepRange(store_.mondeX, graphe_.changeEchelleX(x, graphe_.xCurseur));
        graphe_.xCurseur = x;
        repaintPlot();
      }
      break;
  }
}

void TCinetiqueMain::OscilloMouseUp(QMouseEvent* e) {
  if (engine_->NbreVoies() == 0) return;
  const int x = e->position().toPoint().x();
  const int y = e->position().toPoint().y();
  if (graphe_.curseur == curYmax) keepRange(store_.mondeY[0], graphe_.changeEchelleY(y, graphe_.yCurseur));
  if (graphe_.curseur == curXmax) keepRange(store_.mondeX, graphe_.changeEchelleX(x, graphe_.xCurseur));
  if (graphe_.curseur != curSelect) {
    Oscillo->setCursor(Qt::ArrowCursor);
    graphe_.curseur = curSelect;
  }
  repaintPlot();
}

// "Repère": a marker at the seconds elapsed since the start, with the text
// the user gives (empty when the box is cancelled).
void TCinetiqueMain::ToolButton3Click() {
  const double t = EcartSecondes(engine_->runStart(), clock_.now());
  Text texte;
  services_.shell.inputBox(tr("Création d'un repère").toStdString(), tr("Signification").toStdString(), "", texte);
  Oscillo->drawIncrement([this, t, &texte] { graphe_.AjouteRepere(t, texte); });
}

}  // namespace acq
