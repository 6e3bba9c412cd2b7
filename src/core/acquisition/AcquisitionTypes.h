// The acquisition state and mode of the main window, the toolbar commands the
// engine enables, and the small fixed tables of the acquisition: the system
// sounds of the master-device beep and the hints of the stability buttons.
#pragma once

#include "platform/Text.h"
#include "plot/SampleStore.h"

#include <array>
#include <cstdint>

namespace acq {

// What the acquisition is doing; stored as one byte, values in this order.
enum TEtatAcquisition : std::uint8_t {
  eaEnCours,    // a run is in progress: points are recorded
  eaTerminee,   // the run has ended; its points are kept
  eaAttente,    // channels are polled and shown, nothing is recorded
  eaNone,       // nothing runs: no channel, or a dialog is open
  eaIncrement,  // space-bar mode ready: each "Acquérir" records a point
  eaClavier,    // keyboard mode ready: each validated entry records a point
};

// How points are taken; stored as one byte.
enum TModeAcq : std::uint8_t {
  maTemps,           // time scan with a fixed period
  maIncrement,       // one point per press of "Acquérir" or the space bar
  maAppareilMaitre,  // one point per message of a master device
  maClavier,         // abscissa typed on the keyboard
  maBuretteRS232,    // titration driven by the burette
};

// The toolbar buttons and File menu items whose state the engine decides.
enum class MainCommand {
  EnregistreBtn,  // "Acquérir"
  RepereBtn,      // "Repère"
  UndoBtn,        // "Défaire"
  StopBtn,        // "Stop"
  ResetBtn,       // "RàZ"
  FileSaveItem,   // "Enregistre nouveau fichier"
  CurSaveBtn,     // "Curvalis"
  CopyBtn,        // "Copier"
  PleinEcranBtn,  // "Multimètre"
  BuretteBtn,     // "Dosage" (shown, not enabled, by the engine)
};
inline constexpr std::size_t kMainCommandCount = 10;
static_assert(static_cast<std::size_t>(MainCommand::BuretteBtn) + 1 == kMainCommandCount);

// The acquisition mode and its options, as the mode dialog and the
// configuration files give them.
struct ModeSettings {
  TModeAcq ModeAcq = maTemps;
  std::int32_t CodeBeep = 0;      // sound of each master point: 0 none, 1..6 CodesBip
};

// System sound codes for CodeBeep 1..6: simple beep, asterisk, exclamation,
// hand, question, default.
inline constexpr std::array<std::uint32_t, 6> CodesBip = {0xFFFFFFFFu, 0x40, 0x30, 0x10, 0x20, 0x00};

// Hints of a stability button: index 0 not stable, index 1 stable.
inline constexpr std::array<const char*, 2> TexteStabilite = {"Données non stables", "Données stables"};

// Toolbar image of the mode button for each mode (index into the image list).
inline constexpr std::array<int, 5> ImageMode = {14, 15, 16, 13, 1};

// Shown when the titration mode is asked for: the burette is not driven by
// this version of the engine, and InitAttente falls back to a time scan.
inline constexpr const char* kMessageDosageIndisponible = "Dosage par burette non disponible";

}  // namespace acq
