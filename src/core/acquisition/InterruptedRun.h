// A run that never finished (the program stopped by a crash, a power cut or a
// kill while the journal was marked as going on): kept under a dated name,
// read back from its journal, and its points turned into a store again so
// that they can be saved or sent as usual.
#pragma once

#include "instruments/Tappareil.h"
#include "platform/Text.h"
#include "plot/SampleStore.h"

#include <memory>
#include <vector>

namespace acq {

// When the journal `journalPath` is marked as going on (its marker is there),
// moves it into `folder` (empty: its own folder) under its name followed by
// the date and time of its last point ("RS232-2024-05-03-142210.txt"), and
// takes the marker away. Returns the kept file's path; empty when there was
// nothing to keep (no marker, no journal, or a journal without any point,
// whose marker then simply goes) or when the file could not be moved.
Text keepInterruptedRun(const Text& journalPath, const Text& folder);

// Moves the journal, marked or not, as keepInterruptedRun does (a run whose
// points could not be saved elsewhere). Empty when it holds no point or
// could not be moved.
Text keepJournal(const Text& journalPath, const Text& folder);

// The contents of a journal file.
struct JournalContents {
  Text nomX, uniteX;                        // the abscissa's name and unit
  std::vector<Text> symboles, unites;       // one per channel
  std::vector<std::vector<double>> points;  // the abscissa, then each channel's value
};

struct JournalRead {
  bool ok = false;
  // Why the file cannot be read: the system's reason, or the line that is
  // not a journal's ("ligne 1 : ..."). Empty when read.
  Text cause;
  JournalContents contents;
};

// Reads a journal: its three header lines, then every point line that ends
// with its CR LF (a last line without it may have been cut by the crash and
// is left out) and holds a number for the abscissa and for every channel
// (a point with no value on some channel is left out too).
JournalRead readJournal(const Text& path);

// The date and time of the file's last change as the message of the window
// says it: "03/05/2024 à 14:22". Empty when the file has none.
Text fileDateText(const Text& path);

// A recovered run as a store and the devices of its channels: each device
// carries the journal's symbol and unit, is named after its symbol, shows 7
// digits and has the range of its values.
struct RecoveredRun {
  std::vector<std::unique_ptr<Tappareil>> appareils;
  int points = 0;  // points put in the store (at most SampleStore::maxPoints)
};

// Puts the contents into `store` (cleared first; at most 9 channels and 2048
// points). The store's axes take the names, units and ranges of the journal.
RecoveredRun loadRecoveredRun(const JournalContents& contents, SampleStore& store);

}  // namespace acq
