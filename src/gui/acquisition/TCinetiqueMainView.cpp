// What the engine shows in the main window: the commands it enables, the
// channel panels, the texts, the grid of points (its two fixed rows are the
// grid's header), the plot and the prompts.
#include "acquisition/TCinetiqueMain.h"

#include "acquisition/PointGridModel.h"
#include "acquisition/PointGridText.h"

#include "acquisition/ChannelPanel.h"
#include "plot/PlotBox.h"
#include "shell/QtShell.h"

#include <QAction>
#include <QGroupBox>
#include <QGuiApplication>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QMessageBox>
#include <QScreen>
#include <QScrollBar>
#include <QSignalBlocker>
#include <QSpinBox>
#include <QStyle>
#include <QTableView>
#include <QTimer>
#include <QToolButton>

namespace acq {

namespace {
QString q(const Text& t) { return QString::fromStdString(t); }
std::size_t at(indiceVoie v) { return static_cast<std::size_t>(std::clamp<int>(v, 0, 8)); }
}  // namespace

void TCinetiqueMain::setCommandEnabled(MainCommand command, bool enabled) {
  if (command == MainCommand::FileSaveItem) {
    FileSaveItem->setEnabled(enabled);
    return;
  }
  if (QToolButton* b = button(command)) b->setEnabled(enabled);
}

// Only "Dosage" is shown or hidden by the mode.
void TCinetiqueMain::setCommandVisible(MainCommand command, bool visible) {
  if (QToolButton* b = button(command)) showInToolBar(b, visible);
  if (command == MainCommand::BuretteBtn) {
    showInToolBar(DeriveeBtn, visible);
    // Out of a titration the plot has no derivative or equivalence to show.
    if (!visible && !titrage_.analysis().empty()) {
      titrage_.clear();
      repaintPlot();
    }
  }
}

void TCinetiqueMain::showTitrationAnalysis(const TitrationAnalysis& analysis) {
  titrage_.set(analysis);
  repaintPlot();
}

// The end of a titration: in the status bar, and in a box that leaves the
// window working (the teacher closes it when it suits the lesson).
void TCinetiqueMain::showTitrationEnd(const Text& message) {
  setStatusText(1, message);
  if (finDosage == nullptr) {
    finDosage = new QMessageBox(QMessageBox::Information, windowTitle(), QString(), QMessageBox::Ok, this);
    finDosage->setObjectName("FinDosage");
    finDosage->setAttribute(Qt::WA_DeleteOnClose);
    finDosage->setWindowModality(Qt::NonModal);
  }
  finDosage->setText(q(message));
  finDosage->show();
}

void TCinetiqueMain::setWaitCursor(bool wait) {
  if (wait)
    QGuiApplication::setOverrideCursor(Qt::WaitCursor);
  else
    QGuiApplication::restoreOverrideCursor();
}

void TCinetiqueMain::setTimePanelVisible(bool visible) {
  showInToolBar(PanelTemps, visible);
  placeBarreTemps();
}

void TCinetiqueMain::setModeImage(TModeAcq mode) {
  // The mode button's image: one per mode.
  static constexpr std::array<QStyle::StandardPixmap, 5> images = {
      QStyle::SP_BrowserReload, QStyle::SP_MediaSeekForward, QStyle::SP_ComputerIcon, QStyle::SP_FileDialogContentsView,
      QStyle::SP_DriveCDIcon};
  ModeAcqBtn->setIcon(style()->standardIcon(images[std::min<std::size_t>(mode, 4)]));
  ModeAcqBtn->setProperty("imageIndex", ImageMode[std::min<std::size_t>(mode, 4)]);
}

void TCinetiqueMain::setChannelPanelVisible(indiceVoie voie, bool visible) {
  groupBoxs[at(voie)]->setVisible(visible);
  majAideVide();
}

ChannelPanelView* TCinetiqueMain::channelPanel(indiceVoie voie) { return groupBoxs[at(voie)]; }
ValueLabelView* TCinetiqueMain::valueLabel(indiceVoie voie) { return groupBoxs[at(voie)]->valueLabel(); }
StabilityIndicatorView* TCinetiqueMain::stabilityIndicator(indiceVoie voie) {
  return groupBoxs[at(voie)]->stability();
}

void TCinetiqueMain::setStabilityIndicatorVisible(indiceVoie voie, bool visible) {
  groupBoxs[at(voie)]->stabilityButton()->setVisible(visible);
}

void TCinetiqueMain::setStabilityHint(indiceVoie voie, const Text& hint) {
  groupBoxs[at(voie)]->stabilityButton()->setToolTip(q(hint));
}

// "Pas de réponse" is said at the tick that finds the cycle stopped at the
// channel still awaited: that one is silent (its own panel says so), the
// others that did not answer in that cycle show old values, and those that
// answered (other ports) stay as they are; the line above the panels says
// the measurements wait for it.
void TCinetiqueMain::setNoReplyText(const Text& text) {
  if (text.empty()) {
    if (!LabelPb->text().isEmpty()) LabelPb->clear();  // a clear repaints even when empty
    return;
  }
  const int muette = engine_->polledChannel();
  LabelPb->setText(muette >= 0 && muette < engine_->NbreVoies()
                       ? tr("%1 : mesures en attente de %2").arg(q(text), q(engine_->device(muette)->NomAppareil))
                       : q(text));
  std::array<bool, 9> repondues{};
  for (int i = 0; i < engine_->NbreVoies() && i < 9; ++i) repondues[static_cast<std::size_t>(i)] = engine_->answeredThisCycle(i);
  marqueSilence(etatsVoies_, engine_->NbreVoies(), muette, repondues);
  majEtatsPanneaux();
  if (pleinEcran_) majMultimetre();
}
void TCinetiqueMain::setProgressText(const Text& text) { PanelDuree->setText(q(text)); }

void TCinetiqueMain::setStatusText(int panel, const Text& text) {
  QLabel* p = StatusPanels[panel == 0 ? 0 : 1];
  p->setText(q(text));
  p->setToolTip(p->text());  // the whole text where the panel is too narrow for it
}

void TCinetiqueMain::setKeyboardGroup(bool visible, const Text& caption) {
  clavierVoulu_ = visible;
  ClavierGB->setTitle(q(caption));
  updatePlotSideVisibility();
}

void TCinetiqueMain::clearKeyboardEntry() {
  ClavierEdit->clear();
  focusKeyboardEntry();
}

void TCinetiqueMain::focusKeyboardEntry() {
  if (ClavierGB->isVisible()) ClavierEdit->setFocus();
}

void TCinetiqueMain::setDurationText(const Text& text) { DureeEdit->setText(q(text)); }
void TCinetiqueMain::setPointCountText(const Text& text) { NombreLabel->setText(q(text)); }

void TCinetiqueMain::setPeriodMs(int ms) {
  const QSignalBlocker quiet(DeltatSE);
  DeltatSE->setValueMs(ms);
}

// The tooltip names what sets the shortest period: the port whose replies
// take longest (the ports are asked side by side), or the channel of a device
// read without a serial line.
void TCinetiqueMain::setPeriodMinimumMs(int ms) {
  const QSignalBlocker quiet(DeltatSE);
  DeltatSE->setMinimumMs(ms);
  const PortDelay lent = engine_->slowestPort();
  DeltatSE->setToolTip(tr("Période la plus courte : %1 s, le temps de réponse du port le plus lent "
                          "(%2 : %3 ms) plus la marge")
                           .arg(DeltatSE->textFromValue(DeltatSE->minimum()))
                           .arg(q(portName(lent)))
                           .arg(lent.delayMs));
}

// The grid's rows 0 (names) and 1 (units) are the two lines of its header;
// point k, on row k + 2, is the table's row k. Its texts are read from the
// store when drawn (gridText).
void TCinetiqueMain::setGridColumnCount(int columns) {
  GridModel->setColumns(columns);
  // As wide as its columns, but leaving the plot and the channel panels their
  // room on a small screen (the grid then scrolls sideways).
  const int n = GridModel->columnCount();
  const QScreen* ecran = screen() != nullptr ? screen() : QGuiApplication::primaryScreen();
  const int place = ecran != nullptr ? ecran->availableGeometry().width() - 200 - 210 - 40 : 10 * 80 + 24;
  PanelGrid->setFixedWidth(std::max(std::min({n * 80 + 16 + 8, 10 * 80 + 24, place}), 80 + 24));
}

void TCinetiqueMain::setGridRowCount(int rows) { GridModel->setGridRows(rows); }

void TCinetiqueMain::setGridTopRow(int row) {
  // The grid scrolls by whole rows: the scroll bar's value is the top row.
  Grid->verticalScrollBar()->setValue(std::max(row - 2, 0));
}

void TCinetiqueMain::setGridCell(int column, int row, const Text&) {
  if (row < 2)
    GridModel->headersChanged();
  else
    showGridLater();
  (void)column;
}

void TCinetiqueMain::clearGridRows(int) { showGridLater(); }

Text TCinetiqueMain::gridText(int column, int row) const {
  if (!engine_) return {};  // the window is being built
  const auto& voies = engine_->channels();
  const int chiffres = engine_->mode().ModeAcq == maClavier ? 5 : 7;
  return pointGridText(store_, std::span<const Tappareil* const>(voies.data(), voies.size()), chiffres, column, row);
}

// The grid shows the store again once the current handler is done: several
// changes in one handler make one repaint.
void TCinetiqueMain::showGridLater() {
  if (grilleEnAttente_) return;
  grilleEnAttente_ = true;
  QMetaObject::invokeMethod(this, [this] { showGrid(); }, Qt::QueuedConnection);
}

// The readings, the stability and the points of a cycle in one repaint: the
// labels and the grid change in this one handler.
void TCinetiqueMain::showCycle() {
  cycleEnCours_ = false;
  if (affichageDiffere_ != nullptr) affichageDiffere_->stop();
  for (ChannelPanel* panel : groupBoxs) panel->showPendingValue();
  showGrid();
}

void TCinetiqueMain::valeurEnAttente() {
  if (!cycleEnCours_) {  // a reading of its own: shown in this handler's repaint
    for (ChannelPanel* panel : groupBoxs) panel->showPendingValue();
    return;
  }
  if (!affichageDiffere_->isActive()) affichageDiffere_->start(1000);
}

void TCinetiqueMain::showGrid() {
  grilleEnAttente_ = false;
  GridModel->pointsChanged();
}

void TCinetiqueMain::repaintPlot() { Oscillo->redraw(); }

void TCinetiqueMain::drawPoint(indiceVecteur k) {
  Oscillo->drawIncrement([this, k] {
    for (int i = 0; i < engine_->NbreVoies(); ++i) graphe_.TracePoint(i, k);
  });
}

void TCinetiqueMain::clearMarkers() { graphe_.ListeRepere.clear(); }
void TCinetiqueMain::setJoinPoints(bool join) { graphe_.avecLigne = join; }

void TCinetiqueMain::moveAbscissaCursor(double x) {
  Oscillo->drawIncrement([this, x] {
    graphe_.TraceCurseurs();
    graphe_.scaleX.PosCurseur = graphe_.scaleX.PosWindow(x);
    graphe_.TraceCurseurs();
  });
}

// $0401: several posts before the window gets to it make one redraw.
void TCinetiqueMain::postCursorRedraw() {
  if (curseursEnAttente_) return;
  curseursEnAttente_ = true;
  QMetaObject::invokeMethod(this, [this] {
    curseursEnAttente_ = false;
    MajCurseurs();
  }, Qt::QueuedConnection);
}

void TCinetiqueMain::beep(std::uint32_t /*code*/) { QtShell::beep(); }
void TCinetiqueMain::showMessage(const Text& text) { services_.shell.showMessage(text); }
bool TCinetiqueMain::confirm(const Text& question) { return services_.shell.Confirmation(question); }
bool TCinetiqueMain::confirmDefaultNo(const Text& question) { return services_.shell.ConfirmationNon(question); }

void TCinetiqueMain::etatChanged(TEtatAcquisition /*etat*/) {
  // A new state ends the cycle under way (InitAttente starts the channels
  // again): what it left pending shows now.
  if (cycleEnCours_) showCycle();
  FilePopupMenuPopup();
  majAideVide();
  if (pleinEcran_) majMultimetre();
}

}  // namespace acq
