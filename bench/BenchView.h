// The acquisition window as the end-to-end bench sees it: no controls, only
// the instant each point is drawn (steady clock), the value labels, the
// "Pas de réponse" ticks, the questions and messages, and the state; hooks
// let the bench stop its event loop when something it waits for happens.
#pragma once

#include "acquisition/AcquisitionView.h"
#include "instruments/DeviceViews.h"

#include <algorithm>
#include <array>
#include <chrono>
#include <functional>
#include <vector>

namespace acq::bench {

class BenchView : public AcquisitionView {
 public:
  using Instant = std::chrono::steady_clock::time_point;

  BenchView() = default;
  BenchView(const BenchView&) = delete;  // the labels point back at their view
  BenchView& operator=(const BenchView&) = delete;

  std::function<void()> onChange;  // after a label, a point or the state changed
  std::vector<Instant> pointDrawn;  // entry k: when point k was drawn
  int noReplyTicks = 0;            // ticks that found the last cycle unfinished
  int questions = 0;               // out-of-range questions (answered Yes)
  std::vector<Text> messages;
  TEtatAcquisition etat = eaNone;

  const Text& label(indiceVoie voie) const { return labels_[index(voie)].text; }

  ChannelPanelView* channelPanel(indiceVoie voie) override { return &panels_[index(voie)]; }
  ValueLabelView* valueLabel(indiceVoie voie) override { return &labels_[index(voie)]; }
  StabilityIndicatorView* stabilityIndicator(indiceVoie voie) override { return &stability_[index(voie)]; }
  void setNoReplyText(const Text& text) override {
    if (!text.empty()) ++noReplyTicks;
  }
  void drawPoint(indiceVecteur k) override {
    const Instant now = std::chrono::steady_clock::now();
    if (pointDrawn.size() <= k) pointDrawn.resize(k + 1u);
    pointDrawn[k] = now;
    changed();
  }
  void showMessage(const Text& text) override { messages.push_back(text); }
  bool confirm(const Text& question) override {
    ++questions;
    messages.push_back(question);
    return true;
  }
  void etatChanged(TEtatAcquisition e) override {
    etat = e;
    changed();
  }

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
  void setPeriod(int) override {}
  void setPeriodMinimum(int) override {}
  void setGridColumnCount(int) override {}
  void setGridRowCount(int) override {}
  void setGridTopRow(int) override {}
  void setGridCell(int, int, const Text&) override {}
  void clearGridRows(int) override {}
  void repaintPlot() override {}
  void clearMarkers() override {}
  void setJoinPoints(bool) override {}
  void moveAbscissaCursor(double) override {}
  void postCursorRedraw() override {}
  void beep(std::uint32_t) override {}
  void sendDataToCurvalis() override {}

 private:
  struct Label : ValueLabelView {
    BenchView* owner = nullptr;
    Text text;
    void setText(const Text& t) override {
      text = t;
      if (owner) owner->changed();
    }
  };
  struct Panel : ChannelPanelView {
    void setCaption(const Text&) override {}
  };
  struct Stability : StabilityIndicatorView {
    void setDown(bool) override {}
  };

  static std::size_t index(indiceVoie v) { return static_cast<std::size_t>(std::clamp(v, 0, 8)); }
  void changed() {
    if (onChange) onChange();
  }

  std::array<Label, 9> labels_ = [this] {
    std::array<Label, 9> l;
    for (Label& x : l) x.owner = this;
    return l;
  }();
  std::array<Panel, 9> panels_;
  std::array<Stability, 9> stability_;
};

}  // namespace acq::bench
