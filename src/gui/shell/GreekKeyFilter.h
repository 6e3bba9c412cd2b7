// The program-wide Ctrl+letter hook: in any text field, Ctrl+letter types a
// Greek letter (with Shift: the capital), except Ctrl+C, Ctrl+V and Ctrl+X on
// a selection, which copy, paste and cut as usual.
#pragma once

#include <QObject>

namespace acq {

class GreekKeyFilter : public QObject {
  Q_OBJECT

 public:
  using QObject::QObject;

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override;
};

}  // namespace acq
