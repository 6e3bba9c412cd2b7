// The acquisition engine's window when there is none: acquilab-cli run shows
// progress, messages and silent instruments on the error stream, keeps
// out-of-range values (nobody is there to answer) and reports them; the end
// of a titration goes on the output.
#pragma once

#include "acquisition/WindowlessView.h"

#include <functional>
#include <ostream>

namespace acq::cli {

class HeadlessView : public WindowlessView {
 public:
  // Progress and messages on `err`; the end of a titration on `out`.
  HeadlessView(std::ostream& err, std::ostream& out) : err_(err), out_(out) {}

  // What the run hears as it happens (no timer looks for it): each point
  // shown, and the end of the acquisition.
  std::function<void()> onPoint;
  std::function<void()> onEnded;

 protected:
  void stateChanged(TEtatAcquisition etat) override;
  void noReplyChanged(const Text& text) override;
  void pointShown(indiceVecteur k) override;
  void messageShown(const Text& text) override { err_ << text << '\n'; }
  bool answer(const Text& question) override;
  void titrationEndShown(const Text& message) override { out_ << message << std::endl; }

 private:
  std::ostream& err_;
  std::ostream& out_;
  Text noReplyShown_;  // the last "Pas de réponse" text written
};

}  // namespace acq::cli
