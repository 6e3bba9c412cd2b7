// The shell services of acquilab-cli: messages go to the error stream, no
// question is asked (the answer is No), nothing is opened.
#pragma once

#include "platform/ShellServices.h"

#include <ostream>

namespace acq::cli {

class ConsoleShell : public ShellServices {
 public:
  explicit ConsoleShell(std::ostream& err) : err_(err) {}
  bool Confirmation(const Text&) override { return false; }
  void showMessage(const Text& message) override { err_ << message << '\n'; }
  bool shellOpen(const Text&) override { return false; }
  Text specialFolderPath(SpecialFolder) override { return {}; }

 private:
  std::ostream& err_;
};

}  // namespace acq::cli
