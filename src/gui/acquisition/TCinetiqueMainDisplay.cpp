// The live display of the main window: the normal and multimeter layouts of
// the channel panels, the plot's zoom buttons, the mouse read-out and axis
// dragging, the live cursors and the markers.
#include "acquisition/TCinetiqueMain.h"

#include "acquisition/ChannelPanel.h"
#include "acquisition/UpDown.h"
#include "plot/PlotBox.h"
#include "shell/QtShell.h"
#include "units/Kitutil.h"

#include <QGroupBox>
#include <QLabel>
#include <QMouseEvent>
#include <QToolButton>

#include <cmath>
#include <optional>

namespace acq {

namespace {

// The range the plot gives for a dragged axis end is kept in the store.
void keepRange(Tmonde& monde, const std::optional<AxisRange>& range) {
  if (!range) return;
  monde.mini = range->mini;
  monde.maxi = range->maxi;
}

}  // namespace

void TCinetiqueMain::DisposeVoies() {
  const int n = engine_->NbreVoies();
  if (pleinEcran_ && n > 0) {
    const int h = (PanelVoies->height() - 8) / n;
    const int c = width() / 8;
    const int d = std::min(h / 2, c);
    for (int i = 0; i < n; ++i)
      groupBoxs[static_cast<std::size_t>(i)]->arrange(h - 2, d / 2, "Calibri", d, h / 3, 2 * width() / 3, true);
  } else {
    for (int i = 0; i < n; ++i) groupBoxs[static_cast<std::size_t>(i)]->arrange(60, 12, "Curvalis", 18, 24, 168, false);
    PanelVoies->setFixedWidth(210);
  }
  PanelVoies->updateGeometry();
  update();
}

// "Multimètre": the channel panels take the whole window, the plot and the
// grid give way; up again, they come back.
void TCinetiqueMain::PleinEcranBtnClick(bool down) {
  pleinEcran_ = down;
  if (down) {
    PanelVoies->setMinimumWidth(0);
    PanelVoies->setMaximumWidth(QWIDGETSIZE_MAX);
  }
  PanelGrid->setVisible(!down);
  Oscillo->setVisible(!down);
  updatePlotSideVisibility();
  DisposeVoies();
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
    setGridCell(i + 1, 0, a.SymboleGrandeur);
  }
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

// A step up multiplies, a step down divides, both ends of the axis by 2. In
// a time scan along "t" the abscissa's end is the duration of the scan.
void TCinetiqueMain::XUpDownChanging(bool up) {
  Tmonde& x = store_.mondeX;
  const double k = up ? 2.0 : 0.5;
  x.SetMinMax(x.mini * k, x.maxi * k);
  if (engine_->mode().ModeAcq == maTemps && x.Nom == "t") {
    engine_->setTimeBase({engine_->timeBase().DeltatMesure, static_cast<std::int32_t>(std::max(1.0, std::nearbyint(x.maxi))), engine_->timeBase().DeltatMin});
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
      setStatusText(0, "Souris : " + mx.Nom + "=" + ReelVersChaineCourt(xr) + " " + mx.Unite + "  " +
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
  services_.shell.inputBox("Création d'un repère", "Signification", "", texte);
  Oscillo->drawIncrement([this, t, &texte] { graphe_.AjouteRepere(t, texte); });
}

}  // namespace acq
