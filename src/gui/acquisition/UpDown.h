// A pair of arrow buttons with a position kept within a range: the zoom
// buttons of the plot (XUpDown horizontal -10..10, YUpDown vertical -20..20).
// Each step that stays within the range is reported before it is taken.
#pragma once

#include <QToolButton>
#include <QWidget>

namespace acq {

class UpDown : public QWidget {
  Q_OBJECT

 public:
  UpDown(Qt::Orientation orientation, int minimum, int maximum, QWidget* parent = nullptr);

  int position() const { return position_; }
  // A step up (right or top arrow) or down; nothing at the end of the range.
  void step(bool up);
  QToolButton* upButton() { return &up_; }
  QToolButton* downButton() { return &down_; }

 signals:
  // The position is about to move by one, up (true) or down.
  void changing(bool up);

 private:
  QToolButton up_;
  QToolButton down_;
  int minimum_;
  int maximum_;
  int position_ = 0;
};

}  // namespace acq
