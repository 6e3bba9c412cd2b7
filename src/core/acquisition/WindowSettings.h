// The main window's own settings in the RS232 store: the recently used
// devices (AppareilRecent), the rotating letter of the ports' trace and log
// files and the trace switch (FichierTrace). Read when the window is created,
// written when it closes normally.
#pragma once

#include "platform/SettingsStore.h"
#include "platform/Text.h"

#include <span>
#include <vector>

namespace acq {

struct WindowSettings {
  static constexpr int kMaxIndexFichierTrace = 16;  // letters 'a'..'q'
  static constexpr int kMaxRecents = 8;

  bool AfficheAppRecents = true;      // the device dialogs offer the recent devices
  std::vector<Text> OldAppareilAcq;   // sorted without regard to case, no duplicates
  int indexFichierTrace = 0;          // this run's letter: 'a' + index
  bool TraceActif = true;             // the ports keep trace and log files

  // The stored index plus one, 0 past 16 (the letter advances at each
  // start); names N0..N(Nombre-1), empty ones skipped; defaults for anything
  // missing or unreadable.
  static WindowSettings read(SettingsStore& store);

  // Adds a name at its sorted place; an empty name or one already listed
  // (in any letter case) is ignored.
  void ajouteRecent(const Text& nom);

  // At close: when the list and the channels together exceed 8 names the
  // first (alphabetical) name goes, once; then each channel's device joins.
  void retientAppareils(std::span<const Text> nomsVoies);

  // Writes AppareilRecent (Nombre, Liste, N0..) and FichierTrace/Index. The
  // trace switch is written by the mode dialog, not here.
  void write(SettingsStore& store) const;
};

}  // namespace acq
