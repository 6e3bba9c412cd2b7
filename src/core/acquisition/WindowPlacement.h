// Where the main window goes on the screen: at the first start a size that
// fits the screen's free area (the program's design size when there is room),
// centred; afterwards the size and place it had when it was last closed, kept
// on the screen when the screen has changed since. Kept in the section
// "Fenetre" of the RS232 settings.
#pragma once

#include "platform/SettingsStore.h"

#include <optional>

namespace acq {

// A rectangle of the screen in device-independent pixels, frame included.
struct ScreenRect {
  int x = 0;
  int y = 0;
  int width = 0;
  int height = 0;
  friend bool operator==(const ScreenRect&, const ScreenRect&) = default;
};

struct WindowPlacement {
  static constexpr int kDesignWidth = 1200;
  static constexpr int kDesignHeight = 760;

  ScreenRect cadre;        // the window with its frame
  bool maximisee = false;  // shown maximised (cadre is then its normal place)

  // The first start on a screen whose free area is `libre`: the design size,
  // reduced to 95 % of the free width and 92 % of the free height when it
  // does not fit, centred in the free area.
  static WindowPlacement premiereFois(const ScreenRect& libre);

  // `retenue` brought onto the free area: no larger than it, and moved
  // inside it (a window of a screen that is gone comes back whole).
  static WindowPlacement surEcran(const WindowPlacement& retenue, const ScreenRect& libre);

  // The place remembered in the settings; nothing when there is none or it
  // cannot be read (a width or height under 100 pixels).
  static std::optional<WindowPlacement> read(SettingsStore& store);
  void write(SettingsStore& store) const;
};

}  // namespace acq
