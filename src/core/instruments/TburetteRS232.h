// The motor burette of the titrations: its settings as an instrument of the
// catalogue (section "BuretteRS232" of RS232.INI), the titration settings kept
// with it, and its command protocol: each command is the prefix, the command
// and CR LF on the burette's port; replies are read by the burette itself
// under a lease of its own that takes the port's data event away.
#pragma once

#include "instruments/Tappareil.h"
#include "platform/PortPool.h"
#include "platform/Timing.h"
#include "titration/DynamicDosing.h"
#include "units/Vecteur.h"

#include <array>
#include <functional>
#include <memory>
#include <stdexcept>

namespace acq {

// The normal equations of the curve fit have no single solution.
class EsystemeLineaireError : public std::runtime_error {
 public:
  EsystemeLineaireError() : std::runtime_error("Erreur résolution système linéaire") {}
};

using Matrice4 = std::array<std::array<double, 4>, 4>;
using Vecteur4 = std::array<double, 4>;

// Solves a·x = b by Gaussian elimination with partial pivoting (the first row
// of largest magnitude on ties) and back substitution. Raises
// EsystemeLineaireError when a pivot is 1e-100 or less in magnitude.
Vecteur4 ResoudSysteme(Matrice4 a, Vecteur4 b);

class TburetteRS232 : public Tappareil {
 public:
  // The defaults of a new burette (after those of a new instrument).
  TburetteRS232();

  // Reads the instrument keys, then the burette's own, clamped; the reply
  // format and the request are fixed whatever the file says.
  void LitIni(const Text& Anom, const MemIniFile& Ini) override;
  // Writes the instrument keys, then "Mini", "Maxi", "dVMax", "dVMin", "dtMax",
  // "sensibilite", "stabilite", and "Dosage" when the section read held it or
  // the rule is no longer "Courbe" (a file of before the choice stays as it was).
  void EcritIni(MemIniFile& Ini) const override;

  // ---- Protocol ----
  // Time-outs are counted in ticks of this many milliseconds.
  static constexpr int kTickMs = 55;

  // The clock and event pump of the exchanges and waits, and the maker of the
  // timer that measures a delivery; set by whoever drives the burette (the
  // engine, a test) before any exchange. All of them must outlive their use
  // here; setting them again replaces the delivery timer.
  void setTemps(Clock& clock, EventPump& pump, TimerFactory& timers);
  // Drops the time services, the delivery timer and the callback (their
  // owner goes); a delivery under way is no longer waited for.
  void oublieTemps();
  // Called when a delivery has ended (tVerse set); empty: nobody is told.
  // Whoever sets it clears it before it goes.
  void setOnLivree(std::function<void()> onLivree) { onLivree_ = std::move(onLivree); }

  // One exchange: prefixe + ordre + CR LF sent on the burette's port, the
  // reply read until its second line end once three characters have arrived,
  // or until `timeOut` ticks have passed (what arrived so far). Bytes below
  // 32 are not kept. Empty when there is no open port, no time services or an
  // exchange is already running (busy). During a delivery the exchange waits
  // for its end first, so that commands keep their order. The port's data
  // event is taken away meanwhile (a lease of the exchange), and events keep
  // being handled while waiting.
  ByteString lit(const ByteString& ordre, int timeOut);
  // lit, then whether the reply holds the acknowledgement prefixe + "Y".
  bool ecrit(const ByteString& ordre, int timeOut);
  // Identifies the burette ("RH"), reads its capacity ("RA"), sets its speed
  // and mode. False with erreurInit set when there is no port or no Titronic
  // answers; true otherwise, erreurInit empty (or "Burette occupée (busy) ?").
  bool initBurette();
  // Fills the burette and waits (about a minute at most) until it is ready.
  void reset();
  // Delivers dv mL (VolumeMin for NaN), clamped to VolumeMin..VolumeMax and
  // rounded down to the VolumeMin grid: the command is sent, then the
  // delivery time (at vitesseVerse) is measured by a timer while the program
  // goes on; at its end tVerse is set and onLivree called. Without a timer
  // the wait handles events until the delivery time has passed.
  void verse(double dv);
  // A delivery is under way (verse sent it and its time has not passed).
  bool livraisonEnCours() const { return livraison_; }
  // The volume delivered as the burette reports it; volumeVerse when it
  // gives none, NaN when the number after "V=" does not read.
  double volume();
  // Whole seconds since the end of the last delivery > DeltatMax, > DeltatMin;
  // false while a delivery is under way.
  bool delaiMaxEcoule() const;
  bool delaiMinEcoule() const;
  // The next addition (mL) from the last 8 points of the curve: the volume
  // expected to move channel 0 (X) by ecartSensible, limited by the curvature
  // of a cubic fit of Y (volumes) against X. NaN with fewer than 8 points or
  // when the fit fails.
  double deltaY(const vecteur& X, const vecteur& Y, int N) const;

  // ---- The port ----
  // The burette's hold on its port (taken with no data handler: the burette
  // reads its replies itself); replaces the one it had.
  void bind(PortLease lease) { VoieSerie = std::move(lease); }
  // Gives the port back.
  void unbind() { VoieSerie.release(); }
  bool bound() const { return static_cast<bool>(VoieSerie); }
  // n of the COMn held; 0 when none.
  int boundPort() const { return VoieSerie.comNumber(); }

  double ValeurCourante = 0;        // volume delivered, mL

  ByteString identification;   // answer to the identification request
  Text erreurInit;             // message of the last failed or doubtful initialisation
  ByteString prefixe = "01";   // address put before every command
  bool busy = false;           // an exchange is running; a new one is refused
  double ecartSensible = 0.01; // change of the measured quantity one addition should give
  double ecartStable = 0.01;   // drift tolerance given to every channel during a titration
  double VolumeMin = 0.01;     // smallest addition and volume grid, mL
  double VolumeMax = 1;        // largest addition, mL
  std::int32_t DeltatMax = 10; // s after which the next addition comes without stability
  std::int32_t DeltatMin = 1;  // s after an addition before stability may trigger the next
  double tVerse = 0;           // when the last addition ended (time of day, days)
  double deltatVerse = 0;      // duration of the last addition, s
  double volumeVerse = 0;      // volume expected delivered after the last addition, mL
  bool rapide = false;         // kept for older files; not used
  double VolumeArret = 0;      // kept for older files; not used
  double predosage = 0;        // kept for older files; not used
  std::int32_t vitesseVerse = 0;  // delivery speed assumed for timing, mL/min
  bool modeIncrement = false;  // every addition is incrementVolume
  double incrementVolume = 0;  // the fixed addition, mL
  // How the additions are sized (key "Dosage"): "Courbe" asks the fitted
  // curve (deltaY), "Dynamique" scales the last addition to give a change of
  // ecartSensible and takes each point once the drift is below ecartStable
  // per second.
  DosingRule Dosage = DosingRule::Courbe;
  bool dosageLu = false;       // the section read named the rule
  // initBurette succeeded on the port it is bound to now; cleared when the
  // burette is bound to another port.
  bool initialisee = false;

 private:
  // Complete seconds since the end of the last delivery.
  long long secondesDepuisVerse() const;
  // The delivery's time is over: tVerse := now, onLivree told.
  void finLivraison();
  // Waits, handling events, until the delivery under way has ended.
  void attendLivraison();

  PortLease VoieSerie;  // the burette's port; empty when none

  Clock* clock_ = nullptr;
  EventPump* pump_ = nullptr;
  std::unique_ptr<Timer> minuterie_;  // measures a delivery (one tick)
  std::function<void()> onLivree_;
  bool livraison_ = false;
  std::uint64_t finLivraisonMs_ = 0;  // tick count when the delivery under way ends
};

}  // namespace acq
