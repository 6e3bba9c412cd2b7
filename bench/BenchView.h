// The acquisition window as the end-to-end bench sees it: the windowless view
// with the instant each point is drawn (steady clock), the "Pas de réponse"
// ticks and the questions counted; a hook lets the bench stop its event loop
// when a label, a point or the state changes.
#pragma once

#include "acquisition/WindowlessView.h"

#include <chrono>
#include <functional>
#include <vector>

namespace acq::bench {

class BenchView : public WindowlessView {
 public:
  using Instant = std::chrono::steady_clock::time_point;

  std::function<void()> onChange;  // after a label, a point or the state changed
  std::vector<Instant> pointDrawn;  // entry k: when point k was drawn
  int noReplyTicks = 0;            // ticks that found the last cycle unfinished
  int questions = 0;               // out-of-range questions (answered Yes)
  TEtatAcquisition etat = eaNone;
  std::vector<Text> messages;      // the messages shown and the questions asked

 protected:
  void labelChanged(indiceVoie) override { changed(); }
  void noReplyChanged(const Text& text) override {
    if (!text.empty()) ++noReplyTicks;
  }
  void pointShown(indiceVecteur k) override {
    const Instant now = std::chrono::steady_clock::now();
    if (k < 0) return;
    const auto at = static_cast<std::size_t>(k);
    if (pointDrawn.size() <= at) pointDrawn.resize(at + 1);
    pointDrawn[at] = now;
    changed();
  }
  bool answer(const Text& question) override {
    ++questions;
    messages.push_back(question);
    return true;
  }
  void messageShown(const Text& text) override { messages.push_back(text); }
  void stateChanged(TEtatAcquisition e) override {
    etat = e;
    changed();
  }

 private:
  void changed() {
    if (onChange) onChange();
  }
};

}  // namespace acq::bench
