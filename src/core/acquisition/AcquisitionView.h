// What the acquisition engine does to the main window: buttons, texts, the
// channel panels, the grid of points, the plot and the user prompts. The main
// window implements it on its controls; tests record the calls. Every method
// runs on the program's one thread and must not call back into the engine,
// except the prompts (showMessage, confirm), which may keep handling events.
#pragma once

#include "acquisition/AcquisitionTypes.h"
#include "instruments/DeviceViews.h"
#include "platform/Text.h"
#include "titration/TitrationAnalysis.h"
#include "units/Vecteur.h"

#include <cstdint>

namespace acq {

class AcquisitionView {
 public:
  virtual ~AcquisitionView() = default;

  // ---- Commands and panels of the window ----
  // Enables or disables a toolbar button or File menu item.
  virtual void setCommandEnabled(MainCommand command, bool enabled) = 0;
  // Shows or hides a toolbar button ("Dosage" only).
  virtual void setCommandVisible(MainCommand command, bool visible) = 0;
  // The time-scan settings (duration, period, number of points): PanelTemps.
  virtual void setTimePanelVisible(bool visible) = 0;
  // The image of the mode button: ImageMode of `mode`.
  virtual void setModeImage(TModeAcq mode) = 0;

  // ---- Channel panels (channel 0..8) ----
  // Shows or hides the panel; a shown panel has the channel's colour
  // (CouleurVoie) on its caption and its value label.
  virtual void setChannelPanelVisible(indiceVoie voie, bool visible) = 0;
  // The panel's controls, handed to the channel's device as GroupBoxApp,
  // LabelApp and StableApp. Owned by the window; valid for its whole life.
  virtual ChannelPanelView* channelPanel(indiceVoie voie) = 0;
  virtual ValueLabelView* valueLabel(indiceVoie voie) = 0;
  virtual StabilityIndicatorView* stabilityIndicator(indiceVoie voie) = 0;
  // Shows the stability button of the panel.
  virtual void setStabilityIndicatorVisible(indiceVoie voie, bool visible) = 0;
  // The hint of the stability button (TexteStabilite).
  virtual void setStabilityHint(indiceVoie voie, const Text& hint) = 0;

  // ---- Texts ----
  // The red text of LabelPb: "Pas de réponse" or empty.
  virtual void setNoReplyText(const Text& text) = 0;
  // The one-line progress text of PanelDuree (elapsed time, count, value).
  virtual void setProgressText(const Text& text) = 0;
  // Text of status-bar panel 0 or 1.
  virtual void setStatusText(int panel, const Text& text) = 0;

  // ---- Keyboard entry ----
  // Shows (keyboard mode) or hides the keyboard group ClavierGB and sets its
  // caption; the window keeps it hidden while the plot is hidden.
  virtual void setKeyboardGroup(bool visible, const Text& caption) = 0;
  // Empties ClavierEdit and gives it the focus.
  virtual void clearKeyboardEntry() = 0;
  // Gives ClavierEdit the focus, keeping its text (an entry refused).
  virtual void focusKeyboardEntry() = 0;

  // ---- Time base controls ----
  // DureeEdit's text: the duration as a time.
  virtual void setDurationText(const Text& text) = 0;
  // NombreLabel's text: "N=" and the number of points.
  virtual void setPointCountText(const Text& text) = 0;
  // DeltatSE's value, in ms (whole seconds, or tenths below 1 s). Setting it
  // must not report a change back to the engine: only the user's changes
  // call DeltatSEChange.
  virtual void setPeriodMs(int ms) = 0;
  // DeltatSE's lowest value, in ms (its highest is 60 s).
  virtual void setPeriodMinimumMs(int ms) = 0;

  // ---- Grid of points: column 0 the abscissa, column i + 1 channel i;
  // rows 0 and 1 the names and units, point k on row k + 2 ----
  virtual void setGridColumnCount(int columns) = 0;
  virtual void setGridRowCount(int rows) = 0;
  // Scrolls so that `row` is the first row shown below the fixed rows.
  virtual void setGridTopRow(int row) = 0;
  virtual void setGridCell(int column, int row, const Text& text) = 0;
  // Empties every cell of the rows from `firstRow` on.
  virtual void clearGridRows(int firstRow) = 0;

  // ---- Plot (the store is the engine's SampleStore) ----
  // Repaints the whole plot.
  virtual void repaintPlot() = 0;
  // Draws point k of every channel on the plot as it stands.
  virtual void drawPoint(indiceVecteur k) = 0;
  // Removes every marker of the plot.
  virtual void clearMarkers() = 0;
  // Whether the points of a curve are joined by lines.
  virtual void setJoinPoints(bool join) = 0;
  // Erases the live cursors, moves the abscissa cursor to `x` (abscissa
  // unit) and draws the cursors again.
  virtual void moveAbscissaCursor(double x) = 0;
  // Posts the cursor-redraw message ($0401): the live cursors are redrawn
  // after the current handler, from the devices' current values.
  virtual void postCursorRedraw() = 0;

  // ---- Titration ----
  // The derivative of channel 0 and the equivalences found so far: after each
  // point of a titration, and empty when a titration is prepared.
  virtual void showTitrationAnalysis(const TitrationAnalysis& analysis) { (void)analysis; }
  // The end of a titration ("Fin du dosage : équivalence vers V = 10,02 mL
  // (pH 7,0)"), told without holding the program: no modal box.
  virtual void showTitrationEnd(const Text& message) { (void)message; }

  // ---- Sounds and prompts ----
  // Plays the system sound `code` (an entry of CodesBip).
  virtual void beep(std::uint32_t code) = 0;
  // The busy cursor over the window (the burette being set up), or the normal one.
  virtual void setWaitCursor(bool wait) { (void)wait; }
  // A modal information box.
  virtual void showMessage(const Text& text) = 0;
  // A modal Yes/No question; true for Yes.
  virtual bool confirm(const Text& question) = 0;
  // The same question with No as the answer that Enter gives, for a choice
  // that is hard to take back.
  virtual bool confirmDefaultNo(const Text& question) { return confirm(question); }

  // ---- Polling cycles ----
  // A polling cycle ended (or a master device's message was handled, or the
  // next tick came before the cycle ended): the window shows what the cycle
  // changed (value labels, stability, progress text, grid) in one repaint.
  // Until then it may keep those changes pending.
  virtual void showCycle() {}
  // A polling cycle starts: the readings coming until showCycle belong to it.
  virtual void cycleStarted() {}

  // ---- Link and state ----
  // Sends the data to the analysis program by the clipboard and DDE, without
  // a new page (the end of a run asked for by "GETDATA").
  virtual void sendDataToCurvalis() = 0;
  // The acquisition state has been set by SetEtat (eaTerminee: a run ended).
  virtual void etatChanged(TEtatAcquisition etat) = 0;
};

}  // namespace acq
