// The program-wide Ctrl+letter hook: in a text field where a name, a symbol,
// a unit or free text is written, Ctrl+letter types a Greek letter (with
// Shift: the capital), except Ctrl+C, Ctrl+V and Ctrl+X on a selection, which
// copy, paste and cut as usual. Number and time fields, and those of the bytes
// sent to an instrument, keep every Ctrl+letter (select all, copy, paste,
// cut, undo).
#pragma once

#include <QObject>

class QWidget;

namespace acq {

// Marks `champ` as a field where a number, a time or bytes for an instrument
// are typed: Ctrl+letter types no Greek letter there.
void marqueChampSansGrec(QWidget* champ);

class GreekKeyFilter : public QObject {
  Q_OBJECT

 public:
  using QObject::QObject;

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override;
};

}  // namespace acq
