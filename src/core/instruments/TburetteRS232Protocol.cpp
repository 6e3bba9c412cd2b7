// The burette's command exchanges: one command and its reply at a time on the
// burette's port, the identification and set-up, the fill, the deliveries and
// the reading of the volume delivered.
#include "instruments/TburetteRS232.h"

#include "units/Kitutil.h"
#include "platform/Translate.h"

#include <algorithm>
#include <cctype>
#include <cmath>
#include <limits>

namespace acq {

namespace {

bool contient(const ByteString& texte, std::string_view motif) { return texte.find(motif) != ByteString::npos; }

// Keeps the burette busy for one exchange, whatever way the exchange ends.
class Occupee {
 public:
  // Sets the flag when built and clears it when destroyed, so every return from lit, early or not,
  // leaves the burette free again; copying is deleted so only one object clears it.
  explicit Occupee(bool& busy) : busy_(busy) { busy_ = true; }
  ~Occupee() { busy_ = false; }
  Occupee(const Occupee&) = delete;
  Occupee& operator=(const Occupee&) = delete;

 private:
  bool& busy_;
};

}  // namespace

// Clock and pump are kept as plain pointers and must outlive their use here. The timer starts
// disabled, and its callback ends the delivery through finLivraison.
void TburetteRS232::setTemps(Clock& clock, EventPump& pump, TimerFactory& timers) {
  clock_ = &clock;
  pump_ = &pump;
  minuterie_ = timers.createTimer();
  livraison_ = false;
  minuterie_->setEnabled(false);
  minuterie_->setOnTimer([this] { finLivraison(); });
}

// Releases the timer first, so its callback can no longer run. Without clock and pump, lit returns
// empty until setTemps is called again.
void TburetteRS232::oublieTemps() {
  minuterie_.reset();
  onLivree_ = {};
  livraison_ = false;
  clock_ = nullptr;
  pump_ = nullptr;
}

// The early return makes a second call do nothing, so the timer and attendLivraison may both end
// the same delivery. tVerse then marks the end of the delivery.
void TburetteRS232::finLivraison() {
  if (minuterie_) minuterie_->setEnabled(false);
  if (!livraison_) return;
  livraison_ = false;
  if (clock_ != nullptr) tVerse = clock_->now();
  if (onLivree_) onLivree_();
}

void TburetteRS232::attendLivraison() {
  if (!livraison_ || clock_ == nullptr || pump_ == nullptr) return;
  // Example: end due at tick 5000 and now 3200, so 1800 ms remain and the wait lasts up to 2800
  // ms; an end already past gives 0.
  const std::uint64_t maintenant = clock_->tickCount();
  const auto resteMs = finLivraisonMs_ > maintenant ? static_cast<int>(finLivraisonMs_ - maintenant) : 0;
  // The timer ends the delivery while events are handled; a margin covers a
  // timer that ticks a little late.
  pump_->waitFor(resteMs + 1000, [this] { return !livraison_; });
  // Ends the delivery even if the timer never fired within the wait.
  finLivraison();
}

ByteString TburetteRS232::lit(const ByteString& ordre, int timeOut) {
  ByteString result;
  if (!VoieSerie || busy || clock_ == nullptr || pump_ == nullptr) return result;
  // A delivery still running is finished first, so no command is sent while the timer counts one
  // down.
  attendLivraison();
  if (busy) return result;  // an exchange began while the delivery ended
  Occupee occupee(busy);
  // A port that failed (unplugged) gives no exchange, or what arrived.
  if (!VoieSerie.isOpen()) return result;
  PortLease port = VoieSerie.nest({});
  // Stale bytes are discarded, so what is read can only follow this command.
  if (!port.flushInput() || !port.send(prefixe + ordre + "\r\n")) return result;
  // The time-out is counted in units of kTickMs ticks, not in milliseconds.
  const std::uint64_t debut = clock_->tickCount() / kTickMs;
  const auto fin = debut + static_cast<std::uint64_t>(std::max(timeOut, 0));
  int count = 0;
  while (count < 2 && clock_->tickCount() / kTickMs < fin) {
    if (!port.charReady()) {
      // Until the next byte or the end of the time-out, handling events meanwhile.
      const auto resteMs = static_cast<int>(fin * kTickMs - clock_->tickCount());
      // At least 1 ms, so a deadline that has just passed still gives one short wait.
      pump_->waitFor(std::max(resteMs, 1), [&port] { return port.charReady(); });
      continue;
    }
    const char c = port.getChar();
    if (static_cast<unsigned char>(c) >= 32) {
      result += c;
    } else if ((c == '\r' || c == '\n') && result.size() > 2) {
      ++count;
    }
  }
  return result;
}

// With prefix "01", the reply must contain "01Y".
bool TburetteRS232::ecrit(const ByteString& ordre, int timeOut) {
  return contient(lit(ordre, timeOut), prefixe + "Y");
}

bool TburetteRS232::initBurette() {
  // A flag left set would make lit refuse every exchange below.
  busy = false;
  initialisee = false;
  if (!VoieSerie) {
    erreurInit = coreTr("PortPool", "Voie série non initialisée");
    return false;
  }
  prefixe = "01";
  identification = lit("RH", 4);
  // A reply with "ERROR", an empty reply or a busy flag gets one retry after 500 ms.
  if (contient(identification, "ERROR") || busy || identification.empty()) {
    if (pump_ != nullptr) pump_->waitFor(500, {});
    identification = lit("RH", 4);
  }
  if (!contient(identification, "T")) {
    erreurInit = coreTr("TburetteRS232", "Burette Schott Titronic non trouvée");
    return false;
  }
  if (contient(identification, "universal")) {
    prefixe = "99";
    ecrit("AA01", 18);
    prefixe = "01";
  }
  const ByteString capacite = lit("RA", 4);
  // A colon followed by two digits sets the capacity, e.g. ":50" gives 50. Anything else after the
  // colon gives 20, and no colon keeps ValMaxi as it was.
  if (const auto deuxPoints = capacite.find(':'); deuxPoints != ByteString::npos) {
    const ByteString chiffres = capacite.substr(deuxPoints + 1, 2);
    const bool entier = chiffres.size() == 2 && std::isdigit(static_cast<unsigned char>(chiffres[0])) &&
                        std::isdigit(static_cast<unsigned char>(chiffres[1]));
    ValMaxi = entier ? std::stoi(chiffres) : 20;
  }
  ValeurCourante = 0;
  ecrit("GDM10,0", 6);
  vitesseVerse = 10;
  ecrit("MO2", 6);
  volumeVerse = 0;
  // A busy burette is only noted in erreurInit; set-up still counts as done.
  erreurInit = busy ? coreTr("TburetteRS232", "Burette occupée (busy) ?") : "";
  initialisee = true;
  return true;
}

void TburetteRS232::reset() {
  // Without a clock, the loop below runs once, because its condition fails on the null clock.
  const std::uint64_t limite = (clock_ != nullptr ? clock_->tickCount() / kTickMs : 0) + 1080;
  ecrit("BF", 9);
  ByteString r;
  do {
    if (pump_ != nullptr) pump_->waitFor(1, {});
    r = lit("RS", 4);
  } while (!contient(r, "READY") && clock_ != nullptr && clock_->tickCount() / kTickMs < limite);
  ecrit("BN", 9);
  ValeurCourante = 0;
}

void TburetteRS232::verse(double dv) {
  if (std::isnan(dv)) dv = VolumeMin;
  // The upper bound is never below VolumeMin, so an inverted range still clamps to VolumeMin.
  dv = std::clamp(dv, VolumeMin, std::max(VolumeMin, VolumeMax));
  // Rounds down to a multiple of VolumeMin; the 1e-9 absorbs rounding. Example: 0.3 / 0.1 is
  // 2.9999999999999996, which becomes 3, so v is 0.3.
  const double v = VolumeMin * std::floor(dv / VolumeMin + 1e-9);
  ecrit("DA" + ReelVersAnsiFixe(v, 4, 2), 6);
  // A burette never set up is timed at the speed initBurette gives it.
  const int vitesse = vitesseVerse > 0 ? vitesseVerse : 10;
  // Example: v 0.5 at speed 10 gives 3 s; the -1e-6 below keeps a value of 3000.0000001 ms from
  // becoming 3001.
  deltatVerse = v * 60 / vitesse;
  // volume() falls back to this expected total when the burette's reply cannot be read.
  volumeVerse = ValeurCourante + v;
  const int attenteMs = static_cast<int>(std::ceil(deltatVerse * 1000 - 1e-6));
  // Without timer, clock or pump, the delivery is waited out on the spot.
  if (clock_ == nullptr || pump_ == nullptr || !minuterie_) {
    if (pump_ != nullptr) pump_->waitFor(attenteMs, {});
    if (clock_ != nullptr) tVerse = clock_->now();
    return;
  }
  livraison_ = true;
  finLivraisonMs_ = clock_->tickCount() + static_cast<std::uint64_t>(attenteMs);
  minuterie_->setInterval(std::max(attenteMs, 1));
  minuterie_->setEnabled(true);
}

double TburetteRS232::volume() {
  // Takes the first run of digits and dots after "V=". For example, "V= 12.34" gives "12.34".
  const ByteString r = lit("VO", 4);
  const auto position = r.find("V=");
  if (position == ByteString::npos) return volumeVerse;
  std::size_t debut = position;
  auto chiffre = [&r](std::size_t i) { return std::isdigit(static_cast<unsigned char>(r[i])) || r[i] == '.'; };
  while (debut < r.size() && !chiffre(debut)) ++debut;
  if (debut >= r.size()) return volumeVerse;
  std::size_t fin = debut;
  while (fin < r.size() && chiffre(fin)) ++fin;
  return ChaineVersReel(r.substr(debut, fin - debut));
}

long long TburetteRS232::secondesDepuisVerse() const {
  if (clock_ == nullptr) return 0;
  // now and tVerse are in days, hence the factor 86400. Example: 0.0001 days is 8.64 s, which
  // gives 8.
  const double secondes = std::fabs(clock_->now() - tVerse) * 86400.0;
  return static_cast<long long>(std::floor(secondes + 1e-6));
}

// Both tests are false during a delivery, and both are strict. With DeltatMax 5, this one holds
// from 6 whole seconds.
bool TburetteRS232::delaiMaxEcoule() const { return !livraison_ && secondesDepuisVerse() > DeltatMax; }

bool TburetteRS232::delaiMinEcoule() const { return !livraison_ && secondesDepuisVerse() > DeltatMin; }

}  // namespace acq
