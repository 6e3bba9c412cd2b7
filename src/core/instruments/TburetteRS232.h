// The motor burette of the titrations: its settings as an instrument of the
// catalogue (section "BuretteRS232" of RS232.INI) and the titration settings
// kept with it. Its command exchanges are added by the titration code.
#pragma once

#include "instruments/Tappareil.h"

namespace acq {

class TburetteRS232 : public Tappareil {
 public:
  // The defaults of a new burette (after those of a new instrument).
  TburetteRS232();

  // Reads the instrument keys, then the burette's own, clamped; the reply
  // format and the request are fixed whatever the file says.
  void LitIni(const Text& Anom, const MemIniFile& Ini) override;
  // Writes the instrument keys, then "Mini", "Maxi", "dVMax", "dVMin", "dtMax",
  // "sensibilite", "stabilite".
  void EcritIni(MemIniFile& Ini) const override;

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
};

}  // namespace acq
