// Typing into a line edit as a user does: the old text selected and erased,
// the new one typed key by key.
#pragma once

#include <QLineEdit>
#include <QTest>

namespace acq::testing {

// Replaces the text of `field` by `text`, typed key by key (no Enter: in a
// dialog it would press OK).
inline void typeInto(QLineEdit* field, const QString& text) {
  field->setFocus();
  field->selectAll();
  QTest::keyClick(field, Qt::Key_Backspace);
  QTest::keyClicks(field, text);
}

// The same, then Enter.
inline void typeAndEnter(QLineEdit* field, const QString& text) {
  typeInto(field, text);
  QTest::keyClick(field, Qt::Key_Return);
}

}  // namespace acq::testing
