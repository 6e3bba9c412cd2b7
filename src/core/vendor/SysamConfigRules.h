// What the Sysam device dialog ("Configuration d'appareil Sysam SP5") and the
// channel dialog show for an analog input device and what OK stores: the
// input labels (relabelled for a differential input), the interface ranges,
// the device calibres with their factors, and the readings of the boxes.
#pragma once

#include "instruments/Tappareil.h"
#include "vendor/SysamInterface.h"

#include <array>
#include <optional>
#include <vector>

namespace acq {

// Items of "Calibre Sysam SP5", in Tcalibre order.
inline constexpr std::array<const char*, 4> kLibellesCalibreSysam = {"10 V", "5 V", "1 V", "200 mV"};

// Items of the input choice: "EA0".."EA3", or "EA0-EA4".."EA3-EA7" for a
// differential input.
std::vector<Text> LibellesEntreesSysam(bool differentiel);

// The device's number of calibres within 1..kMaxCalibresApp.
int NbreCalibresAffiches(const Tappareil& appareil);

// The full scale of each device calibre, i = 1..NbreCalibresAffiches:
// ValeurUnite(coeffCalibreApp[i] x ValMaxi). The channel dialog's "Calibre"
// list and the grid's "Calibre" column.
std::vector<Text> LibellesCalibresApp(const Tappareil& appareil);

// A factor as the grid shows it (the user's number format, up to 15 digits).
Text TexteFacteur(double facteur);
// A factor typed in the grid, read in the user's number format; nothing when unreadable.
std::optional<double> LitFacteur(const Text& texte);

// The boxes of the dialog; texts in the device's display format.
struct ConfigSysamSaisie {
  Text nom, symbole, unite;  // "Nom appareil", "Symbole grandeur" (8 characters at most), "Unité"
  Text mini, maxi, a, b;     // "Minimum", "Maximum", "a=", "b="
  int precision = 5;         // "Nombre de chiffres", 2..7
  int entree = 0;            // item of the input choice, 0..3; -1: none (an input 4..7 from a file)
  int calibre = 0;           // item of "Calibre Sysam SP5" (Tcalibre)
  bool differentiel = false;
  int nbreCalibres = 1;      // "Nombre de calibres", 1..kMaxCalibresApp
};

// On activation: the boxes for `appareil`; sets its coeffCalibreApp[1] to 1.
ConfigSysamSaisie ChargeConfigSysam(Tappareil& appareil);

// OK: stores the boxes into `appareil`. Unreadable numbers take the defaults
// ValMini 0, a 0, b 1, ValMaxi ValMini + 1. `facteurs` are the grid's
// "Facteur" texts for calibres 2..nbreCalibres (an unreadable one gives 1);
// with one calibre only factor 1 (= 1) is set. An input of -1 keeps the
// device's input.
void AppliqueConfigSysam(Tappareil& appareil, const ConfigSysamSaisie& saisie, const std::vector<Text>& facteurs);

}  // namespace acq
