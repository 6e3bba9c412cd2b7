// The paint box of the acquisition window: the widget the live plot is drawn
// in. Each repaint sets the plot's window to the widget's client area and
// redraws the whole plot from its store.
#pragma once

#include <QWidget>

namespace acq {

class Tgraphe;

// Holds the plot it shows (not owned; the main window keeps it for the whole
// run and must keep it alive while the box can paint). During a paint event
// the plot's Canvas points at a canvas on this widget; outside of it Canvas
// is null, so drawing calls made elsewhere draw nothing. The owner sets the
// channels' Nom and Unite before asking for a repaint (update()).
class PlotBox : public QWidget {
  Q_OBJECT

 public:
  explicit PlotBox(QWidget* parent = nullptr);

  // The plot to show, or null for an empty white box; repaints.
  void setGraphe(Tgraphe* graphe);
  Tgraphe* graphe() const { return graphe_; }

 protected:
  void paintEvent(QPaintEvent* event) override;
  void resizeEvent(QResizeEvent* event) override;

 private:
  Tgraphe* graphe_ = nullptr;
};

}  // namespace acq
