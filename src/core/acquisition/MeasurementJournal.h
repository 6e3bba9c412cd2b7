// The running journal of the recorded points, RS232.txt next to the program:
// a three-line header (version, names, units) and one tab-separated line per
// point, in Windows-1252 with CR LF line ends, numbers with "." as decimal
// mark. A safety copy of the run kept while it goes on; while a run is not
// finished a marker file beside it says so, and the file of a run that never
// finished is kept under a dated name before a new run replaces it.
#pragma once

#include "instruments/Tappareil.h"
#include "platform/AppendingFile.h"
#include "platform/Outcome.h"
#include "platform/Text.h"
#include "plot/SampleStore.h"

#include <optional>
#include <span>
#include <utility>

namespace acq {

class MeasurementJournal {
 public:
  // `keptRunsFolder`: where the file of an interrupted run is kept (the
  // user's data folder); empty: the journal's own folder. An empty `path`
  // keeps no journal (another program holds it): every write succeeds
  // without writing.
  explicit MeasurementJournal(Text path, Text keptRunsFolder = {})
      : path_(std::move(path)), keptRunsFolder_(std::move(keptRunsFolder)) {}

  const Text& path() const { return path_; }
  // Another file (empty: none) from now on; a run this journal marked as
  // going on in the former file is finished there first.
  void setPath(Text path, Text keptRunsFolder);

  // The header: "Appareils RS232 3.20 10/01/2024", then the abscissa name
  // and each device's symbol, then the abscissa unit and each device's unit,
  // separated by TAB. UTF-8; CR LF after each line.
  static Text headerText(const Tmonde& abscisse, std::span<Tappareil* const> appareils);
  // The line of point k: the abscissa, then each channel's value, numbers in
  // the general format with 7 digits and ".", a space for NaN, CR LF at the end.
  static Text pointLine(const SampleStore& store, std::size_t k);

  // Replaces the file by its header and marks the run as going on. A file
  // marked by another program's run (or an earlier start of this one) that
  // never finished is first kept (keepInterruptedRun); the run this journal
  // wrote itself is simply written again. On failure the message is
  // "Erreur d'écriture de " + path + " (" + the system's reason + ")".
  Outcome writeHeader(const Tmonde& abscisse, std::span<Tappareil* const> appareils);
  // Appends the lines of points first .. last - 1, written to the system at
  // once (the file stays open between points until the run ends, its header
  // is written again or the path changes), and marks the run as going on; on
  // failure the file keeps only whole lines and the message is as above.
  Outcome appendPoints(const SampleStore& store, std::size_t first, std::size_t last);
  // The run ended (Stop, its end, the store full) or its points were saved:
  // the marker goes, and a later start never keeps this file.
  void markFinished();
  // Where the last interrupted run found by writeHeader was kept; empty when none.
  const Text& lastKeptRun() const { return lastKept_; }

  // The marker beside a journal: its path followed by ".encours".
  static Text markerPath(const Text& journalPath);

 private:
  void markGoingOn();

  Text path_;
  Text keptRunsFolder_;
  Text lastKept_;
  AppendingFile file_;
  bool marked_ = false;  // this journal wrote the marker that is there
};

}  // namespace acq
