// The zoom arrows: two small buttons side by side or stacked.
#include "widgets/UpDown.h"

#include <QBoxLayout>

namespace acq {

UpDown::UpDown(QWidget* parent)
    : QWidget(parent), up_(this), down_(this), layout_(new QBoxLayout(QBoxLayout::TopToBottom, this)) {
  layout_->setContentsMargins(0, 0, 0, 0);
  layout_->setSpacing(0);
  for (QToolButton* b : {&up_, &down_}) {
    b->setFixedSize(18, 18);
    b->setFocusPolicy(Qt::NoFocus);
    b->setAutoRepeat(true);
  }
  connect(&up_, &QToolButton::clicked, this, [this] { step(true); });
  connect(&down_, &QToolButton::clicked, this, [this] { step(false); });
  setOrientation(Qt::Vertical);
}

UpDown::UpDown(Qt::Orientation orientation, int minimum, int maximum, QWidget* parent) : UpDown(parent) {
  setOrientation(orientation);
  minimum_ = minimum;
  maximum_ = maximum;
}

void UpDown::setOrientation(Qt::Orientation orientation) {
  orientation_ = orientation;
  const bool horizontal = orientation == Qt::Horizontal;
  up_.setArrowType(horizontal ? Qt::RightArrow : Qt::UpArrow);
  down_.setArrowType(horizontal ? Qt::LeftArrow : Qt::DownArrow);
  layout_->removeWidget(&up_);
  layout_->removeWidget(&down_);
  layout_->setDirection(horizontal ? QBoxLayout::LeftToRight : QBoxLayout::TopToBottom);
  layout_->addWidget(horizontal ? &down_ : &up_);
  layout_->addWidget(horizontal ? &up_ : &down_);
  adjustSize();
}

void UpDown::step(bool up) {
  const int next = position_ + (up ? 1 : -1);
  if (next < minimum_ || next > maximum_) return;
  emit changing(up);
  position_ = next;
}

}  // namespace acq
