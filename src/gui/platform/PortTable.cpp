// The machine's serial ports as COM1..COM50: explicit mappings first, then the
// system's ports in a stable order. The state is shared with the ports made
// here, so that a port opened later follows the current mappings.
#include "platform/PortTable.h"

#include "platform/QtSerialPort.h"

#include <QElapsedTimer>
#include <QFileInfo>
#include <QSerialPortInfo>

#include <algorithm>
#include <cctype>

namespace acq {

namespace {

// The system's list is reused for 2000 ms; list() reads it again only once this much time has
// passed since the last reading.
constexpr qint64 kListLifetimeMs = 2000;

// The cast to unsigned char keeps std::isdigit defined for bytes above 127, which a path in UTF-8
// may hold.
bool isDigit(char c) { return std::isdigit(static_cast<unsigned char>(c)) != 0; }

// Compares two paths with their runs of digits taken as numbers.
bool naturalLess(const Text& a, const Text& b) {
  // i walks a and j walks b separately, because runs of digits of different lengths can stand for
  // equal numbers ("07" and "7").
  std::size_t i = 0;
  std::size_t j = 0;
  while (i < a.size() && j < b.size()) {
    if (isDigit(a[i]) && isDigit(b[j])) {
      std::size_t ei = i;
      std::size_t ej = j;
      while (ei < a.size() && isDigit(a[ei])) ++ei;
      while (ej < b.size() && isDigit(b[ej])) ++ej;
      // Numbers without their leading zeros: the shorter is the smaller.
      std::size_t si = i;
      std::size_t sj = j;
      while (si + 1 < ei && a[si] == '0') ++si;
      while (sj + 1 < ej && b[sj] == '0') ++sj;
      // Once leading zeros are gone, more digits means a larger number. For example, "ttyS10"
      // against "ttyS2" compares the runs "10" (length 2) and "2" (length 1), so ttyS2 comes
      // first. Runs of equal length are compared digit by digit, which gives the numeric order.
      if (ei - si != ej - sj) return ei - si < ej - sj;
      const int c = a.compare(si, ei - si, b, sj, ej - sj);
      if (c != 0) return c < 0;
      i = ei;
      j = ej;
    } else {
      if (a[i] != b[j]) return static_cast<unsigned char>(a[i]) < static_cast<unsigned char>(b[j]);
      ++i;
      ++j;
    }
  }
  // One string has run out. The one with less left over comes first, so a prefix sorts before its
  // longer forms. When both end together, the plain comparison still orders paths whose numbers
  // differ only by leading zeros.
  if ((a.size() - i) != (b.size() - j)) return a.size() - i < b.size() - j;
  return a < b;
}

}  // namespace

// Shared by the table and by every port that createPort makes, so mapping changes reach ports
// already made.
struct PortTable::State {
  std::map<int, Text> mappings;
  bool useSystemPorts = true;
  std::vector<Text> listed;
  QElapsedTimer listAge;

  // With system ports ignored, the list stays empty and only mappings give paths. The timer
  // restarts in both cases.
  void readList() {
    listed.clear();
    if (useSystemPorts) {
      for (const QSerialPortInfo& info : QSerialPortInfo::availablePorts())
        listed.push_back(info.systemLocation().toStdString());
      sortDevicePaths(listed);
    }
    listAge.start();
  }

  const std::vector<Text>& list() {
    if (!listAge.isValid() || listAge.elapsed() > kListLifetimeMs) readList();
    return listed;
  }

  // A mapping does not shift the list. With COM1 mapped and listed {/dev/ttyACM0, /dev/ttyS2},
  // COM2 is still index 1, /dev/ttyS2, and COM3 is empty.
  Text path(int n) {
    if (n < kFirstPort || n > kLastPort) return {};
    if (const auto it = mappings.find(n); it != mappings.end()) return it->second;
    const std::vector<Text>& ports = list();
    const auto index = static_cast<std::size_t>(n - kFirstPort);
    return index < ports.size() ? ports[index] : Text();
  }
};

PortTable::PortTable(std::map<int, Text> mappings, SystemPorts systemPorts)
    : state_(std::make_shared<State>()) {
  state_->useSystemPorts = systemPorts == SystemPorts::Listed;
  // setMapping drops numbers outside 1..50 and empty paths without a word.
  for (auto& [n, path] : mappings) setMapping(n, path);
  state_->readList();
}

std::optional<std::pair<int, Text>> PortTable::parseMapping(const Text& entry) {
  const std::size_t equals = entry.find('=');
  if (equals == Text::npos || equals == 0 || equals + 1 >= entry.size()) return std::nullopt;
  int n = 0;
  for (std::size_t i = 0; i < equals; ++i) {
    // The loop stops as soon as n exceeds 50, so a long run of digits cannot overflow an int. For
    // "1234=x", n becomes 123 at the third digit and the fourth digit is rejected.
    if (!isDigit(entry[i]) || n > kLastPort) return std::nullopt;
    n = n * 10 + (entry[i] - '0');
  }
  if (n < kFirstPort || n > kLastPort) return std::nullopt;
  // Everything after the first '=' is the path, so the path may itself contain '='.
  return std::make_pair(n, entry.substr(equals + 1));
}

bool PortTable::addMapping(const Text& entry) {
  const auto mapping = parseMapping(entry);
  if (!mapping) return false;
  setMapping(mapping->first, mapping->second);
  return true;
}

void PortTable::setMapping(int n, const Text& path) {
  if (n < kFirstPort || n > kLastPort || path.empty()) return;
  state_->mappings[n] = path;
}

void PortTable::removeMapping(int n) { state_->mappings.erase(n); }

const std::map<int, Text>& PortTable::mappings() const { return state_->mappings; }

void PortTable::refresh() { state_->readList(); }

std::vector<Text> PortTable::systemPorts() const { return state_->list(); }

void PortTable::sortDevicePaths(std::vector<Text>& paths) { std::sort(paths.begin(), paths.end(), naturalLess); }

Text PortTable::deviceName(int n) const { return state_->path(n); }

bool PortTable::portExists(int n) const {
  if (n < kFirstPort || n > kLastPort) return false;
  if (const auto it = state_->mappings.find(n); it != state_->mappings.end())
    return QFileInfo::exists(QString::fromStdString(it->second));
  return !state_->path(n).empty();
}

std::unique_ptr<SerialPort> PortTable::createPort(int n) {
  // The lambda holds its own reference to the state, which keeps it alive for a port that outlives
  // the table.
  std::shared_ptr<State> state = state_;
  return std::make_unique<QtSerialPort>(n, [state](int com) { return state->path(com); });
}

}  // namespace acq
