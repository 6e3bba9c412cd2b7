// A channel's reading kept: the reply read, the stability window, the unit
// read from the replies, and the stability test.
#include "instruments/ChannelState.h"

#include "platform/Cp1252.h"
#include "units/TStatistiqueDeuxVar.h"

#include <algorithm>
#include <cmath>

namespace acq {

ReplyReading ChannelState::readReceived(Tappareil& definition, char decimalSeparator) {
  ReplyReading r;
  try {
    // The value before this reading is saved first, so oldValeurCourante holds it even when
    // readReply throws and the current value becomes NaN.
    oldValeurCourante = ValeurCourante;
    // Bytes 1..4: "SRAB" when the instrument says its reading is stable.
    reponseStabLength_ = std::min<std::size_t>(ChaineLue.size(), reponseStab_.size());
    // At most four bytes are copied. When fewer have been received, reponseStab is that much
    // shorter and cannot equal "SRAB".
    std::copy_n(ChaineLue.begin(), reponseStabLength_, reponseStab_.begin());
    r = readReply(ChaineLue, definition, decimalSeparator, ValeurCourante);
    ValeurCourante = r.value;
    if (r.depassementSet) depassement = r.depassement;
    // A reply still waiting for bytes leaves the error text and replyGaveValue as the last
    // completed reply set them.
    if (r.status != ReplyStatus::Waiting) {
      texteErreur_ = r.errorText;
      replyGaveValue_ = r.status == ReplyStatus::Value;
    }
    // Only a reply with a number feeds the stability window, so an error word or an overflow
    // neither adds to it nor empties it.
    if (r.numberFound) window_.push(r.reading);
    if (!r.unitName.empty()) applyUnitName(definition, r.unitName);
    // A realigned buffer replaces ChaineLue whole. Otherwise only the consumed bytes are dropped,
    // and a partial reply stays for the next call.
    if (r.realigned)
      ChaineLue = *r.realigned;
    else
      ChaineLue.erase(0, r.consumed);
  } catch (...) {
    // After any fault the channel has no value and no error, and r is returned as it stood before
    // the fault.
    ValeurCourante = std::numeric_limits<double>::quiet_NaN();
    texteErreur_.clear();
    replyGaveValue_ = false;
  }
  return r;
}

Text ChannelState::libelleValeur(const Tappareil& definition) const {
  if (!texteErreur_.empty()) return definition.SymboleGrandeur + "=" + cp1252::decode(texteErreur_);
  return definition.NomValeurUniteCourante(ValeurCourante);
}

void ChannelState::applyUnitName(Tappareil& definition, const ByteString& name) {
  // The name is parsed only when it changes, but the definition's unit is set again on every call
  // while unite_ is correct.
  if (name != unitNameRead_) {
    Text texte = cp1252::decode(name);
    // A leading 'U' is replaced by "Ω" before the text is parsed as a unit.
    if (texte.front() == 'U') texte.replace(0, 1, "Ω");
    unite_.setUniteGrandeur(texte);
    unitNameRead_ = name;
  }
  if (unite_.Correct) definition.UniteGrandeur = unite_.UniteGrandeur();
}

bool ChannelState::isStable(const Tappareil& definition) const {
  if (definition.lectureSTAB) return reponseStab() == "SRAB";
  if (std::isnan(ValeurCourante) || window_.count() < StabilityWindow::kSize) return false;
  // Drift of the last six values: the slope of their straight line, per reading.
  static constexpr std::array<double, StabilityWindow::kSize> kRang{0, 1, 2, 3, 4, 5};
  const auto valeurs = window_.inOrder();
  TStatistiqueDeuxVar fit;
  fit.Init(kRang, valeurs, StabilityWindow::kSize);
  // Example: the values 7.00, 7.01 … 7.05 give a slope of 0.01 per reading, and 6 × 0.01 = 0.06,
  // so the reading is stable only when Derive > 0.06. A NaN Derive is never stable.
  return definition.Derive > 6 * std::fabs(fit.penteY);
}

// The line's own fields (VoieSerie, VoieSerieOK, Attente, cutReplyPending) stay with this channel
// and are not taken.
void ChannelState::takeReading(ChannelState&& other) {
  ChaineLue = std::move(other.ChaineLue);
  ValeurCourante = other.ValeurCourante;
  oldValeurCourante = other.oldValeurCourante;
  replyCompletedAt = other.replyCompletedAt;
  depassement = other.depassement;
  texteErreur_ = std::move(other.texteErreur_);
  replyGaveValue_ = other.replyGaveValue_;
  window_ = other.window_;
  reponseStab_ = other.reponseStab_;
  reponseStabLength_ = other.reponseStabLength_;
  unitNameRead_ = std::move(other.unitNameRead_);
  unite_ = std::move(other.unite_);
}

// The stability window, oldValeurCourante, depassement and the unit read are kept. cutReplyPending
// is cleared with the bytes it refers to.
void ChannelState::forgetReading() {
  ChaineLue.clear();
  ValeurCourante = std::numeric_limits<double>::quiet_NaN();
  replyCompletedAt = 0;
  texteErreur_.clear();
  replyGaveValue_ = false;
  cutReplyPending = false;
}

}  // namespace acq
