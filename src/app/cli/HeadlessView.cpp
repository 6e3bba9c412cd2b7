// Progress and prompts of a run without a window.
#include "HeadlessView.h"

#include <algorithm>
#include <string>

namespace acq::cli {

void HeadlessView::noReplyChanged(const Text& text) {
  if (text == noReplyShown_) return;
  noReplyShown_ = text;
  if (!text.empty()) err_ << text << '\n';
}

// The point's line goes out in one write (the error stream writes each piece
// at once).
void HeadlessView::pointShown(indiceVecteur k) {
  Text ligne = "point " + std::to_string(k + 1);
  if (!lastRow().empty()) ligne += "  x=" + lastRow()[0];
  for (const WindowlessLabel& l : labels)
    if (!l.text.empty()) ligne += "  " + l.text;
  ligne += '\n';
  err_ << ligne;
  if (onPoint) onPoint();
}

void HeadlessView::stateChanged(TEtatAcquisition etat) {
  if (etat == eaTerminee && onEnded) onEnded();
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
