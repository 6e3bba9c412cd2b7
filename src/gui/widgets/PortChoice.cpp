// The port choice: which ports are listed, which is selected, and the port
// number of an item.
#include "widgets/PortChoice.h"

#include "platform/PortPool.h"
#include "platform/SerialPort.h"
#include "widgets/RadioGroup.h"

#include <QCoreApplication>

namespace acq {

void PortChoice::fill(RadioGroup& group, int comDefault) {
  group.clear();
  numeros_.clear();
  for (int n = 1; n <= PortPool::kPortCount; ++n) {
    if (!ports_.portExists(n)) continue;
    const int item = group.addItem(QString("COM%1").arg(n));
    numeros_.push_back(n);
    if (n == comDefault) group.setItemIndex(item);
  }
  if (group.itemIndex() < 0) group.setItemIndex(0);
  group.setTitle(group.count() > 0 ? QCoreApplication::translate("acq::PortChoice", "Voie série")
                                   : QCoreApplication::translate("acq::PortChoice", "Attention : aucune voie série trouvée"));
}

int PortChoice::numero(int item) const {
  return item >= 0 && item < static_cast<int>(numeros_.size()) ? numeros_[static_cast<std::size_t>(item)] : 1;
}

}  // namespace acq
