// A captioned group of radio buttons with one selected item index, as the
// program's dialogs use them: the serial ports, the acquisition modes, the
// sounds. Items are added in order; index -1 means nothing is selected.
// Usable in Designer as a promoted QGroupBox (columns and items as properties).
#pragma once

#include <QButtonGroup>
#include <QGroupBox>
#include <QStringList>

class QAbstractButton;
class QGridLayout;

namespace acq {

class RadioGroup : public QGroupBox {
  Q_OBJECT
  Q_PROPERTY(int columns READ columns WRITE setColumns)
  Q_PROPERTY(QStringList items READ items WRITE setItems)
  Q_PROPERTY(int itemIndex READ itemIndex WRITE setItemIndex NOTIFY itemIndexChanged)

 public:
  // `columns` buttons per row.
  explicit RadioGroup(QWidget* parent = nullptr, int columns = 1);

  void clear();
  // Adds an item; returns its index.
  int addItem(const QString& text);
  // Replaces the items; nothing is selected afterwards.
  void setItems(const QStringList& texts);
  QStringList items() const;
  int count() const;
  QString item(int index) const;
  int itemIndex() const;
  // -1 (or any index outside the items) selects nothing.
  void setItemIndex(int index);
  int columns() const { return columns_; }
  void setColumns(int columns);
  // The button of item `index`; null outside the items.
  QAbstractButton* button(int index) const { return buttons_.button(index); }

 signals:
  // The user or the program selected another item.
  void itemIndexChanged(int index);

 private:
  void relayout();
  // Puts `b`, just added, in the Tab chain after `previous`, the group's
  // button before it (after the group itself when null).
  void placeInTabChain(QAbstractButton* b, QAbstractButton* previous);
  // Tab enters the group at its checked button, at the first when none is.
  void keepTabOnChecked();

  QButtonGroup buttons_;
  QGridLayout* grid_;
  int columns_;
};

}  // namespace acq
