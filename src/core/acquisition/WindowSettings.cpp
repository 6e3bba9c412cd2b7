// Reading and writing the main window's settings, and the list of recently
// used devices kept in alphabetical order.
#include "acquisition/WindowSettings.h"

#include "platform/TextCase.h"

#include <algorithm>
#include <string>

namespace acq {

namespace {
constexpr const char* kRecent = "AppareilRecent";
constexpr const char* kTrace = "FichierTrace";
}  // namespace

WindowSettings WindowSettings::read(SettingsStore& store) {
  WindowSettings s;
  s.AfficheAppRecents = store.readBool(kRecent, "Liste", true);
  const int nombre = store.readInteger(kRecent, "Nombre", 0);
  // Each stored name goes through ajouteRecent, so the order and the lack of duplicates hold
  // whatever the file holds; the 1000 bound stops a corrupt Nombre from driving the loop.
  for (int i = 0; i < nombre && i < 1000; ++i) s.ajouteRecent(store.readString(kRecent, "N" + std::to_string(i), ""));
  // The stored index plus one: stored 15 gives 16 ('q'), stored 16 gives 17, and a stored value
  // below -1 gives a negative index; both of these out-of-range results become 0 on the next line.
  s.indexFichierTrace = store.readInteger(kTrace, "Index", 0) + 1;
  if (s.indexFichierTrace > kMaxIndexFichierTrace || s.indexFichierTrace < 0) s.indexFichierTrace = 0;
  s.TraceActif = store.readBool(kTrace, "Actif", true);
  return s;
}

void WindowSettings::ajouteRecent(const Text& nom) {
  if (nom.empty()) return;
  const Text cle = lowerCase(nom);
  // Relies on the list already being sorted by lower case, which only this method's inserts keep.
  // With {"Alpha", "Gamma"}, adding "beta" lands before "Gamma", while "GAMMA" stops on the next
  // line as already listed.
  const auto place = std::lower_bound(OldAppareilAcq.begin(), OldAppareilAcq.end(), cle,
                                      [](const Text& a, const Text& b) { return lowerCase(a) < b; });
  if (place != OldAppareilAcq.end() && lowerCase(*place) == cle) return;
  OldAppareilAcq.insert(place, nom);
}

void WindowSettings::retientAppareils(std::span<const Text> nomsVoies) {
  // With 7 names listed and 3 channels, 7 + 3 > 8, so the first name goes before the channels
  // join.
  if (OldAppareilAcq.size() + nomsVoies.size() > static_cast<std::size_t>(kMaxRecents) && !OldAppareilAcq.empty())
    OldAppareilAcq.erase(OldAppareilAcq.begin());
  for (const Text& nom : nomsVoies) ajouteRecent(nom);
}

void WindowSettings::write(SettingsStore& store) const {
  // Nombre comes from the list's size, so read finds exactly the keys N0 to N(Nombre-1) written
  // below.
  store.writeInteger(kRecent, "Nombre", static_cast<int>(OldAppareilAcq.size()));
  store.writeBool(kRecent, "Liste", AfficheAppRecents);
  for (std::size_t i = 0; i < OldAppareilAcq.size(); ++i)
    store.writeString(kRecent, "N" + std::to_string(i), OldAppareilAcq[i]);
  // The index is stored as it stands; the next read adds one, so each start takes the next letter.
  store.writeInteger(kTrace, "Index", indexFichierTrace);
}

}  // namespace acq
