// The serial port choice of a dialog: fills a RadioGroup with the ports that
// exist on the machine ("COM" + n) and turns the chosen item back into a port
// number. Each dialog owns its own, so no two dialogs share a table.
#pragma once

#include <vector>

namespace acq {

class PortSystem;
class RadioGroup;

class PortChoice {
 public:
  // `ports` outlives the choice.
  explicit PortChoice(const PortSystem& ports) : ports_(ports) {}

  // Fills `group` with the ports that exist (COM1..COM50), selects
  // comDefault's item (else item 0) and captions it "Voie série", or
  // "Attention : aucune voie série trouvée" when there is none.
  void fill(RadioGroup& group, int comDefault);
  // The port number of item `item` of the last group filled; 1 for -1
  // (nothing selected) and for an item it did not fill.
  int numero(int item) const;
  // The port number of each item of the last group filled, in order.
  const std::vector<int>& numeros() const { return numeros_; }

 private:
  const PortSystem& ports_;
  std::vector<int> numeros_;
};

}  // namespace acq
