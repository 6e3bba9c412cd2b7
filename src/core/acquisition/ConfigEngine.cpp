// The set-up of the running acquisition to and from a configuration file.
#include "acquisition/ConfigEngine.h"

#include <algorithm>

namespace acq {

ConfigFile ConfigActuelle(const AcquisitionEngine& engine, const SampleStore& store) {
  ConfigFile c;
  const TimeBaseSettings temps = engine.timeBase();
  c.DeltatMs = temps.DeltatMs;
  c.DureeMesure = temps.DureeMesure;
  c.NbreVoies = engine.NbreVoies();
  c.ModeAcq = engine.mode().ModeAcq;
  c.CodeBeep = engine.mode().CodeBeep;
  c.AbscisseMaitre = store.AbscisseMaitre;
  // Every slot is nulled first, so slots past the engine's channel count stay null; the copy then
  // fills slots from 0 onward, one for each engine channel.
  c.AppareilAcq.fill(nullptr);
  std::copy(engine.channels().begin(), engine.channels().end(), c.AppareilAcq.begin());
  c.DeltatMinMs = temps.DeltatMinMs;
  // The keyboard abscissa is taken from the plot's current x axis in every mode, so it always
  // holds the range and labels shown now.
  c.Clavier = KeyboardAbscissa{store.mondeX.mini, store.mondeX.maxi, store.mondeX.Nom, store.mondeX.Unite};
  return c;
}

void AppliqueConfig(const ConfigFile& config, AcquisitionEngine& engine, SampleStore& store) {
  engine.setTimeBase({config.DeltatMs, config.DureeMesure, config.DeltatMinMs});
  engine.setMode({config.ModeAcq, config.CodeBeep});
  store.AbscisseMaitre = config.AbscisseMaitre;
  // The count is clamped to 0..maxVoies before the span is built, so the span never runs past
  // AppareilAcq: 12 gives 9 and -1 gives 0.
  const auto n = static_cast<std::size_t>(std::clamp(config.NbreVoies, 0, SampleStore::maxVoies));
  engine.setChannels(std::span<Tappareil* const>(config.AppareilAcq.data(), n));
  // Only keyboard mode puts the abscissa back; in any other mode the x axis keeps its name, unit
  // and range.
  if (config.ModeAcq == maClavier) {
    store.mondeX.Nom = config.Clavier.Nom;
    store.mondeX.Unite = config.Clavier.Unite;
    store.mondeX.mini = config.Clavier.Mini;
    store.mondeX.maxi = config.Clavier.Maxi;
  }
}

}  // namespace acq
