// The channel table: the devices of the channels, their rebinding with the
// readings kept, the ports they hold, their delays and their release.
#include "acquisition/ChannelTable.h"

#include "platform/Translate.h"

#include <string>
#include <utility>

namespace acq {

// Releases all nine slots, not only the channels in use: setDevices can lower NbreVoies without
// touching the states, so a slot past the count may still hold a lease.
ChannelTable::~ChannelTable() {
  for (ChannelState& e : states_) e.VoieSerie.release();
}

void ChannelTable::setDevices(std::span<Tappareil* const> devices) {
  // Clearing first keeps a slot past the new count from pointing at an old device; nulls are
  // packed out, so {A, null, B} gives channel 0 A, channel 1 B and NbreVoies 2.
  devices_.fill(nullptr);
  std::size_t n = 0;
  for (Tappareil* a : devices)
    if (a && n < devices_.size()) devices_[n++] = a;
  store_.NbreVoies = static_cast<std::int32_t>(n);
}

std::span<Tappareil* const> ChannelTable::devices() const {
  return {devices_.data(), static_cast<std::size_t>(count())};
}

Tappareil* ChannelTable::device(indiceVoie i) const {
  return i >= 0 && i < count() ? devices_[static_cast<std::size_t>(i)] : nullptr;
}

// Old states are matched by the device they were bound for, not by slot, so a device moved from
// channel 2 to channel 0 keeps its reading; `before` lives until return, after every `bind` has
// run.
void ChannelTable::rebind(const std::function<void(indiceVoie, ChannelState&)>& bind) {
  std::array<ChannelState, kMaxVoies> before = std::move(states_);
  const std::array<const Tappareil*, kMaxVoies> boundBefore = boundFor_;
  states_ = {};
  boundFor_ = {};
  for (int i = 0; i < count(); ++i) {
    const Tappareil* a = devices_[slot(i)];
    for (std::size_t k = 0; k < before.size(); ++k)
      if (boundBefore[k] == a) {
        states_[slot(i)].takeReading(std::move(before[k]));
        break;
      }
    boundFor_[slot(i)] = a;
    bind(i, states_[slot(i)]);
  }
}

// Scans all nine slots, unused ones too, and keeps the last match; COM 0 never matches.
PortLease* ChannelTable::leaseOf(int com) {
  PortLease* lease = nullptr;
  for (ChannelState& e : states_)
    if (com != 0 && e.VoieSerie.comNumber() == com) lease = &e.VoieSerie;
  return lease;
}

bool ChannelTable::holdsPort(int com) const { return firstOnPort(com) >= 0; }

indiceVoie ChannelTable::firstOnPort(int com) const {
  for (int i = 0; i < count(); ++i)
    if (states_[slot(i)].VoieSerie.comNumber() == com) return i;
  return -1;
}

// With A (COM2, 100 ms), B (COM2, 200 ms) and vendor C (500 ms), A and B each give {2, 300}, and C
// gives {0, 500, 2}, which wins; the strict > keeps the earliest channel on a tie.
PortDelay slowestPort(std::span<Tappareil* const> devices) {
  const auto serie = [](const Tappareil* a) { return a != nullptr && !a->isOrigalys && !a->isSysam; };
  PortDelay lent;
  for (std::size_t i = 0; i < devices.size(); ++i) {
    const Tappareil* a = devices[i];
    if (a == nullptr) continue;
    PortDelay port{serie(a) ? a->ComNumber : 0, serie(a) ? 0 : a->Delai, static_cast<int>(i)};
    if (serie(a))
      for (const Tappareil* b : devices)
        if (serie(b) && b->ComNumber == a->ComNumber) port.delayMs += b->Delai;
    if (lent.voie < 0 || port.delayMs > lent.delayMs) lent = port;
  }
  return lent;
}

Text portName(const PortDelay& port) {
  if (port.voie < 0) return {};
  if (port.com > 0) return "COM" + std::to_string(port.com);
  return coreArg(coreTr("ChannelTable", "voie %1 (USB)"), {std::to_string(port.voie + 1)});
}

// Channels 0 and 1 on COM3 with delays 100 and 200 make channel 2 on COM3 wait 300 ms.
int ChannelTable::delayBefore(indiceVoie i) const {
  int attente = 0;
  for (int j = 0; j < i && j < count(); ++j)
    if (appareil(j).ComNumber == appareil(i).ComNumber) attente += appareil(j).Delai;
  return attente;
}

void ChannelTable::applyRange(indiceVoie i) const {
  store_.mondeY[slot(i)].SetMinMax(appareil(i).ValMini, appareil(i).ValMaxi);
}

void ChannelTable::showValue(indiceVoie i) const {
  const ChannelDisplay& d = display(i);
  if (d.LabelApp) d.LabelApp->setText(state(i).libelleValeur(appareil(i)));
}

void ChannelTable::resetStability() {
  for (int i = 0; i < count(); ++i) states_[slot(i)].ResetStabilite();
}

void ChannelTable::releasePorts() {
  for (int i = 0; i < count(); ++i) {
    Tappareil* a = device(i);
    ChannelState& e = states_[slot(i)];
    // A channel without its device (a recovered run's points arrive before
    // its devices) or an instrument that is gone has nothing to release.
    if (a == nullptr || !e.VoieSerie.isOpen()) continue;
    // The release string goes only once: the flag is cleared after it is sent.
    if (a->DeblocageAfaire) (void)e.VoieSerie.send(a->ChaineFin);
    a->DeblocageAfaire = false;
  }
  for (ChannelState& e : states_) e.VoieSerie.release();
}

}  // namespace acq
