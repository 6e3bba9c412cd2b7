// What a run without a window keeps of what the engine shows.
#include "acquisition/WindowlessView.h"

#include <algorithm>

namespace acq {

void WindowlessLabel::setText(const Text& t) {
  text = t;
  // The channel number is the label's distance from the start of its owner's labels array; it is
  // valid because every label lives in that array.
  if (owner != nullptr) owner->labelChanged(static_cast<indiceVoie>(this - owner->labels.data()));
}

WindowlessView::WindowlessView() {
  // Each label keeps a pointer back to this view, which is why the view cannot be copied.
  for (WindowlessLabel& l : labels) l.owner = this;
}

// Channel numbers outside 0..8 fall on the nearest end: -1 reaches label 0 and 12 reaches label 8.
std::size_t WindowlessView::index(indiceVoie voie) { return static_cast<std::size_t>(std::clamp(voie, 0, 8)); }

void WindowlessView::setNoReplyText(const Text& text) {
  noReply_ = text;
  noReplyChanged(text);
}

void WindowlessView::setGridCell(int column, int, const Text& text) {
  // The row number is ignored and only columns 0..9 are kept, so cells of an earlier, longer row
  // stay beyond the new row's columns.
  if (column < 0 || column > 9) return;
  if (row_.size() <= static_cast<std::size_t>(column)) row_.resize(static_cast<std::size_t>(column) + 1);
  row_[static_cast<std::size_t>(column)] = text;
}

void WindowlessView::showMessage(const Text& text) {
  messages_.push_back(text);
  messageShown(text);
}

void WindowlessView::showTitrationEnd(const Text& message) {
  titrationEnds_.push_back(message);
  titrationEndShown(message);
}

void WindowlessView::etatChanged(TEtatAcquisition etat) {
  etat_ = etat;
  stateChanged(etat);
}

}  // namespace acq
