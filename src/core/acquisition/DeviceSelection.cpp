// The rules of the device selection dialog that do not depend on its
// controls: the offered devices, the chosen list and OK's decision.
#include "acquisition/DeviceSelection.h"

#include "acquisition/VendorChannels.h"
#include "platform/TextCase.h"

#include <algorithm>

namespace acq {

namespace {

// An instrument on a serial port (a USB meter or an analog input has none).
bool estSerie(const Tappareil& a) { return !a.isOrigalys && !a.isSysam; }

}  // namespace

bool AppareilOffert(const Tappareil& appareil, VendorChannels* vendor) {
  // The Origalys test comes first, so a device flagged both isOrigalys and isSysam is judged by
  // its meter alone.
  if (appareil.isOrigalys) return vendor != nullptr && vendor->meterConnected(appareil);
  if (appareil.isSysam) return vendor != nullptr && vendor->sysamPresent();
  return true;
}

std::vector<Text> AppareilsDeGrandeur(const ListeTappareil& catalogue, const Text& grandeur,
                                      VendorChannels* vendor) {
  const Text cherche = lowerCase(grandeur);
  std::vector<Text> noms;
  for (const auto& a : catalogue)
    if (lowerCase(a->nomGrandeur) == cherche && AppareilOffert(*a, vendor)) noms.push_back(a->NomAppareil);
  return noms;
}

const Tappareil* AppareilDeReference(std::span<Tappareil* const> voies, const ListeTappareil& catalogue) {
  // A null first channel falls back to the catalogue's first device, the same as an empty span
  // does.
  if (!voies.empty() && voies.front() != nullptr) return voies.front();
  return catalogue.empty() ? nullptr : catalogue.front().get();
}

std::vector<Text> LignesAide(const Tappareil& appareil) {
  std::vector<Text> lignes;
  // The loop starts at 1, so entry 0 is never offered, and AidePilotage must hold at least
  // kLignesAide + 1 entries.
  for (int i = 1; i <= kLignesAide; ++i)
    if (!appareil.AidePilotage[static_cast<std::size_t>(i)].empty())
      lignes.push_back(appareil.AidePilotage[static_cast<std::size_t>(i)]);
  return lignes;
}

int IndexPort(std::span<const int> ports, int com) {
  const auto it = std::find(ports.begin(), ports.end(), com);
  return it == ports.end() ? -1 : static_cast<int>(it - ports.begin());
}

void DeviceSelection::charge(std::span<Tappareil* const> voies) {
  AppareilCourant.fill(nullptr);
  ListeLoc.clear();
  for (Tappareil* a : voies) {
    // Null channels take no slot, so the devices after them move down. Once nine are loaded, the
    // rest are skipped.
    if (a == nullptr || complete()) continue;
    // The pointer is written at index ListeLoc.size() before the name is pushed, which keeps each
    // pointer at the same index as its name.
    AppareilCourant[ListeLoc.size()] = a;
    ListeLoc.push_back(a->NomAppareil);
  }
  ModifSerie = false;
}

Tappareil* DeviceSelection::appareil(int k) const {
  return k >= 0 && k < count() ? AppareilCourant[static_cast<std::size_t>(k)] : nullptr;
}

std::span<Tappareil* const> DeviceSelection::appareils() const {
  // The span's length comes from ListeLoc, so AppareilCourant and ListeLoc must grow and shrink
  // together.
  return {AppareilCourant.data(), ListeLoc.size()};
}

int DeviceSelection::occurrences(const Tappareil& appareil) const {
  const auto chosen = appareils();
  return static_cast<int>(std::count(chosen.begin(), chosen.end(), &appareil));
}

bool DeviceSelection::ajoute(Tappareil& appareil, std::span<const int> ports, int premierPort) {
  if (complete()) return false;
  // A device already chosen keeps its port, because both entries are one object. Example: ports
  // {3,4}, with another chosen serial device on 3, moves a new device from 3 to 4.
  if (estSerie(appareil) && occurrences(appareil) == 0) {
    if (IndexPort(ports, appareil.ComNumber) < 0 || portPris(appareil.ComNumber))
      if (const std::optional<int> libre = portLibre(ports)) appareil.ComNumber = static_cast<std::uint16_t>(*libre);
  }
  // This runs even when no port was free. Example: ports {3,4}, both taken, and ComNumber 7; 7 is
  // not an item, so the device takes premierPort.
  if (IndexPort(ports, appareil.ComNumber) < 0) appareil.ComNumber = static_cast<std::uint16_t>(premierPort);
  appareil.InitialisationAfaire = !appareil.ChaineInit.empty();
  appareil.DeblocageAfaire = !appareil.ChaineFin.empty();
  // complete() was checked at entry, so this index is below kMaxAppareils.
  AppareilCourant[ListeLoc.size()] = &appareil;
  ListeLoc.push_back(appareil.NomAppareil);
  return true;
}

std::optional<int> DeviceSelection::portLibre(std::span<const int> ports) const {
  for (const int port : ports)
    if (!portPris(port)) return port;
  return std::nullopt;
}

bool DeviceSelection::portPris(int port) const {
  const auto choisis = appareils();
  return std::any_of(choisis.begin(), choisis.end(),
                     [port](const Tappareil* a) { return estSerie(*a) && a->ComNumber == port; });
}

Tappareil* DeviceSelection::appareilRecent(const Text& nom, const DeviceCatalogue& catalogue) const {
  if (complete()) return nullptr;
  for (const Text& choisi : ListeLoc)
    if (equalsIgnoreCase(choisi, nom)) return nullptr;
  return catalogue.TrouveAppareil(nom);
}

void DeviceSelection::supprime(int k) {
  if (k < 0 || k >= count()) return;
  const int n = count();
  // The later entries shift down one place. The last slot is then nulled, so slots past count()
  // stay null, as after charge.
  for (int i = k; i + 1 < n; ++i)
    AppareilCourant[static_cast<std::size_t>(i)] = AppareilCourant[static_cast<std::size_t>(i + 1)];
  AppareilCourant[static_cast<std::size_t>(n - 1)] = nullptr;
  ListeLoc.erase(ListeLoc.begin() + k);
}

void DeviceSelection::changePort(int k, int com) {
  Tappareil* a = appareil(k);
  if (a == nullptr) return;
  a->ComNumber = static_cast<std::uint16_t>(com);
  // There is no comparison with the old port, so choosing the same port again still makes
  // modification() report a change.
  ModifSerie = true;
}

bool DeviceSelection::modification(std::span<Tappareil* const> appareilAcq, int nbreVoies) const {
  bool modif = count() != nbreVoies || ModifSerie;
  for (int k = 0; k < count(); ++k) {
    const auto i = static_cast<std::size_t>(k);
    // A chosen instrument beyond the span's end is compared with null, so it counts as a change.
    const Tappareil* voie = i < appareilAcq.size() ? appareilAcq[i] : nullptr;
    modif = modif || voie != appareil(k);
  }
  return modif;
}

}  // namespace acq
