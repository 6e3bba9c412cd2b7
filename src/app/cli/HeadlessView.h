// The acquisition engine's window when there is none: acquilab-cli run shows
// progress, messages and silent instruments on the error stream, keeps
// out-of-range values (nobody is there to answer) and reports them.
#pragma once

#include "acquisition/AcquisitionView.h"

#include <array>
#include <ostream>
#include <vector>

namespace acq::cli {

class HeadlessView : public AcquisitionView {
 public:
  explicit HeadlessView(std::ostream& err);

  TEtatAcquisition etat() const { return etat_; }
  bool ended() const { return etat_ == eaTerminee; }
  const std::vector<Text>& messages() const { return messages_; }
  // The value label of each channel as the window would show it.
  const Text& label(indiceVoie voie) const;

  void setCommandEnabled(MainCommand, bool) override {}
  void setCommandVisible(MainCommand, bool) override {}
  void setTimePanelVisible(bool) override {}
  void setModeImage(TModeAcq) override {}
  void setChannelPanelVisible(indiceVoie, bool) override {}
  ChannelPanelView* channelPanel(indiceVoie voie) override;
  ValueLabelView* valueLabel(indiceVoie voie) override;
  StabilityIndicatorView* stabilityIndicator(indiceVoie voie) override;
  void setStabilityIndicatorVisible(indiceVoie, bool) override {}
  void setStabilityHint(indiceVoie, const Text&) override {}
  void setNoReplyText(const Text& text) override;
  void setProgressText(const Text&) override {}
  void setStatusText(int, const Text&) override {}
  void setKeyboardGroup(bool, const Text&) override {}
  void clearKeyboardEntry() override {}
  void focusKeyboardEntry() override {}
  void setDurationText(const Text&) override {}
  void setPointCountText(const Text&) override {}
  void setPeriod(int) override {}
  void setPeriodMinimum(int) override {}
  void setGridColumnCount(int) override {}
  void setGridRowCount(int) override {}
  void setGridTopRow(int) override {}
  void setGridCell(int column, int row, const Text& text) override;
  void clearGridRows(int) override {}
  void repaintPlot() override {}
  void drawPoint(indiceVecteur k) override;
  void clearMarkers() override {}
  void setJoinPoints(bool) override {}
  void moveAbscissaCursor(double) override {}
  void postCursorRedraw() override {}
  void beep(std::uint32_t) override {}
  void showMessage(const Text& text) override;
  bool confirm(const Text& question) override;
  void sendDataToCurvalis() override {}
  void etatChanged(TEtatAcquisition etat) override { etat_ = etat; }

 private:
  struct Label : ValueLabelView {
    Text text;
    void setText(const Text& t) override { text = t; }
  };
  struct Panel : ChannelPanelView {
    void setCaption(const Text&) override {}
  };
  struct Stability : StabilityIndicatorView {
    void setDown(bool) override {}
  };

  std::ostream& err_;
  TEtatAcquisition etat_ = eaNone;
  std::array<Label, 9> labels_;
  std::array<Panel, 9> panels_;
  std::array<Stability, 9> stability_;
  std::vector<Text> row_;  // grid row of the last point: abscissa, channels
  Text noReply_;
  std::vector<Text> messages_;
};

}  // namespace acq::cli
