// The radio group: exclusive buttons laid out in rows of `columns`.
#include "widgets/RadioGroup.h"

#include <QGridLayout>
#include <QRadioButton>

namespace acq {

RadioGroup::RadioGroup(QWidget* parent, int columns)
    : QGroupBox(parent), grid_(new QGridLayout(this)), columns_(std::max(columns, 1)) {
  buttons_.setExclusive(true);
  connect(&buttons_, &QButtonGroup::idToggled, this, [this](int id, bool on) {
    keepTabOnChecked();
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
  placeInTabChain(b, index > 0 ? buttons_.button(index - 1) : nullptr);
  keepTabOnChecked();
  return index;
}

void RadioGroup::placeInTabChain(QAbstractButton* b, QAbstractButton* previous) {
  // Qt puts a new child last in its window's Tab chain, after the dialog's
  // own buttons: the new button goes after the group's previous one, the
  // first right after the group itself. setTabOrder leaves a widget without
  // focus alone, so the group lends itself a policy for the move.
  if (previous != nullptr) {
    setTabOrder(previous, b);
    return;
  }
  const Qt::FocusPolicy own = focusPolicy();
  setFocusPolicy(Qt::TabFocus);
  setTabOrder(this, b);
  setFocusPolicy(own);
}

void RadioGroup::keepTabOnChecked() {
  // Tab stops at one button of the group, the arrows move between them. Qt
  // keeps Tab on the button that last had the focus, the first one before
  // that: a group the program selected would be entered at its first item.
  QAbstractButton* entry = buttons_.checkedButton();
  if (entry == nullptr) entry = buttons_.button(0);
  for (QAbstractButton* b : buttons_.buttons()) {
    const int policy = b == entry ? b->focusPolicy() | Qt::TabFocus : b->focusPolicy() & ~Qt::TabFocus;
    b->setFocusPolicy(static_cast<Qt::FocusPolicy>(policy));
  }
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

}  // namespace acq
