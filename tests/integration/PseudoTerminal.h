// A pseudo-terminal for the serial-port tests: the port under test opens the
// slave side by its path, the test plays the instrument on the master side.
// Both sides are raw; the test's own copy of the slave side is closed, so the
// port under test is its only user.
#pragma once

#include <QByteArray>
#include <QString>

class PseudoTerminal {
 public:
  PseudoTerminal();
  ~PseudoTerminal();
  PseudoTerminal(const PseudoTerminal&) = delete;
  PseudoTerminal& operator=(const PseudoTerminal&) = delete;

  bool ok() const { return master_ >= 0; }
  const QString& slavePath() const { return slavePath_; }

  // Sends bytes as the instrument; false when they could not all be written.
  bool write(const QByteArray& bytes);
  // What the program sent, once `count` bytes have come or `timeoutMs` has
  // passed, handling the program's events meanwhile.
  QByteArray read(int count, int timeoutMs);
  // The instrument goes away.
  void closeMaster();

 private:
  int master_ = -1;
  QString slavePath_;
};
