// The running journal of the recorded points, RS232.txt next to the program:
// a three-line header (version, names, units) and one tab-separated line per
// point, in Windows-1252 with CR LF line ends, numbers with "." as decimal
// mark. A safety copy of the run kept while it goes on.
#pragma once

#include "instruments/Tappareil.h"
#include "platform/Outcome.h"
#include "platform/Text.h"
#include "plot/SampleStore.h"

#include <span>
#include <utility>

namespace acq {

class MeasurementJournal {
 public:
  explicit MeasurementJournal(Text path) : path_(std::move(path)) {}

  const Text& path() const { return path_; }

  // The header: "Appareils RS232 3.20 10/01/2024", then the abscissa name
  // and each device's symbol, then the abscissa unit and each device's unit,
  // separated by TAB. UTF-8; CR LF after each line.
  static Text headerText(const Tmonde& abscisse, std::span<Tappareil* const> appareils);
  // The line of point k: the abscissa, then each channel's value, numbers in
  // the general format with 7 digits and ".", a space for NaN, CR LF at the end.
  static Text pointLine(const SampleStore& store, std::size_t k);

  // Replaces the file by its header. On failure the message is
  // "Erreur d'écriture de " + path.
  Outcome writeHeader(const Tmonde& abscisse, std::span<Tappareil* const> appareils) const;
  // Appends the lines of points first .. last - 1; on failure the file keeps
  // only whole lines and the message is as above.
  Outcome appendPoints(const SampleStore& store, std::size_t first, std::size_t last) const;

 private:
  Text path_;
};

}  // namespace acq
