// Between a configuration file and the running acquisition: the set-up the
// engine and the plot hold now (what "Enregistre configuration" writes and
// what a read starts from), and a set-up read put back into them.
#pragma once

#include "acquisition/AcquisitionEngine.h"
#include "acquisition/ConfigFile.h"
#include "plot/SampleStore.h"

namespace acq {

// The engine's time base, mode, beep and channels, the plot's master
// abscissa and the keyboard abscissa.
ConfigFile ConfigActuelle(const AcquisitionEngine& engine, const SampleStore& store);

// Puts `config` into the engine and the plot: time base, mode, beep, master
// abscissa, DeltatMin, the channels (setVoies) and, in keyboard mode, the
// abscissa's name, unit and range. InitAttente is the caller's.
void AppliqueConfig(const ConfigFile& config, AcquisitionEngine& engine, SampleStore& store);

}  // namespace acq
