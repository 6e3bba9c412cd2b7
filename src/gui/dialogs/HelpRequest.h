// How a dialog asks for the program's help: its contents (topic 0) or a
// topic number; the window that made the dialog opens its help window over it.
#pragma once

#include <functional>

namespace acq {

using HelpRequest = std::function<void(int topic)>;

}  // namespace acq
