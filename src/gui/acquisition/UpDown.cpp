// The zoom arrows: two small buttons side by side or stacked.
#include "acquisition/UpDown.h"

#include <QBoxLayout>

namespace acq {

UpDown::UpDown(Qt::Orientation orientation, int minimum, int maximum, QWidget* parent)
    : QWidget(parent), up_(this), down_(this), minimum_(minimum), maximum_(maximum) {
  const bool horizontal = orientation == Qt::Horizontal;
  // The cast gives both branches of the conditional the common type QBoxLayout*, and passing
  // `this` installs the layout on this widget.
  auto* layout = horizontal ? static_cast<QBoxLayout*>(new QHBoxLayout(this)) : new QVBoxLayout(this);
  layout->setContentsMargins(0, 0, 0, 0);
  layout->setSpacing(0);
  up_.setArrowType(horizontal ? Qt::RightArrow : Qt::UpArrow);
  down_.setArrowType(horizontal ? Qt::LeftArrow : Qt::DownArrow);
  for (QToolButton* b : {&up_, &down_}) {
    b->setFixedSize(18, 18);
    b->setFocusPolicy(Qt::NoFocus);
    // While a button is held it repeats its click, so each repeat is one more step until the end
    // of the range.
    b->setAutoRepeat(true);
  }
  // Horizontally the left arrow (down) comes first so that it sits on the left; vertically the up
  // arrow sits on top.
  if (horizontal) {
    layout->addWidget(&down_);
    layout->addWidget(&up_);
  } else {
    layout->addWidget(&up_);
    layout->addWidget(&down_);
  }
  connect(&up_, &QToolButton::clicked, this, [this] { step(true); });
  connect(&down_, &QToolButton::clicked, this, [this] { step(false); });
  adjustSize();
}

// `changing` is emitted before position_ moves, so receivers still read the old position(); with
// minimum -10 at position -10, a down step computes -11, fails the bound and emits nothing.
void UpDown::step(bool up) {
  const int next = position_ + (up ? 1 : -1);
  if (next < minimum_ || next > maximum_) return;
  emit changing(up);
  position_ = next;
}

}  // namespace acq
