// A field's character filter drops what the field cannot hold, but never the
// keys that move to another control or close the dialog: without them the
// keyboard would be trapped in the field.
#pragma once

#include <QKeyEvent>

namespace acq {

inline bool leavesTheField(const QKeyEvent& key) {
  return key.key() == Qt::Key_Tab || key.key() == Qt::Key_Backtab || key.key() == Qt::Key_Escape;
}

}  // namespace acq
