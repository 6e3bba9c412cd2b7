// The machine's serial ports as COM1..COM50: a number is first looked up in
// the explicit mappings ("3=/dev/ttyUSB0", from the settings or the command
// line; tests map pseudo-terminals), any other number n is the n-th port the
// system lists, in the order of their device paths (see sortDevicePaths).
#pragma once

#include "platform/SerialPort.h"

#include <map>
#include <memory>
#include <optional>
#include <utility>
#include <vector>

namespace acq {

class PortTable : public PortSystem {
 public:
  static constexpr int kFirstPort = 1;
  static constexpr int kLastPort = 50;

  // Whether the ports the system lists fill the numbers without a mapping.
  enum class SystemPorts { Listed, Ignored };

  explicit PortTable(std::map<int, Text> mappings = {}, SystemPorts systemPorts = SystemPorts::Listed);

  // "N=PATH" with N from 1 to 50 and a path that is not empty.
  static std::optional<std::pair<int, Text>> parseMapping(const Text& entry);
  // Adds or replaces a mapping given as "N=PATH"; false (table unchanged)
  // when the entry is not of that form.
  bool addMapping(const Text& entry);
  void setMapping(int n, const Text& path);
  void removeMapping(int n);
  const std::map<int, Text>& mappings() const;

  // Reads the system's list of serial ports again (it is read when the table
  // is made and again when a port is looked up more than 2 s after the last reading).
  void refresh();
  // The system's serial ports in COM order.
  std::vector<Text> systemPorts() const;
  // Device paths in COM order: sorted, numbers inside names compared as
  // numbers (/dev/ttyACM0, /dev/ttyS2, /dev/ttyS10, /dev/ttyUSB0).
  static void sortDevicePaths(std::vector<Text>& paths);

  // The device path of COMn; empty when nothing stands behind n.
  Text deviceName(int n) const override;
  // A mapped port exists when its path does (a symbolic link is followed);
  // a listed one exists, also when another program holds it.
  bool portExists(int n) const override;
  // A new closed QtSerialPort set to COMn; it follows later changes of the
  // mappings and may outlive the table.
  std::unique_ptr<SerialPort> createPort(int n) override;

 private:
  struct State;
  std::shared_ptr<State> state_;
};

}  // namespace acq
