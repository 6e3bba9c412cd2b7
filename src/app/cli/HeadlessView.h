// The acquisition engine's window when there is none: acquilab-cli run shows
// progress, messages and silent instruments on the error stream, keeps
// out-of-range values (nobody is there to answer) and reports them.
#pragma once

#include "acquisition/WindowlessView.h"

#include <ostream>

namespace acq::cli {

class HeadlessView : public WindowlessView {
 public:
  explicit HeadlessView(std::ostream& err) : err_(err) {}

 protected:
  void noReplyChanged(const Text& text) override;
  void pointShown(indiceVecteur k) override;
  void messageShown(const Text& text) override { err_ << text << '\n'; }
  bool answer(const Text& question) override;

 private:
  std::ostream& err_;
  Text noReplyShown_;  // the last "Pas de réponse" text written
};

}  // namespace acq::cli
