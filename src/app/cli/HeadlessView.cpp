// Progress and prompts of a run without a window.
#include "HeadlessView.h"

#include <algorithm>

namespace acq::cli {

namespace {
std::size_t channel(indiceVoie v) { return static_cast<std::size_t>(std::clamp(v, 0, 8)); }
}  // namespace

HeadlessView::HeadlessView(std::ostream& err) : err_(err) {}

const Text& HeadlessView::label(indiceVoie voie) const { return labels_[channel(voie)].text; }

ChannelPanelView* HeadlessView::channelPanel(indiceVoie voie) { return &panels_[channel(voie)]; }

ValueLabelView* HeadlessView::valueLabel(indiceVoie voie) { return &labels_[channel(voie)]; }

StabilityIndicatorView* HeadlessView::stabilityIndicator(indiceVoie voie) {
  return &stability_[channel(voie)];
}

void HeadlessView::setNoReplyText(const Text& text) {
  if (text == noReply_) return;
  noReply_ = text;
  if (!text.empty()) err_ << text << '\n';
}

void HeadlessView::setGridCell(int column, int, const Text& text) {
  if (column < 0 || column > 9) return;
  if (row_.size() <= static_cast<std::size_t>(column)) row_.resize(static_cast<std::size_t>(column) + 1);
  row_[static_cast<std::size_t>(column)] = text;
}

void HeadlessView::drawPoint(indiceVecteur k) {
  err_ << "point " << (k + 1);
  if (!row_.empty()) err_ << "  x=" << row_[0];
  for (std::size_t i = 0; i < labels_.size(); ++i)
    if (!labels_[i].text.empty()) err_ << "  " << labels_[i].text;
  err_ << '\n';
}

void HeadlessView::showMessage(const Text& text) {
  messages_.push_back(text);
  err_ << text << '\n';
}

bool HeadlessView::confirm(const Text& question) {
  // No one can answer: an out-of-range value is kept, and said so.
  Text oneLine = question;
  std::replace(oneLine.begin(), oneLine.end(), '\r', ' ');
  std::replace(oneLine.begin(), oneLine.end(), '\n', ' ');
  err_ << oneLine << " -> oui (valeur gardée)\n";
  return true;
}

}  // namespace acq::cli
