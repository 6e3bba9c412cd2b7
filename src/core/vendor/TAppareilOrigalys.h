// One USB meter opened through the vendor library: sends it text commands
// ("?measure pH") and reads its replies as text, as a value or as its
// stability. Lives from one enumeration of the meters to the next.
#pragma once

#include "vendor/OrigalysLibrary.h"

#include <cstdint>

namespace acq {

class TAppareilOrigalys {
 public:
  // Create: opens meter `ident` (600 OPH218, 601 OCD218) at `path` and asks
  // whether it answers. `library` outlives the meter.
  TAppareilOrigalys(const OrigalysLibrary& library, std::int32_t ident, const Text& path);
  // Destroy: closes the meter's handle, connected or not (a handle opened
  // for a meter that did not answer is closed too).
  ~TAppareilOrigalys();
  TAppareilOrigalys(const TAppareilOrigalys&) = delete;
  TAppareilOrigalys& operator=(const TAppareilOrigalys&) = delete;

  // The meter's reply to `commande` (waits as long as the library does). The
  // empty text when the meter is not connected, or when the command has more
  // than 127 characters: it is then not sent at all (noted to Trace).
  Text GetStr(const Text& commande);
  // The reply to `commande` as a value in the base unit (volts, S/cm...);
  // NaN when not connected or unreadable (see ValeurReponseOrigalys).
  double GetValeur(const Text& commande);
  // The meter's own stability, asked with "?measure stab" (see StabiliteOrigalys).
  bool isStable();

  // The error box when the meter did not answer: "%d ; %s non connecté".
  Text messageNonConnecte() const;

  origalys::Handle PointerApp = nullptr;  // the library's handle of the open meter
  bool connecte = false;                  // the library confirmed the meter
  std::int32_t ident = 0;                 // product identifier
  Text path;                              // device path as the library reports it

 private:
  const OrigalysLibrary& library_;
};

}  // namespace acq
