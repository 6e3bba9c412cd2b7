// The polling cycle: the channels bound to their ports, the request of each
// channel in turn, the bytes arriving from the ports (or from the WTW replay),
// the reading of a complete reply, the master device's messages and the
// question about a value out of the device's range.
#include "acquisition/PollingCycle.h"

#include "instruments/ReplyFraming.h"
#include "platform/FormatSettings.h"
#include "platform/Translate.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <utility>

namespace acq {

namespace {

const double kNaN = std::numeric_limits<double>::quiet_NaN();

bool isVendor(const Tappareil& a) { return a.isOrigalys || a.isSysam; }

char decimalSeparator() { return formatSettings().decimalSeparator; }

ByteString keptBytes(const ByteString& bytes) {
  ByteString kept;
  for (char c : bytes)
    if (keptByte(c)) kept += c;
  return kept;
}

bool lineEndsOnly(const ByteString& bytes) {
  return bytes.find_first_not_of("\r\n") == ByteString::npos;
}

}  // namespace

PollingCycle::PollingCycle(const Services& s, Events events)
    : channels_(s.channels),
      control_(s.control),
      view_(s.view),
      store_(s.store),
      ports_(s.ports),
      replay_(s.replay),
      clock_(s.clock),
      timers_(s.timers),
      vendor_(s.vendor),
      events_(std::move(events)) {
  lastByteAt_.fill(kNever);
}

// ---- Binding ----

void PollingCycle::bindChannels() {
  cancelWaits();  // a wait begun for the channels as they were asks nothing
  for (int i = 0; i < ChannelTable::kMaxVoies; ++i) {
    const bool utilise = i < channels_.count();
    view_.setChannelPanelVisible(i, utilise);
    channels_.setIndicatorShown(i, false);
    if (utilise) channels_.setDisplay(i, {view_.channelPanel(i), view_.valueLabel(i), view_.stabilityIndicator(i)});
  }
  bool avecSysam = false;
  channels_.rebind([&](indiceVoie i, ChannelState& e) { bindChannel(i, e, avecSysam); });
  if (avecSysam && vendor_) vendor_->initSysam(channels_.devices());
}

void PollingCycle::bindChannel(indiceVoie i, ChannelState& e, bool& avecSysam) {
  Tappareil& a = channels_.appareil(i);
  replay_.noteDevice(a);
  if (a.isOrigalys) {
    e.VoieSerieOK = vendor_ && vendor_->meterConnected(a);
  } else if (a.isSysam) {
    e.VoieSerieOK = vendor_ && vendor_->sysamPresent();
    avecSysam = true;
  } else {
    e.VoieSerieOK = bindSerial(i, e);
  }
  view_.setStabilityIndicatorVisible(i, true);
  channels_.setIndicatorShown(i, true);
  if (!e.VoieSerieOK) control_.setState(eaNone);
  const ChannelDisplay& d = channels_.display(i);
  if (d.GroupBoxApp) d.GroupBoxApp->setCaption(a.NomAppareil);
  if (d.LabelApp) d.LabelApp->setText("");
  // No value until the instrument has given one: a value left from before
  // (or the 0 of a new device) must never be recorded as a measurement.
  e.forgetReading();
  // Channels on the same port answer one after the other: each waits for
  // the replies of the channels before it.
  e.Attente = static_cast<std::uint16_t>(std::min(channels_.delayBefore(i), 65535));
}

// The WTW replay needs no port: it hands its bytes to the channel without one.
bool PollingCycle::bindSerial(indiceVoie i, ChannelState& e) {
  Tappareil& a = channels_.appareil(i);
  replay_.scheduleFor(a);
  if (replay_.replaying()) return true;
  PortLease lease = leaseFor(a, [this](int com, std::size_t count) { portData(com, count); });
  if (!lease) return false;
  e.VoieSerie = std::move(lease);
  return true;
}

PortLease PollingCycle::leaseFor(Tappareil& a, std::function<void(int com, std::size_t count)> handler) {
  if (!ports_.exists(a.ComNumber)) {
    int n = 1;
    while (n <= PortPool::kPortCount && !ports_.exists(n)) ++n;
    if (n > PortPool::kPortCount) return ports_.lease(0, a.ligne(), {});
    a.ComNumber = static_cast<std::uint16_t>(n);
  }
  const int com = a.ComNumber;
  PortLease lease = ports_.lease(com, a.ligne(), [handler = std::move(handler), com](std::size_t count) {
    if (handler) handler(com, count);
  });
  if (lease && a.InitialisationAfaire) {
    (void)lease.send(a.ChaineInit);
    a.InitialisationAfaire = false;
  }
  return lease;
}

// ---- The cycle ----

void PollingCycle::tick() {
  if (cycleOpen_) flushTraces();  // the traces of a cycle cut short go out too
  view_.setNoReplyText(Reponse ? "" : coreTr("PollingCycle", "Pas de réponse"));
  view_.showCycle();  // what a cycle left unfinished showed
  view_.cycleStarted();
  Reponse = false;
  beginCycle();
}

// A new cycle: the channels without a port read what they hold at once, in
// order, then every port gets the request of its first channel, side by side.
void PollingCycle::beginCycle() {
  cancelWaits();  // the waits of the cycle before ask nothing more
  ++cycle_;
  cycleOpen_ = true;
  cycleStart_ = clock_.tickCount();
  awaited_.fill(-1);
  answered_.fill(false);
  const unsigned cycle = cycle_;
  // The channels without a port read what they hold at once, in order.
  for (int i = 0; i < channels_.count() && cycle == cycle_; ++i)
    if (laneOf(i) < 0 && !answered_[static_cast<std::size_t>(i)]) TraiteReponse(i);
  // Then every port gets the request of its first channel, side by side.
  for (int i = 0; i < channels_.count() && cycle == cycle_; ++i) {
    const int lane = laneOf(i);
    if (lane >= 0 && awaited_[static_cast<std::size_t>(lane)] < 0 && !answered_[static_cast<std::size_t>(i)])
      askNext(lane);
  }
  if (cycle == cycle_) endIfAnswered();
}

// The port a channel is asked on: its COM number, 0 for the channel without
// a port (the replay); -1 for a channel that reads at once (one that sends
// on its own, a vendor meter).
int PollingCycle::laneOf(indiceVoie i) const {
  const Tappareil& a = channels_.appareil(i);
  if (a.EnvoiDirect || isVendor(a)) return -1;
  const int com = channels_.state(i).VoieSerie.comNumber();
  return com >= 0 && com < kLanes ? com : -1;
}

// The next channel of the cycle on `lane` that has not answered is asked;
// none left: the port is done.
void PollingCycle::askNext(int lane) {
  awaited_[static_cast<std::size_t>(lane)] = -1;
  for (int i = 0; i < channels_.count(); ++i) {
    if (answered_[static_cast<std::size_t>(i)] || laneOf(i) != lane) continue;
    awaited_[static_cast<std::size_t>(lane)] = i;
    InterrogeVoie(i);
    return;
  }
}

indiceVoie PollingCycle::polledChannel() const {
  for (int i = 0; i < channels_.count(); ++i) {
    const int lane = laneOf(i);
    if (!answered_[static_cast<std::size_t>(i)] && lane >= 0 && awaited_[static_cast<std::size_t>(lane)] == i) return i;
  }
  for (int i = 0; i < channels_.count(); ++i)
    if (!answered_[static_cast<std::size_t>(i)]) return i;
  return 0;
}

// A channel that cannot be read leaves its port silent: the cycle does not
// end, and the next tick says "Pas de réponse". Channels after the first on
// a port wait for the replies before them (in whole steps of 55 ms); the
// wait is a step of that port alone, so that the other ports' replies and
// waits go on meanwhile and no port's wait holds back another's.
void PollingCycle::InterrogeVoie(indiceVoie i) {
  if (i < 0 || i >= channels_.count() || !channels_.state(i).VoieSerieOK) return;
  const int lane = laneOf(i);
  if (lane < 0) return;
  const int attente = (channels_.state(i).Attente / 55) * 55;
  if (attente > 0)
    waitBeforeAsking(lane, i, attente);
  else
    askIfStillDue(lane, i, cycle_);
}

// Channel i is asked `milliseconds` from now, unless its cycle is over by
// then; the port waits for nothing else meanwhile.
void PollingCycle::waitBeforeAsking(int lane, indiceVoie i, int milliseconds) {
  LaneWait& w = waits_[static_cast<std::size_t>(lane)];
  if (!w.timer) {
    w.timer = timers_.createTimer();
    w.timer->setOnTimer([this, lane] { waitEnded(lane); });
  }
  w.timer->setEnabled(false);
  w.timer->setInterval(milliseconds);
  w.channel = i;
  w.cycle = cycle_;
  w.timer->setEnabled(true);
}

// The port's wait is over: its channel is asked once, if still due.
void PollingCycle::waitEnded(int lane) {
  LaneWait& w = waits_[static_cast<std::size_t>(lane)];
  if (w.timer) w.timer->setEnabled(false);
  const indiceVoie i = w.channel;
  w.channel = -1;
  askIfStillDue(lane, i, w.cycle);
}

void PollingCycle::cancelWaits() {
  for (LaneWait& w : waits_) {
    if (w.channel < 0) continue;
    w.channel = -1;
    if (w.timer) w.timer->setEnabled(false);
  }
}

// The request of channel i goes out only while the cycle that asked for it
// is the current one, its port still awaits it and it is still bound (a
// tick, a rebind or a reply out of turn may have come during the wait).
void PollingCycle::askIfStillDue(int lane, indiceVoie i, unsigned cycle) {
  if (cycle != cycle_ || i < 0 || i >= channels_.count() || !channels_.state(i).VoieSerieOK) return;
  if (laneOf(i) != lane || awaited_[static_cast<std::size_t>(lane)] != i) return;
  sendRequest(i);
}

// No request that goes out gives no reply, and the next tick shows it.
// An answer still arriving when the request goes out (bytes of a reply
// received, or waiting here or in the system's buffer, no whole reply) is
// cut: its rest must not be read as the answer. The line end that trails a
// whole reply (its LF after the CR that completed it) is no answer in
// progress. An instrument does not hear a request while it talks: while its
// line still carries bytes (such as that LF), the request waits for the
// line to be quiet.
void PollingCycle::sendRequest(indiceVoie i) {
  ChannelState& e = channels_.state(i);
  if (!e.VoieSerie) return;
  const Tappareil& a = channels_.appareil(i);
  const bool enCours = !lineEndsOnly(e.ChaineLue) || e.VoieSerie.inputPending();
  if (enCours && !a.FormatFixe) e.cutReplyPending = true;
  if (const int lane = laneOf(i); lane >= 0) {
    if (const int calme = untilLineQuiet(lane, a); calme > 0) {
      waitBeforeAsking(lane, i, calme);
      return;
    }
  }
  if (!e.VoieSerie.flushInput()) return;
  e.ChaineLue.clear();
  (void)e.VoieSerie.send(a.Demande);
}

// Milliseconds until the port's line has been quiet for two byte times at
// its device's rate (start, data, parity and stop bits); 0: quiet already.
int PollingCycle::untilLineQuiet(int lane, const Tappareil& a) const {
  const std::int64_t dernier = lastByteAt_[static_cast<std::size_t>(lane)];
  if (dernier == kNever || a.Baud <= 0) return 0;
  const int bits = 1 + a.DataBits + (a.Parite == pNone ? 0 : 1) + a.StopBits;
  const auto calme = static_cast<std::int64_t>(std::ceil(2000.0 * bits / a.Baud));
  const auto maintenant = static_cast<std::int64_t>(clock_.tickCount());
  return maintenant >= dernier + calme ? 0 : static_cast<int>(dernier + calme - maintenant);
}

// ---- Reception ----

void PollingCycle::portData(int com, std::size_t count) {
  if (com >= 0 && com < kLanes && count > 0)
    lastByteAt_[static_cast<std::size_t>(com)] = static_cast<std::int64_t>(clock_.tickCount());
  PortLease* port = channels_.leaseOf(com);
  ByteString bytes = port != nullptr ? port->readBytes(count) : ByteString();
  std::erase_if(bytes, [](char c) { return !keptByte(c); });
  received(com, std::move(bytes));
}

void PollingCycle::replayedBytes(const ByteString& bytes) { received(0, keptBytes(bytes)); }

// `bytes` (kept bytes only) arrived on COMn; 0: the channel without a port.
void PollingCycle::received(int com, ByteString bytes) {
  if (control_.state() == eaNone) return;  // a dialog is open: the bytes are lost
  indiceVoie r = 0;
  if (!channelOfPort(com, r)) return;
  const Tappareil& a = channels_.appareil(r);
  ChannelState& e = channels_.state(r);
  if (e.cutReplyPending && !a.EnvoiDirect) {
    if (dropCutReply(bytes)) e.cutReplyPending = false;
    if (bytes.empty()) return;
  }
  appendReceived(e.ChaineLue, bytes, a);
  // A line reply to a request is completed by a CR: bytes without one need
  // no count of the whole buffer.
  const bool finDeLigne =
      a.EnvoiDirect || a.FormatFixe || a.NbreLignes == 0 || bytes.find('\r') != ByteString::npos;
  if (!finDeLigne || !replyComplete(e.ChaineLue, a)) return;
  const bool maitre = control_.modeAcq() == maAppareilMaitre;
  if (a.EnvoiDirect && maitre) {
    channels_.setMasterArrival(clock_.now());
    TraiteMaitre();
  } else if (!maitre && com >= 0 && com < kLanes && awaited_[static_cast<std::size_t>(com)] == r) {
    TraiteReponse(r);
  } else if (!maitre && a.EnvoiDirect && r == 0 && !cycleOpen_) {
    // Channel 0 sending on its own: each of its messages after a whole
    // cycle starts the next one (its points come at their preset times).
    beginCycle();
  } else {
    // Out of turn, or in master mode, where the master's messages drive
    // everything and there is no polling cycle to advance.
    readOutOfTurn(r);
  }
}

// The channel whose reply COMn awaits, else the first channel on that port
// (0: the channels without a port).
bool PollingCycle::channelOfPort(int com, indiceVoie& voie) const {
  if (com >= 0 && com < kLanes) {
    const indiceVoie attendue = awaited_[static_cast<std::size_t>(com)];
    if (attendue >= 0 && attendue < channels_.count() && channels_.state(attendue).VoieSerie.comNumber() == com) {
      voie = attendue;
      return true;
    }
  }
  voie = channels_.firstOnPort(com);
  return voie >= 0;
}

void PollingCycle::readValue(indiceVoie i) {
  Tappareil& a = channels_.appareil(i);
  ChannelState& e = channels_.state(i);
  if (isVendor(a)) {
    e.depassement = false;
    e.ValeurCourante = vendor_ ? vendor_->readValue(a) : kNaN;
    return;
  }
  e.readReceived(a, decimalSeparator());
}

void PollingCycle::readReply(indiceVoie i) {
  channels_.state(i).readReceived(channels_.appareil(i), decimalSeparator());
}

bool PollingCycle::redrawsCursors() const {
  const TModeAcq mode = control_.modeAcq();
  return control_.state() == eaAttente || mode == maIncrement || mode == maClavier;
}

// Channel c's reply is complete (or, without a port, its value is at
// hand): read, stamped, shown and handed on to its neighbours; then its port
// asks its next channel, and the cycle ends once every channel answered.
void PollingCycle::TraiteReponse(indiceVoie c) {
  if (c < 0 || c >= channels_.count()) return;
  const unsigned cycle = cycle_;
  const ByteString copie = channels_.state(c).ChaineLue;
  answered_[static_cast<std::size_t>(c)] = true;
  readValue(c);
  stamp(c);
  if (channels_.state(c).depassement) ConfirmeDepassement(c);
  if (cycle != cycle_) return;  // a tick came while the question was open
  channels_.showValue(c);
  if (redrawsCursors()) view_.postCursorRedraw();
  if (channels_.appareil(c).EnvoiDirect && control_.modeAcq() == maAppareilMaitre) channels_.state(c).ChaineLue.clear();
  handOnSharedReply(c, copie);
  if (const int lane = laneOf(c); lane >= 0 && awaited_[static_cast<std::size_t>(lane)] == c) askNext(lane);
  if (cycle == cycle_) endIfAnswered();
}

// The value of channel i carries the time its reply completed; its port's
// trace notes how long after the cycle's start that was (the note is built
// only when that trace is on).
void PollingCycle::stamp(indiceVoie i) {
  ChannelState& e = channels_.state(i);
  e.replyCompletedAt = clock_.tickCount();
  if (e.VoieSerie && cycleOpen_ && e.VoieSerie.tracing())
    e.VoieSerie.traceNote(coreArg("Valeur voie %1 : %2 (%3 ms après le début du cycle)",
                                  {std::to_string(i + 1), channels_.appareil(i).NomValeurUniteCourante(e.ValeurCourante),
                                   std::to_string(e.replyCompletedAt - cycleStart_)}));
}

// The channels right after channel c that use the same port and the same
// request read the same reply: one request serves them all. Only adjacent
// channels share; a later channel with the same port and request beyond a
// different one is asked in its own turn.
void PollingCycle::handOnSharedReply(indiceVoie c, const ByteString& copie) {
  const Tappareil& ref = channels_.appareil(c);
  if (isVendor(ref)) return;
  for (indiceVoie j = c + 1; j < channels_.count(); ++j) {
    const Tappareil& a = channels_.appareil(j);
    if (isVendor(a) || a.ComNumber != ref.ComNumber || a.Demande != ref.Demande) break;
    channels_.state(j).ChaineLue = copie;
    answered_[static_cast<std::size_t>(j)] = true;
    readReply(j);
    stamp(j);
    channels_.showValue(j);
  }
}

// A complete reply of a channel whose turn it is not (a device sending on
// its own while another channel is awaited, or a late reply): it updates
// that channel only and leaves the cycle where it is, still awaiting a reply.
void PollingCycle::readOutOfTurn(indiceVoie r) {
  readValue(r);
  stamp(r);
  if (channels_.state(r).depassement) ConfirmeDepassement(r);
  channels_.showValue(r);
  if (redrawsCursors()) view_.postCursorRedraw();
}

// Every channel of the cycle has answered. Only a whole cycle clears "Pas de
// réponse": a silent instrument stops the cycle at its channel, and another
// instrument sending on its own meanwhile must not hide it. The engine
// records the point (its waits may handle events) before the cycle starts
// again from channel 0.
void PollingCycle::endIfAnswered() {
  if (!cycleOpen_ || channels_.count() == 0) return;
  for (int i = 0; i < channels_.count(); ++i)
    if (!answered_[static_cast<std::size_t>(i)]) return;
  endOfCycle();
}

void PollingCycle::endOfCycle() {
  cycleOpen_ = false;
  Reponse = true;
  flushTraces();
  const bool toutesStables = updateStability();
  if (events_.cycleEnded) events_.cycleEnded(toutesStables);
  view_.showCycle();  // the readings, the point and the stability in one repaint
}

// The ports' traces of the cycle go out to their files, once per port.
void PollingCycle::flushTraces() {
  std::array<bool, kLanes> done{};
  for (int i = 0; i < channels_.count(); ++i) {
    PortLease& lease = channels_.state(i).VoieSerie;
    const int com = lease.comNumber();
    if (!lease || com <= 0 || com >= kLanes || done[static_cast<std::size_t>(com)]) continue;
    done[static_cast<std::size_t>(com)] = true;
    lease.flushRecords();
  }
}

// The stability buttons of the shown channels; true when every one is down
// (what a titration waits for).
bool PollingCycle::updateStability() {
  bool toutesStables = true;
  for (int i = 0; i < channels_.count(); ++i) {
    if (!channels_.indicatorShown(i)) continue;
    const bool stable = channels_.state(i).isStable(channels_.appareil(i));
    const ChannelDisplay& d = channels_.display(i);
    if (d.StableApp) d.StableApp->setDown(stable);
    view_.setStabilityHint(i, coreTr("AcquisitionEngine", TexteStabilite[stable ? 1 : 0]));
    toutesStables = toutesStables && stable;
  }
  return toutesStables;
}

void PollingCycle::TraiteMaitre() {
  const int n = channels_.count();
  if (n == 0) return;
  const indiceVoie m = std::clamp<indiceVoie>(store_.voieMaitre, 0, n - 1);
  const Tappareil& maitre = channels_.appareil(m);
  const ByteString copie = channels_.state(m).ChaineLue;
  readReply(m);
  stamp(m);
  if (channels_.state(m).depassement) ConfirmeDepassement(m);
  Reponse = true;
  channels_.showValue(m);
  for (int i = 0; i < n; ++i) {
    if (i == m) continue;
    const Tappareil& a = channels_.appareil(i);
    ChannelState& e = channels_.state(i);
    if (isVendor(a)) {
      readValue(i);  // read at once, as in a polling cycle
      stamp(i);
      channels_.showValue(i);
    } else if (a.ComNumber == maitre.ComNumber) {
      e.ChaineLue = copie;
      readReply(i);
      stamp(i);
      keepAfterRecord(e.ChaineLue, a);
      if (e.depassement) ConfirmeDepassement(i);
      channels_.showValue(i);
    } else if (!a.EnvoiDirect && e.VoieSerieOK) {
      sendRequest(i);  // its reply comes through portData
    }
  }
  if (control_.state() == eaAttente) view_.postCursorRedraw();
  keepAfterRecord(channels_.state(m).ChaineLue, maitre);
  if (events_.masterMessageRead) events_.masterMessageRead();
  view_.showCycle();
}

// The question is modal and events go on meanwhile: a further out-of-range
// reading that arrives while it is open is discarded (NaN) without a second
// question on top of the first.
void PollingCycle::ConfirmeDepassement(indiceVoie c) {
  if (c < 0 || c >= channels_.count()) return;
  Tappareil& a = channels_.appareil(c);
  ChannelState& e = channels_.state(c);
  if (rangeQuestionOpen_) {
    e.ValeurCourante = kNaN;
    return;
  }
  const double v = e.ValeurCourante;
  // An overflow ("1E400", "inf") gives no value: nothing to confirm, and no
  // range to stretch to it.
  if (std::isnan(v)) return;
  rangeQuestionOpen_ = true;
  const bool correcte = view_.confirm(coreArg(coreTr("PollingCycle", "%1 valeur correcte ?"), {a.NomValeurUniteCourante(v)}));
  if (correcte) {
    if (v < a.ValMini) {
      double mini = v - (a.ValMaxi - a.ValMini) / 10;
      if (mini < 0 && v >= 0) mini = 0;
      a.ValMini = mini;
    }
    if (v > a.ValMaxi) a.ValMaxi = v + (a.ValMaxi - a.ValMini) / 10;
    channels_.applyRange(c);
    view_.repaintPlot();
  } else {
    channels_.state(c).ValeurCourante = kNaN;
    a.FiltrageDepassement = view_.confirm(coreTr("PollingCycle", "Ne plus poser la question ?"));
  }
  rangeQuestionOpen_ = false;
}

}  // namespace acq
