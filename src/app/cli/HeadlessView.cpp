// Progress and prompts of a run without a window.
#include "HeadlessView.h"

#include <algorithm>

namespace acq::cli {

void HeadlessView::noReplyChanged(const Text& text) {
  if (text == noReplyShown_) return;
  noReplyShown_ = text;
  if (!text.empty()) err_ << text << '\n';
}

void HeadlessView::pointShown(indiceVecteur k) {
  err_ << "point " << (k + 1);
  if (!lastRow().empty()) err_ << "  x=" << lastRow()[0];
  for (const WindowlessLabel& l : labels)
    if (!l.text.empty()) err_ << "  " << l.text;
  err_ << '\n';
}

bool HeadlessView::answer(const Text& question) {
  // No one can answer: an out-of-range value is kept, and said so.
  Text oneLine = question;
  std::replace(oneLine.begin(), oneLine.end(), '\r', ' ');
  std::replace(oneLine.begin(), oneLine.end(), '\n', ' ');
  err_ << oneLine << " -> oui (valeur gardée)\n";
  return true;
}

}  // namespace acq::cli
