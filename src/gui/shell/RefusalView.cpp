// The refusal of a typed value: the message, the control's tab and the focus.
#include "shell/RefusalView.h"

#include "platform/ShellServices.h"

#include <QLineEdit>
#include <QStackedWidget>
#include <QTabWidget>

namespace acq {

void montreRefus(QWidget& dialog, ShellServices& shell, const FieldRefusal& refus) {
  shell.showMessage(refus.message());
  auto* champ = dialog.findChild<QWidget*>(QString::fromStdString(refus.control));
  if (champ == nullptr) return;
  // Each tab page that holds the control becomes the current one (a page sits
  // in the tab widget's own stack).
  for (QWidget* w = champ; w != nullptr && w != &dialog; w = w->parentWidget())
    if (auto* pile = qobject_cast<QStackedWidget*>(w->parentWidget()))
      if (auto* onglets = qobject_cast<QTabWidget*>(pile->parentWidget())) onglets->setCurrentWidget(w);
  champ->setFocus();
  if (auto* edit = qobject_cast<QLineEdit*>(champ)) edit->selectAll();
}

}  // namespace acq
