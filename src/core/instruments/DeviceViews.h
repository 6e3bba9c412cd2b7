// What a channel shows on the controls of its panel in the main window: the
// value label, the panel caption and the stability indicator. The window
// implements these; a channel's display binding only holds non-owning pointers.
#pragma once

#include "platform/Text.h"

namespace acq {

// The channel's value label (large text under the panel caption).
class ValueLabelView {
 public:
  virtual ~ValueLabelView() = default;
  virtual void setText(const Text& text) = 0;
};

// The channel's panel; its caption is the instrument's name.
class ChannelPanelView {
 public:
  virtual ~ChannelPanelView() = default;
  virtual void setCaption(const Text& caption) = 0;
};

// The channel's stability indicator: down while the reading is stable.
class StabilityIndicatorView {
 public:
  virtual ~StabilityIndicatorView() = default;
  virtual void setDown(bool down) = 0;
};

// The display binding of one channel: its panel's controls, owned by the
// window (valid for its whole life); null when the channel is not shown.
struct ChannelDisplay {
  ChannelPanelView* GroupBoxApp = nullptr;
  ValueLabelView* LabelApp = nullptr;
  StabilityIndicatorView* StableApp = nullptr;
};

}  // namespace acq
