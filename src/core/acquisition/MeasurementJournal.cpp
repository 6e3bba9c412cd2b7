// Writing the journal of points: header, point lines, checked writes, and
// the marker of a run going on.
#include "acquisition/MeasurementJournal.h"

#include "acquisition/InterruptedRun.h"
#include "platform/Cp1252.h"
#include "platform/FileIo.h"
#include "units/Kitutil.h"

#include <filesystem>

namespace fs = std::filesystem;

namespace acq {

namespace {

const char* const kVersion = "Appareils RS232 3.20 10/01/2024";
const char* const kFinLigne = "\r\n";

bool isRegularFile(const Text& path) {
  std::error_code ec;
  return fs::is_regular_file(path, ec);
}

}  // namespace

Text MeasurementJournal::markerPath(const Text& journalPath) { return journalPath + ".encours"; }

Text MeasurementJournal::headerText(const Tmonde& abscisse, std::span<Tappareil* const> appareils) {
  Text noms = abscisse.Nom;
  Text unites = abscisse.Unite;
  for (const Tappareil* a : appareils) {
    noms += "\t" + a->SymboleGrandeur;
    unites += "\t" + a->UniteGrandeur;
  }
  return Text(kVersion) + kFinLigne + noms + kFinLigne + unites + kFinLigne;
}

Text MeasurementJournal::pointLine(const SampleStore& store, std::size_t k) {
  Text line = ReelVersChainePoint(store.mondeX.valeur[k]);
  for (int v = 0; v < store.NbreVoies; ++v)
    line += "\t" + ReelVersChainePoint(store.mondeY[static_cast<std::size_t>(v)].valeur[k]);
  return line + kFinLigne;
}

Outcome MeasurementJournal::writeHeader(const Tmonde& abscisse, std::span<Tappareil* const> appareils) {
  if (path_.empty()) return Outcome::success();
  file_.close();  // the file is replaced, or kept under another name
  if (!marked_) {
    const Text kept = keepInterruptedRun(path_, keptRunsFolder_);
    if (!kept.empty()) lastKept_ = kept;
  }
  const Outcome ecrit = writeFileBytes(path_, cp1252::encode(headerText(abscisse, appareils)));
  if (ecrit) markGoingOn();
  return ecrit;
}

Outcome MeasurementJournal::appendPoints(const SampleStore& store, std::size_t first, std::size_t last) {
  if (path_.empty()) return Outcome::success();
  Text lines;
  for (std::size_t k = first; k < last && k < SampleStore::capacity; ++k) lines += pointLine(store, k);
  const Outcome ecrit = file_.append(path_, cp1252::encode(lines));
  if (ecrit) markGoingOn();
  return ecrit;
}

// Only a journal that is a plain file gets a marker: a device such as
// /dev/full or a pipe keeps nothing to recover, and its folder is not ours.
void MeasurementJournal::markGoingOn() {
  if (marked_ || !isRegularFile(path_)) return;
  marked_ = writeFileBytes(markerPath(path_), "acquisition en cours\r\n").ok;
}

void MeasurementJournal::setPath(Text path, Text keptRunsFolder) {
  markFinished();
  path_ = std::move(path);
  keptRunsFolder_ = std::move(keptRunsFolder);
}

// A marker this journal did not write belongs to an earlier run not yet kept:
// it stays, so that the next header keeps that run.
void MeasurementJournal::markFinished() {
  file_.close();
  if (!marked_) return;
  std::error_code ec;
  fs::remove(markerPath(path_), ec);
  marked_ = false;
}

}  // namespace acq
