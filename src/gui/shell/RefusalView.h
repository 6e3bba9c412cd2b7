// A value a dialog refuses on OK, shown as the user meets it: the message
// that names the field (and its tab), then that tab brought to the front and
// the field focused with its text selected, so that it can be typed again.
#pragma once

#include "units/FieldRefusal.h"

class QWidget;

namespace acq {

class ShellServices;

// `dialog` holds the refused control (found by its object name).
void montreRefus(QWidget& dialog, ShellServices& shell, const FieldRefusal& refus);

}  // namespace acq
