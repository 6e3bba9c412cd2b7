// A main window for engine tests: the windowless view (value labels, panel
// captions, stability indicators) recording all else the engine shows
// (buttons, texts, grid cells, plot calls, sounds, prompts); it answers the
// Yes/No questions from a script, optionally taking virtual time to answer.
#pragma once

#include "VirtualTime.h"
#include "acquisition/WindowlessView.h"

#include <array>
#include <deque>
#include <map>
#include <utility>
#include <vector>

namespace acq::testing {

class RecordingView : public WindowlessView {
 public:
  // With a loop, each question takes `thinkMs` of virtual time (events go on).
  explicit RecordingView(VirtualLoop* loop = nullptr) : loop_(loop) {}

  void setCommandEnabled(MainCommand c, bool e) override { enabled[c] = e; }
  void setCommandVisible(MainCommand c, bool v) override { visible[c] = v; }
  void setTimePanelVisible(bool v) override { timePanelVisible = v; }
  void setModeImage(TModeAcq mode) override { modeImage = ImageMode[mode]; }

  void setChannelPanelVisible(indiceVoie v, bool on) override { panelVisible[idx(v)] = on; }
  void setStabilityIndicatorVisible(indiceVoie v, bool on) override { indicatorVisible[idx(v)] = on; }
  void setStabilityHint(indiceVoie v, const Text& h) override { hints[idx(v)] = h; }

  void setNoReplyText(const Text& t) override {
    noReply = t;
    if (!t.empty()) ++noReplySaid;
  }
  void setProgressText(const Text& t) override { progress = t; }
  void setStatusText(int panel, const Text& t) override { status[panel == 0 ? 0 : 1] = t; }

  void setKeyboardGroup(bool on, const Text& caption) override {
    keyboardVisible = on;
    keyboardCaption = caption;
  }
  void clearKeyboardEntry() override { ++keyboardClears; }
  void focusKeyboardEntry() override { ++keyboardFocus; }

  void setDurationText(const Text& t) override { duration = t; }
  void setPointCountText(const Text& t) override { pointCount = t; }
  void setPeriodMs(int ms) override { periodMs = ms; }
  void setPeriodMinimumMs(int ms) override { periodMinimumMs = ms; }

  void setGridColumnCount(int c) override { gridColumns = c; }
  void setGridRowCount(int r) override { gridRows = r; }
  void setGridTopRow(int r) override { gridTopRow = r; }
  void setGridCell(int c, int r, const Text& t) override {
    if (t.empty())
      cells.erase({c, r});
    else
      cells[{c, r}] = t;
  }
  void clearGridRows(int first) override {
    std::erase_if(cells, [first](const auto& cell) { return cell.first.second >= first; });
  }
  Text cell(int c, int r) const {
    const auto it = cells.find({c, r});
    return it == cells.end() ? Text() : it->second;
  }

  void repaintPlot() override { ++repaints; }
  void drawPoint(indiceVecteur k) override { drawn.push_back(k); }
  void clearMarkers() override { ++markerClears; }
  void setJoinPoints(bool j) override { joinPoints = j; }
  void moveAbscissaCursor(double x) override { cursorMoves.push_back(x); }
  void postCursorRedraw() override { ++cursorPosts; }

  void beep(std::uint32_t code) override { beeps.push_back(code); }
  void showMessage(const Text& t) override { messages.push_back(t); }
  bool confirm(const Text& q) override {
    questions.push_back(q);
    if (loop_ && thinkMs > 0) loop_->waitFor(thinkMs, {});
    if (answers.empty()) return defaultAnswer;
    const bool a = answers.front();
    answers.pop_front();
    return a;
  }

  void sendDataToCurvalis() override { ++sentToCurvalis; }
  void etatChanged(TEtatAcquisition e) override { states.push_back(e); }

  bool isEnabled(MainCommand c) const {
    const auto it = enabled.find(c);
    return it != enabled.end() && it->second;
  }

  std::map<MainCommand, bool> enabled;
  std::map<MainCommand, bool> visible;
  bool timePanelVisible = false;
  int modeImage = -1;
  std::array<bool, 9> panelVisible{};
  std::array<bool, 9> indicatorVisible{};
  std::array<Text, 9> hints;
  Text noReply, progress;
  int noReplySaid = 0;  // ticks that said a cycle had no reply
  std::array<Text, 2> status;
  bool keyboardVisible = false;
  Text keyboardCaption;
  int keyboardClears = 0;
  int keyboardFocus = 0;
  Text duration, pointCount;
  int periodMs = 0, periodMinimumMs = 0;
  int gridColumns = 0, gridRows = 16, gridTopRow = 2;
  std::map<std::pair<int, int>, Text> cells;
  int repaints = 0, markerClears = 0, cursorPosts = 0, sentToCurvalis = 0;
  bool joinPoints = false;
  std::vector<indiceVecteur> drawn;
  std::vector<double> cursorMoves;
  std::vector<std::uint32_t> beeps;
  std::vector<Text> messages;
  std::vector<Text> questions;
  std::deque<bool> answers;  // answers to the next questions, in order
  bool defaultAnswer = true;
  int thinkMs = 0;
  std::vector<TEtatAcquisition> states;

 private:
  static std::size_t idx(indiceVoie v) { return static_cast<std::size_t>(v) % 9; }
  VirtualLoop* loop_;
};

}  // namespace acq::testing
