// The acquisition engine's view when there is no window: the command line,
// the benchmarks and the engine tests all start from it. It keeps what a
// window would show of the channels (value labels, panel captions, stability
// indicators), the state, the messages and the last grid row, answers every
// question Yes, and ignores the rest; subclasses add what they report.
#pragma once

#include "acquisition/AcquisitionView.h"
#include "instruments/DeviceViews.h"

#include <array>
#include <vector>

namespace acq {

class WindowlessView;

// A channel's value label; its text as the window would show it.
struct WindowlessLabel : ValueLabelView {
  void setText(const Text& t) override;
  Text text;
  WindowlessView* owner = nullptr;
};

// A channel's panel; its caption is the instrument's name.
struct WindowlessPanel : ChannelPanelView {
  void setCaption(const Text& c) override { caption = c; }
  Text caption;
};

// A channel's stability indicator, down while the reading is stable.
struct WindowlessIndicator : StabilityIndicatorView {
  void setDown(bool d) override { down = d; }
  bool down = false;
};

class WindowlessView : public AcquisitionView {
 public:
  WindowlessView();
  WindowlessView(const WindowlessView&) = delete;  // the labels point back at their view
  WindowlessView& operator=(const WindowlessView&) = delete;

  // What the engine showed.
  TEtatAcquisition etat() const { return etat_; }
  bool ended() const { return etat_ == eaTerminee; }
  const std::vector<Text>& shownMessages() const { return messages_; }
  const Text& label(indiceVoie voie) const { return labels[index(voie)].text; }
  // The grid cells of the last row written: the abscissa, then the channels.
  const std::vector<Text>& lastRow() const { return row_; }
  const Text& noReplyText() const { return noReply_; }
  // The titration's last analysis and the end messages told, in order.
  const TitrationAnalysis& titrationAnalysis() const { return analysis_; }
  const std::vector<Text>& titrationEnds() const { return titrationEnds_; }

  std::array<WindowlessLabel, 9> labels;
  std::array<WindowlessPanel, 9> panels;
  std::array<WindowlessIndicator, 9> indicators;

  // ---- AcquisitionView ----
  ChannelPanelView* channelPanel(indiceVoie voie) override { return &panels[index(voie)]; }
  ValueLabelView* valueLabel(indiceVoie voie) override { return &labels[index(voie)]; }
  StabilityIndicatorView* stabilityIndicator(indiceVoie voie) override { return &indicators[index(voie)]; }
  void setNoReplyText(const Text& text) override;
  void setGridCell(int column, int row, const Text& text) override;
  void drawPoint(indiceVecteur k) override { pointShown(k); }
  void showMessage(const Text& text) override;
  // Nobody is there to answer: Yes (an out-of-range value is kept).
  bool confirm(const Text& question) override { return answer(question); }
  void etatChanged(TEtatAcquisition etat) override;
  void showTitrationAnalysis(const TitrationAnalysis& analysis) override { analysis_ = analysis; }
  void showTitrationEnd(const Text& message) override;

  void setCommandEnabled(MainCommand, bool) override {}
  void setCommandVisible(MainCommand, bool) override {}
  void setTimePanelVisible(bool) override {}
  void setModeImage(TModeAcq) override {}
  void setChannelPanelVisible(indiceVoie, bool) override {}
  void setStabilityIndicatorVisible(indiceVoie, bool) override {}
  void setStabilityHint(indiceVoie, const Text&) override {}
  void setProgressText(const Text&) override {}
  void setStatusText(int, const Text&) override {}
  void setKeyboardGroup(bool, const Text&) override {}
  void clearKeyboardEntry() override {}
  void focusKeyboardEntry() override {}
  void setDurationText(const Text&) override {}
  void setPointCountText(const Text&) override {}
  void setPeriodMs(int) override {}
  void setPeriodMinimumMs(int) override {}
  void setGridColumnCount(int) override {}
  void setGridRowCount(int) override {}
  void setGridTopRow(int) override {}
  void clearGridRows(int) override {}
  void repaintPlot() override {}
  void clearMarkers() override {}
  void setJoinPoints(bool) override {}
  void moveAbscissaCursor(double) override {}
  void postCursorRedraw() override {}
  void beep(std::uint32_t) override {}
  void sendDataToCurvalis() override {}

 protected:
  // What subclasses report; each is called after the view has kept the change.
  virtual void labelChanged(indiceVoie) {}
  virtual void noReplyChanged(const Text&) {}
  virtual void pointShown(indiceVecteur) {}
  virtual void messageShown(const Text&) {}
  virtual bool answer(const Text&) { return true; }
  virtual void stateChanged(TEtatAcquisition) {}
  virtual void titrationEndShown(const Text&) {}

  static std::size_t index(indiceVoie voie);

 private:
  friend struct WindowlessLabel;

  TEtatAcquisition etat_ = eaNone;
  std::vector<Text> messages_;
  std::vector<Text> row_;
  Text noReply_;
  TitrationAnalysis analysis_;
  std::vector<Text> titrationEnds_;
};

}  // namespace acq
