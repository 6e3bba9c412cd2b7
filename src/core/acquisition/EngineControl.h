// What the parts of the acquisition engine ask of the engine as a whole: the
// acquisition state and mode, a change of state with all that follows from it
// (the commands, the polling timer, the view), and the toolbar commands. The
// engine implements it; its parts hold this reference, never the engine.
#pragma once

#include "acquisition/AcquisitionTypes.h"

namespace acq {

class EngineControl {
 public:
  virtual TEtatAcquisition state() const = 0;
  virtual TModeAcq modeAcq() const = 0;
  // SetEtat: the state, the commands it enables, the polling timer's interval
  // and run, "Pas de réponse" cleared, and the view told.
  virtual void setState(TEtatAcquisition E) = 0;
  // Enables or disables a toolbar command, as the engine remembers it.
  virtual void setCommand(MainCommand command, bool enabled) = 0;

 protected:
  ~EngineControl() = default;
};

}  // namespace acq
