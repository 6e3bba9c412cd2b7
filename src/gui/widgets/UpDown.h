// A pair of arrow buttons with a position kept within a range: the zoom
// buttons of the plot (XUpDown horizontal -10..10, YUpDown vertical -20..20)
// and the duration's arrows. Each step that stays within the range is
// reported before it is taken. Usable in Designer as a promoted QWidget.
#pragma once

#include <QToolButton>
#include <QWidget>

class QBoxLayout;

namespace acq {

class UpDown : public QWidget {
  Q_OBJECT
  Q_PROPERTY(Qt::Orientation orientation READ orientation WRITE setOrientation)
  Q_PROPERTY(int minimum READ minimum WRITE setMinimum)
  Q_PROPERTY(int maximum READ maximum WRITE setMaximum)

 public:
  // Vertical, range 0..0 until set (Designer's form).
  explicit UpDown(QWidget* parent = nullptr);
  UpDown(Qt::Orientation orientation, int minimum, int maximum, QWidget* parent = nullptr);

  int position() const { return position_; }
  // A step up (right or top arrow) or down; nothing at the end of the range.
  void step(bool up);
  QToolButton* upButton() { return &up_; }
  QToolButton* downButton() { return &down_; }

  Qt::Orientation orientation() const { return orientation_; }
  // Horizontal: down (left arrow) then up (right arrow); vertical: up above down.
  void setOrientation(Qt::Orientation orientation);
  int minimum() const { return minimum_; }
  int maximum() const { return maximum_; }
  // The position is not moved by a change of range.
  void setMinimum(int minimum) { minimum_ = minimum; }
  void setMaximum(int maximum) { maximum_ = maximum; }

 signals:
  // The position is about to move by one, up (true) or down.
  void changing(bool up);

 private:
  QToolButton up_;
  QToolButton down_;
  QBoxLayout* layout_;
  Qt::Orientation orientation_ = Qt::Vertical;
  int minimum_ = 0;
  int maximum_ = 0;
  int position_ = 0;
};

}  // namespace acq
