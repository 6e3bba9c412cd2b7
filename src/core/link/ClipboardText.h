// The text that goes to the clipboard when the data are copied or sent to the
// analysis program: the program's path, the comment, the variables' symbols,
// units and meanings, the points, the constants and the markers, tab-separated,
// numbers with ".", every line ending with CR LF.
#pragma once

#include "link/AcquiredData.h"
#include "link/PageInfo.h"
#include "platform/Text.h"

namespace acq {

// The clipboard text of the data. `cheminProgramme` is the executable's full
// path. A constant whose symbol equals the abscissa's symbol gets "0"
// appended, then, channel by channel, the channel's number when it equals
// that channel's symbol; the new symbol is written back into `page`, so the
// page dialog shows it from then on.
Text clipboardText(const AcquiredData& data, PageInfo& page, const Text& cheminProgramme);

}  // namespace acq
