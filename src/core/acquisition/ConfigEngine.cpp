// The set-up of the running acquisition to and from a configuration file.
#include "acquisition/ConfigEngine.h"

#include <algorithm>

namespace acq {

ConfigFile ConfigActuelle(const AcquisitionEngine& engine, const SampleStore& store) {
  ConfigFile c;
  c.DeltatMesure = engine.DeltatMesure;
  c.DureeMesure = engine.DureeMesure;
  c.NbreVoies = engine.NbreVoies();
  c.ModeAcq = engine.ModeAcq;
  c.CodeBeep = engine.CodeBeep;
  c.AbscisseMaitre = store.AbscisseMaitre;
  c.AppareilAcq = engine.AppareilAcq;
  c.DeltatMin = engine.DeltatMin;
  c.Clavier = KeyboardAbscissa{store.mondeX.mini, store.mondeX.maxi, store.mondeX.Nom, store.mondeX.Unite};
  return c;
}

void AppliqueConfig(const ConfigFile& config, AcquisitionEngine& engine, SampleStore& store) {
  engine.DeltatMesure = config.DeltatMesure;
  engine.DureeMesure = config.DureeMesure;
  engine.ModeAcq = config.ModeAcq;
  engine.CodeBeep = config.CodeBeep;
  engine.DeltatMin = config.DeltatMin;
  store.AbscisseMaitre = config.AbscisseMaitre;
  const auto n = static_cast<std::size_t>(std::clamp(config.NbreVoies, 0, SampleStore::maxVoies));
  engine.setVoies(std::span<Tappareil* const>(config.AppareilAcq.data(), n));
  if (config.ModeAcq == maClavier) {
    store.mondeX.Nom = config.Clavier.Nom;
    store.mondeX.Unite = config.Clavier.Unite;
    store.mondeX.mini = config.Clavier.Mini;
    store.mondeX.maxi = config.Clavier.Maxi;
  }
}

}  // namespace acq
