// The instruments the user chooses for the acquisition's channels in the
// device selection dialog: which catalogue devices are offered for a kind of
// quantity, the chosen list with its serial ports, the recently used devices,
// and what OK hands back to the main window.
#pragma once

#include "instruments/DeviceCatalogue.h"
#include "instruments/Tappareil.h"
#include "platform/Text.h"

#include <array>
#include <optional>
#include <span>
#include <vector>

namespace acq {

class VendorChannels;

// Whether a catalogue device may be offered in the dialog's device list. A
// serial device always; an Origalys USB meter (isOrigalys) only when its
// vendor library reports it connected; a Sysam input (isSysam) only when the
// interface is present. `vendor` is the program's vendor binding, null when
// there is none: then no vendor device is offered.
bool AppareilOffert(const Tappareil& appareil, VendorChannels* vendor);

// RemplitListeAppareils: the names of the catalogue devices whose quantity
// kind equals `grandeur` (both lower-cased), in catalogue order, offered ones
// only (AppareilOffert).
std::vector<Text> AppareilsDeGrandeur(const ListeTappareil& catalogue, const Text& grandeur,
                                      VendorChannels* vendor);

// The device whose kind the dialog shows first: channel 0's device when the
// acquisition has channels, else the first catalogue device; null when both
// are empty.
const Tappareil* AppareilDeReference(std::span<Tappareil* const> voies, const ListeTappareil& catalogue);

// The non-empty help lines AidePilotage[1..16] of a device, in order.
std::vector<Text> LignesAide(const Tappareil& appareil);

// Index of the first entry of `ports` (COM numbers in the order of a port
// group's items) equal to `com`; -1 when none.
int IndexPort(std::span<const int> ports, int com);

// The chosen instruments, channel order: references to catalogue objects,
// not owned (the same object may be chosen twice).
class DeviceSelection {
 public:
  static constexpr int kMaxAppareils = 9;

  // The load: the chosen instruments become the acquisition's channels; the
  // port flag is cleared.
  void charge(std::span<Tappareil* const> voies);

  int count() const { return static_cast<int>(ListeLoc.size()); }
  bool complete() const { return count() >= kMaxAppareils; }
  Tappareil* appareil(int k) const;
  std::span<Tappareil* const> appareils() const;
  const std::vector<Text>& noms() const { return ListeLoc; }

  // How many chosen instruments are `appareil` itself: before adding it the
  // user is asked "Deux appareils identiques ?" that many times.
  int occurrences(const Tappareil& appareil) const;

  // Adds `appareil` after the chosen ones; false (nothing done) when nine
  // are chosen. `ports` are the COM numbers of the port group's items. A
  // serial device not chosen yet whose ComNumber is not among them, or is
  // the port of a chosen instrument, takes the first free port (portLibre);
  // when every port is taken, or for a device without port or chosen
  // already (one object, one port), a ComNumber not among `ports` becomes
  // `premierPort` (the first item's number, or the port table's first entry
  // when no port exists). InitialisationAfaire / DeblocageAfaire are set from
  // whether ChaineInit / ChaineFin are empty. These writes go to the
  // catalogue object.
  bool ajoute(Tappareil& appareil, std::span<const int> ports, int premierPort);

  // The first of `ports` (COM numbers, in the order of the port group) that
  // no chosen serial instrument uses; none when all are taken.
  std::optional<int> portLibre(std::span<const int> ports) const;

  // The catalogue device a pick `nom` of the recent list adds: none when
  // nine are chosen, when an instrument of that name (in any letter case)
  // is chosen already, or when the catalogue holds no device of exactly
  // that name.
  Tappareil* appareilRecent(const Text& nom, const DeviceCatalogue& catalogue) const;

  // Removes instrument k; the later ones move down. Out of range: nothing.
  void supprime(int k);

  // The user chose port `com` for instrument k: the catalogue object's
  // ComNumber changes and ModifSerie is set.
  void changePort(int k, int com);

  // OK's decision: the channels change when their number differs from
  // `nbreVoies`, when a port was changed, or when a channel's device is
  // another object than the one chosen for it.
  bool modification(std::span<Tappareil* const> appareilAcq, int nbreVoies) const;

  bool ModifSerie = false;  // the user changed the port of a chosen instrument

 private:
  bool portPris(int port) const;  // a chosen serial instrument uses `port`

  std::array<Tappareil*, kMaxAppareils> AppareilCourant{};
  std::vector<Text> ListeLoc;  // names of the chosen instruments; its size is their count
};

}  // namespace acq
