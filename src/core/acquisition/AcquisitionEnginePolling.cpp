// The polling cycle and the reception: the timer's tick, the request of each
// channel in turn, the bytes arriving from the ports (or from the WTW replay),
// the reading of a complete reply, the master device's messages and the
// question about a value out of the device's range.
#include "acquisition/AcquisitionEngine.h"

#include "instruments/ReplyFraming.h"
#include "units/Kitutil.h"

#include <algorithm>
#include <cmath>
#include <limits>

namespace acq {

namespace {

const double kNaN = std::numeric_limits<double>::quiet_NaN();

bool isVendor(const Tappareil& a) { return a.isOrigalys || a.isSysam; }

}  // namespace

void AcquisitionEngine::tick() {
  view_.setNoReplyText(Reponse ? "" : "Pas de réponse");
  view_.showCycle();  // what a cycle left unfinished showed
  view_.cycleStarted();
  Reponse = false;
  VoieCourante = 0;
  InterrogeVoie();
}

void AcquisitionEngine::InterrogeVoie() {
  if (VoieCourante < 0 || VoieCourante >= NbreVoies()) return;
  const indiceVoie i = VoieCourante;
  const Tappareil& a = appareil(i);
  if (a.EnvoiDirect || isVendor(a)) {
    TraiteReponse();
    return;
  }
  if (!etat(i).VoieSerieOK) return;  // the cycle stops here until the next tick
  // Channels after the first on a port wait for the replies before them; the
  // wait keeps handling events, so a tick may start a new cycle meanwhile.
  const std::uint16_t attente = etat(i).Attente;
  if (attente > 0) pump_.waitFor((attente / 55) * 55, [] { return false; });
  if (i < NbreVoies() && etat(i).VoieSerieOK) sendRequest(i);
}

// No request that goes out gives no reply, and the next tick shows it.
void AcquisitionEngine::sendRequest(indiceVoie i) {
  ChannelState& e = etat(i);
  if (!e.VoieSerie) return;
  if (!e.VoieSerie.flushInput()) return;
  e.ChaineLue.clear();
  (void)e.VoieSerie.send(appareil(i).Demande);
}

// `Count` bytes are waiting on COM `com`; com 0: the WTW replay hands its bytes.
void AcquisitionEngine::TriggerAvail(int com, std::size_t Count) {
  ByteString bytes;
  PortLease* port = nullptr;
  for (ChannelState& e : etats_)
    if (com != 0 && e.VoieSerie.comNumber() == com) port = &e.VoieSerie;
  for (std::size_t i = 0; i < Count; ++i) {
    char c = '\0';
    if (com == 0)
      c = wtw.nextByte();
    else if (port != nullptr)
      c = port->charReady() ? port->getChar() : '\0';
    if (keptByte(c)) bytes += c;
  }
  if (EtatAcq == eaNone) return;  // a dialog is open: the bytes are lost
  indiceVoie r = 0;
  if (!channelOfPort(com, r)) return;
  const Tappareil& a = appareil(r);
  appendReceived(etat(r).ChaineLue, bytes, a);
  if (!replyComplete(etat(r).ChaineLue, a)) return;
  if (a.EnvoiDirect && ModeAcq == maAppareilMaitre) {
    dateReception = clock_.now();
    TraiteMaitre();
  } else if (r == VoieCourante && ModeAcq != maAppareilMaitre) {
    TraiteReponse();
  } else {
    // Out of turn, or in master mode, where the master's messages drive
    // everything and there is no polling cycle to advance.
    readOutOfTurn(r);
  }
}

// The channel polled now when the bytes come from its port, else the first
// channel on that port (0: the channels without a port).
bool AcquisitionEngine::channelOfPort(int com, indiceVoie& voie) const {
  if (VoieCourante >= 0 && VoieCourante < NbreVoies() && etat(VoieCourante).VoieSerie.comNumber() == com) {
    voie = VoieCourante;
    return true;
  }
  for (int i = 0; i < NbreVoies(); ++i) {
    if (etat(i).VoieSerie.comNumber() == com) {
      voie = i;
      return true;
    }
  }
  return false;
}

void AcquisitionEngine::readValue(indiceVoie i) {
  Tappareil& a = appareil(i);
  ChannelState& e = etat(i);
  if (isVendor(a)) {
    e.depassement = false;
    e.ValeurCourante = vendor_ ? vendor_->readValue(a) : kNaN;
    return;
  }
  e.readReceived(a, decimalSeparator());
}

void AcquisitionEngine::readReply(indiceVoie i) { etat(i).readReceived(appareil(i), decimalSeparator()); }

void AcquisitionEngine::afficheValeur(indiceVoie i) const {
  const ChannelDisplay& d = affichages_[static_cast<std::size_t>(i)];
  if (d.LabelApp) d.LabelApp->setText(appareil(i).NomValeurUniteCourante(etat(i).ValeurCourante));
}

void AcquisitionEngine::TraiteReponse() {
  if (VoieCourante < 0 || VoieCourante >= NbreVoies()) {
    VoieCourante = 0;
    return;
  }
  const indiceVoie c = VoieCourante;
  const ByteString copie = etat(c).ChaineLue;
  readValue(c);
  if (etat(c).depassement) ConfirmeDepassement(c);
  afficheValeur(c);
  if (EtatAcq == eaAttente || ModeAcq == maIncrement || ModeAcq == maClavier) view_.postCursorRedraw();
  if (appareil(c).EnvoiDirect && ModeAcq == maAppareilMaitre) etat(c).ChaineLue.clear();
  handOnSharedReply(copie);
  ++VoieCourante;
  if (VoieCourante < NbreVoies()) {
    InterrogeVoie();
    return;
  }
  endOfCycle();
}

// The channels right after the current one that use the same port and the
// same request read the same reply: one request serves them all. Only
// adjacent channels share; a later channel with the same port and request
// beyond a different one is polled in its own turn.
void AcquisitionEngine::handOnSharedReply(const ByteString& copie) {
  const Tappareil& ref = appareil(VoieCourante);
  if (isVendor(ref)) return;
  while (VoieCourante + 1 < NbreVoies()) {
    const indiceVoie j = VoieCourante + 1;
    const Tappareil& a = appareil(j);
    if (isVendor(a) || a.ComNumber != ref.ComNumber || a.Demande != ref.Demande) break;
    etat(j).ChaineLue = copie;
    readReply(j);
    afficheValeur(j);
    ++VoieCourante;
  }
}

// A complete reply of a channel whose turn it is not (a device sending on
// its own while another channel is awaited, or a late reply): it updates
// that channel only and leaves the cycle where it is, still awaiting a reply.
void AcquisitionEngine::readOutOfTurn(indiceVoie r) {
  readValue(r);
  if (etat(r).depassement) ConfirmeDepassement(r);
  afficheValeur(r);
  if (EtatAcq == eaAttente || ModeAcq == maIncrement || ModeAcq == maClavier) view_.postCursorRedraw();
}

// Every channel of the cycle has answered. Only a whole cycle clears "Pas de
// réponse": a silent instrument stops the cycle at its channel, and another
// instrument sending on its own meanwhile must not hide it.
void AcquisitionEngine::endOfCycle() {
  Reponse = true;
  const bool toutesStables = updateStability();
  if (EtatAcq == eaEnCours) {
    const indiceVecteur N = store_.NbrePoints;
    if (ModeAcq == maTemps) {
      // A device sending on its own completes many cycles: a point is taken
      // only once its preset time is reached.
      if (!envoiDirectGlb || N == 0 ||
          elapsedRounded(clock_.now()) >= store_.mondeX.valeur[std::min<std::size_t>(N, SampleStore::capacity - 1)])
        recordPoint();
    } else if (ModeAcq == maIncrement || ModeAcq == maClavier) {
      recordPoint();
    } else if (ModeAcq == maBuretteRS232 && burette_ != nullptr) {
      titrationCycle(toutesStables);
    }
  }
  VoieCourante = 0;
  view_.showCycle();
}

// The stability buttons of the shown channels; true when every one is down
// (what a titration waits for).
bool AcquisitionEngine::updateStability() {
  bool toutesStables = true;
  for (int i = 0; i < NbreVoies(); ++i) {
    if (!stabiliteVisible_[static_cast<std::size_t>(i)]) continue;
    const bool stable = etat(i).isStable(appareil(i));
    const ChannelDisplay& d = affichages_[static_cast<std::size_t>(i)];
    if (d.StableApp) d.StableApp->setDown(stable);
    view_.setStabilityHint(i, TexteStabilite[stable ? 1 : 0]);
    toutesStables = toutesStables && stable;
  }
  return toutesStables;
}

void AcquisitionEngine::TraiteMaitre() {
  if (NbreVoies() == 0) return;
  const indiceVoie m = std::clamp<indiceVoie>(store_.voieMaitre, 0, NbreVoies() - 1);
  const Tappareil& maitre = appareil(m);
  const ByteString copie = etat(m).ChaineLue;
  readReply(m);
  if (etat(m).depassement) ConfirmeDepassement(m);
  Reponse = true;
  afficheValeur(m);
  for (int i = 0; i < NbreVoies(); ++i) {
    if (i == m) continue;
    const Tappareil& a = appareil(i);
    if (isVendor(a)) {
      readValue(i);  // read at once, as in a polling cycle
      afficheValeur(i);
    } else if (a.ComNumber == maitre.ComNumber) {
      etat(i).ChaineLue = copie;
      readReply(i);
      keepAfterRecord(etat(i).ChaineLue, a);
      if (etat(i).depassement) ConfirmeDepassement(i);
      afficheValeur(i);
    } else if (!a.EnvoiDirect && etat(i).VoieSerieOK) {
      sendRequest(i);  // its reply comes through TriggerAvail
    }
  }
  if (EtatAcq == eaAttente) view_.postCursorRedraw();
  keepAfterRecord(etat(m).ChaineLue, maitre);
  if (EtatAcq == eaEnCours) {
    recordPoint();
    if (CodeBeep >= 1 && CodeBeep <= static_cast<std::int32_t>(CodesBip.size()))
      view_.beep(CodesBip[static_cast<std::size_t>(CodeBeep - 1)]);
  }
  view_.showCycle();
}

// The question is modal and events go on meanwhile: a further out-of-range
// reading that arrives while it is open is discarded (NaN) without a second
// question on top of the first.
void AcquisitionEngine::ConfirmeDepassement(indiceVoie c) {
  if (c < 0 || c >= NbreVoies()) return;
  Tappareil& a = appareil(c);
  if (rangeQuestionOpen_) {
    etat(c).ValeurCourante = kNaN;
    return;
  }
  rangeQuestionOpen_ = true;
  const double v = etat(c).ValeurCourante;
  const bool correcte = view_.confirm(a.NomValeurUniteCourante(v) + " valeur correcte ?");
  if (correcte) {
    if (v < a.ValMini) {
      double mini = v - (a.ValMaxi - a.ValMini) / 10;
      if (mini < 0 && v >= 0) mini = 0;
      a.ValMini = mini;
    }
    if (v > a.ValMaxi) a.ValMaxi = v + (a.ValMaxi - a.ValMini) / 10;
    store_.mondeY[static_cast<std::size_t>(c)].SetMinMax(a.ValMini, a.ValMaxi);
    view_.repaintPlot();
  } else {
    etat(c).ValeurCourante = kNaN;
    a.FiltrageDepassement = view_.confirm("Ne plus poser la question ?");
  }
  rangeQuestionOpen_ = false;
}

void AcquisitionEngine::replayStart() {
  timerWTW2_->setEnabled(true);
  wtw.restart();
}

void AcquisitionEngine::replayChunk() {
  bool finLigne = false;
  const std::size_t n = wtw.chunkLength(finLigne);
  TriggerAvail(0, n);
  if (finLigne && wtw.nextLine()) timerWTW2_->setEnabled(false);
}

}  // namespace acq
