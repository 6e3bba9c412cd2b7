// The polling cycle and the reception: the timer's tick, the request of each
// channel in turn, the bytes arriving from the ports (or from the WTW replay),
// the reading of a complete reply, the master device's messages and the
// question about a value out of the device's range.
#include "acquisition/AcquisitionEngine.h"

#include "units/Kitutil.h"

#include <algorithm>
#include <cmath>
#include <limits>

namespace acq {

namespace {

const double kNaN = std::numeric_limits<double>::quiet_NaN();

// Bytes kept of a reply that does not end (an instrument sending noise or one
// endless line); the oldest go beyond this. No instrument's reply comes near.
constexpr std::size_t kLongueurMaxReponse = 65536;

// Printable bytes and TAB, LF, CR, XON, XOFF reach the buffers; other
// control bytes are dropped.
bool keepByte(char c) {
  const auto b = static_cast<unsigned char>(c);
  return b >= 32 || b == 9 || b == 10 || b == 13 || b == 17 || b == 19;
}

// The exact number of CR (NombreRetours counts modulo 256).
std::size_t countCR(const ByteString& s) { return static_cast<std::size_t>(std::count(s.begin(), s.end(), '\r')); }

bool isVendor(const Tappareil& a) { return a.isOrigalys || a.isSysam; }

}  // namespace

void AcquisitionEngine::TimerTimer() {
  view_.setNoReplyText(Reponse ? "" : "Pas de réponse");
  Reponse = false;
  VoieCourante = 0;
  InterrogeVoie();
}

void AcquisitionEngine::InterrogeVoie() {
  if (VoieCourante < 0 || VoieCourante >= NbreVoies()) return;
  Tappareil& a = appareil(VoieCourante);
  if (a.EnvoiDirect || isVendor(a)) {
    TraiteReponse();
    return;
  }
  if (!a.VoieSerieOK) return;  // the cycle stops here until the next tick
  // Channels after the first on a port wait for the replies before them; the
  // wait keeps handling events, so a tick may start a new cycle meanwhile.
  if (a.Attente > 0) pump_.waitFor((a.Attente / 55) * 55, [] { return false; });
  if (a.VoieSerieOK) sendRequest(a);
}

void AcquisitionEngine::sendRequest(Tappareil& a) {
  if (!a.VoieSerie) return;
  try {
    a.VoieSerie->flushInBuffer();
    a.ChaineLue.clear();
    a.VoieSerie->putString(a.Demande);
  } catch (const SerialPortError&) {
    // No request went out: no reply comes, and the next tick shows it.
  }
}

void AcquisitionEngine::TriggerAvail(SerialPort* CP, std::size_t Count) {
  ByteString bytes;
  for (std::size_t i = 0; i < Count; ++i) {
    char c = '\0';
    if (CP)
      c = CP->charReady() ? CP->getChar() : '\0';
    else
      c = wtw.nextByte();
    if (keepByte(c)) bytes += c;
  }
  if (EtatAcq == eaNone) return;  // a dialog is open: the bytes are lost
  indiceVoie r = 0;
  if (!channelOfPort(CP, r)) return;
  Tappareil& a = appareil(r);
  appendReceived(a, bytes);
  if (!replyComplete(a)) return;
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
// channel on that port.
bool AcquisitionEngine::channelOfPort(SerialPort* CP, indiceVoie& voie) const {
  if (VoieCourante >= 0 && VoieCourante < NbreVoies() && appareil(VoieCourante).VoieSerie == CP) {
    voie = VoieCourante;
    return true;
  }
  for (int i = 0; i < NbreVoies(); ++i) {
    if (appareil(i).VoieSerie == CP) {
      voie = i;
      return true;
    }
  }
  return false;
}

// A device that sends on its own keeps only its last record: the last
// NbreCarac bytes, or its last NbreLignes lines. A reply that never ends
// keeps only its last kLongueurMaxReponse bytes.
void AcquisitionEngine::appendReceived(Tappareil& a, const ByteString& bytes) const {
  ByteString& s = a.ChaineLue;
  s += bytes;
  if (s.size() > kLongueurMaxReponse) s.erase(0, s.size() - kLongueurMaxReponse);
  if (!a.EnvoiDirect) return;
  if (a.FormatFixe) {
    if (a.NbreCarac >= 0 && s.size() > static_cast<std::size_t>(a.NbreCarac))
      s.erase(0, s.size() - static_cast<std::size_t>(a.NbreCarac));
    return;
  }
  while (countCR(s) > a.NbreLignes) s.erase(0, s.find('\r') + 1);
  if (!s.empty() && s.front() == '\n') s.erase(0, 1);
}

bool AcquisitionEngine::replyComplete(const Tappareil& a) const {
  if (a.FormatFixe) return static_cast<std::int64_t>(a.ChaineLue.size()) >= a.NbreCarac;
  return countCR(a.ChaineLue) >= a.NbreLignes;
}

void AcquisitionEngine::readValue(Tappareil& a) {
  if (isVendor(a)) {
    a.depassement = false;
    a.ValeurCourante = vendor_ ? vendor_->readValue(a) : kNaN;
    return;
  }
  a.SetValeurCourante();
}

void AcquisitionEngine::afficheValeur(const Tappareil& a) const {
  if (a.LabelApp) a.LabelApp->setText(a.NomValeurUniteCourante());
}

void AcquisitionEngine::TraiteReponse() {
  if (VoieCourante < 0 || VoieCourante >= NbreVoies()) {
    VoieCourante = 0;
    return;
  }
  const indiceVoie c = VoieCourante;
  Tappareil& d = appareil(c);
  const ByteString copie = d.ChaineLue;
  readValue(d);
  if (d.depassement) ConfirmeDepassement(c);
  afficheValeur(d);
  if (EtatAcq == eaAttente || ModeAcq == maIncrement || ModeAcq == maClavier) view_.postCursorRedraw();
  if (d.EnvoiDirect && ModeAcq == maAppareilMaitre) d.ChaineLue.clear();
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
    Tappareil& j = appareil(VoieCourante + 1);
    if (isVendor(j) || j.ComNumber != ref.ComNumber || j.Demande != ref.Demande) break;
    j.ChaineLue = copie;
    j.SetValeurCourante();
    afficheValeur(j);
    ++VoieCourante;
  }
}

// A complete reply of a channel whose turn it is not (a device sending on
// its own while another channel is awaited, or a late reply): it updates
// that channel only and leaves the cycle where it is, still awaiting a reply.
void AcquisitionEngine::readOutOfTurn(indiceVoie r) {
  Tappareil& a = appareil(r);
  readValue(a);
  if (a.depassement) ConfirmeDepassement(r);
  afficheValeur(a);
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
        EnregistrePoint();
    } else if (ModeAcq == maIncrement || ModeAcq == maClavier) {
      EnregistrePoint();
    } else if (ModeAcq == maBuretteRS232 && burette_ != nullptr) {
      titrationCycle(toutesStables);
    }
  }
  VoieCourante = 0;
}

// The stability buttons of the shown channels; true when every one is down
// (what a titration waits for).
bool AcquisitionEngine::updateStability() {
  bool toutesStables = true;
  for (int i = 0; i < NbreVoies(); ++i) {
    if (!stabiliteVisible_[static_cast<std::size_t>(i)]) continue;
    const Tappareil& a = appareil(i);
    const bool stable = a.isStable();
    if (a.StableApp) a.StableApp->setDown(stable);
    view_.setStabilityHint(i, TexteStabilite[stable ? 1 : 0]);
    toutesStables = toutesStables && stable;
  }
  return toutesStables;
}

// After a master message: a fixed-format buffer keeps what follows its first
// record, a variable one is emptied.
void AcquisitionEngine::keepAfterRecord(Tappareil& a) const {
  if (a.FormatFixe && a.NbreCarac >= 0 && a.ChaineLue.size() > static_cast<std::size_t>(a.NbreCarac))
    a.ChaineLue.erase(0, static_cast<std::size_t>(a.NbreCarac));
  else
    a.ChaineLue.clear();
}

void AcquisitionEngine::TraiteMaitre() {
  if (NbreVoies() == 0) return;
  const indiceVoie m = std::clamp<indiceVoie>(store_.voieMaitre, 0, NbreVoies() - 1);
  Tappareil& maitre = appareil(m);
  const ByteString copie = maitre.ChaineLue;
  maitre.SetValeurCourante();
  if (maitre.depassement) ConfirmeDepassement(m);
  Reponse = true;
  afficheValeur(maitre);
  for (int i = 0; i < NbreVoies(); ++i) {
    if (i == m) continue;
    Tappareil& a = appareil(i);
    if (isVendor(a)) {
      readValue(a);  // read at once, as in a polling cycle
      afficheValeur(a);
    } else if (a.ComNumber == maitre.ComNumber) {
      a.ChaineLue = copie;
      a.SetValeurCourante();
      keepAfterRecord(a);
      if (a.depassement) ConfirmeDepassement(i);
      afficheValeur(a);
    } else if (!a.EnvoiDirect && a.VoieSerieOK) {
      sendRequest(a);  // its reply comes through TriggerAvail
    }
  }
  if (EtatAcq == eaAttente) view_.postCursorRedraw();
  keepAfterRecord(maitre);
  if (EtatAcq == eaEnCours) {
    EnregistrePoint();
    if (CodeBeep >= 1 && CodeBeep <= static_cast<std::int32_t>(CodesBip.size()))
      view_.beep(CodesBip[static_cast<std::size_t>(CodeBeep - 1)]);
  }
}

// The question is modal and events go on meanwhile: a further out-of-range
// reading that arrives while it is open is discarded (NaN) without a second
// question on top of the first.
void AcquisitionEngine::ConfirmeDepassement(indiceVoie c) {
  if (c < 0 || c >= NbreVoies()) return;
  Tappareil& a = appareil(c);
  if (rangeQuestionOpen_) {
    a.ValeurCourante = kNaN;
    return;
  }
  rangeQuestionOpen_ = true;
  const double v = a.ValeurCourante;
  const bool correcte = view_.confirm(a.NomValeurUniteCourante() + " valeur correcte ?");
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
    a.ValeurCourante = kNaN;
    a.FiltrageDepassement = view_.confirm("Ne plus poser la question ?");
  }
  rangeQuestionOpen_ = false;
}

void AcquisitionEngine::TimerWTW1Timer() {
  timerWTW2_->setEnabled(true);
  wtw.restart();
}

void AcquisitionEngine::TimerWTW2Timer() {
  bool finLigne = false;
  const std::size_t n = wtw.chunkLength(finLigne);
  TriggerAvail(nullptr, n);
  if (finLigne && wtw.nextLine()) timerWTW2_->setEnabled(false);
}

}  // namespace acq
