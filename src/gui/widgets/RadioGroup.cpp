// The radio group: exclusive buttons laid out in rows of `columns`.
#include "widgets/RadioGroup.h"

#include <QGridLayout>
#include <QRadioButton>

namespace acq {

RadioGroup::RadioGroup(QWidget* parent, int columns)
    : QGroupBox(parent), grid_(new QGridLayout(this)), columns_(std::max(columns, 1)) {
  buttons_.setExclusive(true);
  connect(&buttons_, &QButtonGroup::idToggled, this, [this](int id, bool on) {
    if (on) emit itemIndexChanged(id);
  });
}

void RadioGroup::clear() {
  for (QAbstractButton* b : buttons_.buttons()) {
    buttons_.removeButton(b);
    delete b;
  }
}

int RadioGroup::addItem(const QString& text) {
  const int index = count();
  auto* b = new QRadioButton(text, this);
  b->setObjectName(QString("item%1").arg(index));
  buttons_.addButton(b, index);
  grid_->addWidget(b, index / columns_, index % columns_);
  return index;
}

void RadioGroup::setItems(const QStringList& texts) {
  clear();
  for (const QString& t : texts) addItem(t);
}

QStringList RadioGroup::items() const {
  QStringList texts;
  for (int i = 0; i < count(); ++i) texts << item(i);
  return texts;
}

int RadioGroup::count() const { return static_cast<int>(buttons_.buttons().size()); }

QString RadioGroup::item(int index) const {
  const QAbstractButton* b = buttons_.button(index);
  return b != nullptr ? b->text() : QString();
}

int RadioGroup::itemIndex() const { return buttons_.checkedId(); }

void RadioGroup::setItemIndex(int index) {
  if (QAbstractButton* b = buttons_.button(index)) {
    b->setChecked(true);
    return;
  }
  if (QAbstractButton* checked = buttons_.checkedButton()) {
    // An exclusive group keeps one button checked: lift the rule to clear it.
    buttons_.setExclusive(false);
    checked->setChecked(false);
    buttons_.setExclusive(true);
    emit itemIndexChanged(-1);
  }
}

void RadioGroup::setColumns(int columns) {
  columns_ = std::max(columns, 1);
  relayout();
}

void RadioGroup::relayout() {
  const auto all = buttons_.buttons();
  for (QAbstractButton* b : all) grid_->removeWidget(b);
  for (QAbstractButton* b : all) {
    const int id = buttons_.id(b);
    grid_->addWidget(b, id / columns_, id % columns_);
  }
}

void RadioGroup::placeItemsAfter(QWidget* before) {
  for (QAbstractButton* b : buttons_.buttons()) {
    QWidget::setTabOrder(before, b);
    before = b;
  }
}

}  // namespace acq
