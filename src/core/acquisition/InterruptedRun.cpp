// Keeping, reading and loading the journal of a run that never finished.
#include "acquisition/InterruptedRun.h"

#include "acquisition/MeasurementJournal.h"
#include "platform/Cp1252.h"
#include "platform/DateTimeText.h"
#include "platform/FileIo.h"
#include "units/Kitutil.h"

#include <algorithm>
#include <chrono>
#include <cmath>
#include <ctime>
#include <filesystem>
#include <optional>

namespace fs = std::filesystem;

namespace acq {

namespace {

// readJournal rejects any journal whose first line does not start with this text.
const char* const kVersionPrefix = "Appareils RS232";

// The line is split at each tab, so "a\tb\t" gives {"a", "b", ""}, and a line without a tab gives
// one field, even when the line is empty.
std::vector<Text> champs(const Text& line) {
  std::vector<Text> out;
  std::size_t debut = 0;
  for (;;) {
    const std::size_t tab = line.find('\t', debut);
    out.push_back(line.substr(debut, tab == Text::npos ? Text::npos : tab - debut));
    if (tab == Text::npos) return out;
    debut = tab + 1;
  }
}

// The local date and time of the file's last change.
std::optional<DateTimeFields> fileDate(const Text& path) {
  std::error_code ec;
  const auto t = fs::last_write_time(path, ec);
  if (ec) return std::nullopt;
  // The file clock is converted to system time and then to local time; tm_year counts from 1900
  // and tm_mon from 0, hence the +1900 and +1.
  const std::time_t secondes =
      std::chrono::system_clock::to_time_t(std::chrono::file_clock::to_sys(t));
  std::tm local{};
  if (localtime_r(&secondes, &local) == nullptr) return std::nullopt;
  return DateTimeFields{local.tm_year + 1900, local.tm_mon + 1, local.tm_mday, local.tm_hour,
                        local.tm_min, local.tm_sec, 0};
}

// `folder`/stem-date.ext, with -2, -3 ... when that name is taken.
Text nomDate(const fs::path& journal, const fs::path& folder, const DateTimeFields& date) {
  // The name is the journal's stem, a dash, the formatted date, then its extension; a clash
  // appends -2, -3 and so on.
  const Text base = journal.stem().string() + "-" + formatFields(date, "yyyy-mm-dd-hhnnss");
  const Text ext = journal.extension().string();
  fs::path p = folder / (base + ext);
  std::error_code ec;
  // Suffixes -2 through -999 are tried; an error from exists ends the search on the current name.
  for (int n = 2; fs::exists(p, ec) && n < 1000; ++n) p = folder / (base + "-" + std::to_string(n) + ext);
  return p.string();
}

bool moveFile(const fs::path& from, const fs::path& to) {
  std::error_code ec;
  fs::rename(from, to, ec);
  if (!ec) return true;
  // Another file system (the journal beside the program, the user's folder in
  // the home): copy, then remove.
  if (!fs::copy_file(from, to, ec) || ec) return false;
  // A failed remove is ignored: the copy is in place, so the move counts as done.
  fs::remove(from, ec);
  return true;
}

// The point of a line: every field a number, as many fields as the header.
std::optional<std::vector<double>> pointOfLine(const Text& line, std::size_t nChamps) {
  const std::vector<Text> f = champs(line);
  // A line with a different field count from the header, or with any non-finite value, is dropped
  // whole.
  if (f.size() != nChamps) return std::nullopt;
  std::vector<double> v;
  for (const Text& texte : f) {
    const double x = ChaineVersReel(texte);
    if (!std::isfinite(x)) return std::nullopt;
    v.push_back(x);
  }
  return v;
}

}  // namespace

Text keepJournal(const Text& journalPath, const Text& folder) {
  const JournalRead lu = readJournal(journalPath);
  // A journal that cannot be read, or holds no point, stays where it is, and the empty result
  // tells the caller nothing was kept.
  if (!lu.ok || lu.contents.points.empty()) return {};
  const fs::path journal(journalPath);
  const fs::path dossier = folder.empty() ? journal.parent_path() : fs::path(folder);
  std::error_code ec;
  // An error here is not checked; the move that follows then fails and returns an empty path.
  fs::create_directories(dossier, ec);
  const auto date = fileDate(journalPath);
  const Text kept = nomDate(journal, dossier, date.value_or(DateTimeFields{}));
  return moveFile(journal, kept) ? kept : Text();
}

Text keepInterruptedRun(const Text& journalPath, const Text& folder) {
  std::error_code ec;
  const Text marker = MeasurementJournal::markerPath(journalPath);
  // Without the marker, the run is not taken as interrupted, and nothing is moved.
  if (!fs::is_regular_file(marker, ec)) return {};
  const Text kept = keepJournal(journalPath, folder);
  // A journal that could not be moved keeps its marker, to be tried again.
  if (!kept.empty() || !fs::exists(journalPath, ec) || readJournal(journalPath).contents.points.empty())
    fs::remove(marker, ec);
  return kept;
}

JournalRead readJournal(const Text& path) {
  JournalRead r;
  Text raison;
  const auto bytes = readFileBytes(path, &raison);
  if (!bytes) {
    r.cause = raison;
    return r;
  }
  const Text texte = cp1252::decode(*bytes);
  std::vector<Text> lignes;
  std::size_t debut = 0;
  // Lines end only at CRLF. A final piece without CRLF was cut mid-write and is dropped; an empty
  // file yields no lines and fails the line-1 check.
  bool derniereEntiere = true;
  while (debut < texte.size()) {
    const std::size_t fin = texte.find("\r\n", debut);
    derniereEntiere = fin != Text::npos;
    lignes.push_back(texte.substr(debut, derniereEntiere ? fin - debut : Text::npos));
    debut = derniereEntiere ? fin + 2 : texte.size();
  }
  if (!derniereEntiere) lignes.pop_back();  // cut while it was written
  if (lignes.empty() || lignes[0].rfind(kVersionPrefix, 0) != 0) {
    r.cause = "ligne 1 : « " + Text(kVersionPrefix) + " » attendu";
    return r;
  }
  if (lignes.size() < 3 || champs(lignes[1]).size() != champs(lignes[2]).size()) {
    r.cause = "lignes 2 et 3 : noms et unités des voies attendus";
    return r;
  }
  JournalContents& c = r.contents;
  const std::vector<Text> noms = champs(lignes[1]);
  const std::vector<Text> unites = champs(lignes[2]);
  c.nomX = noms[0];
  c.uniteX = unites[0];
  c.symboles.assign(noms.begin() + 1, noms.end());
  c.unites.assign(unites.begin() + 1, unites.end());
  for (std::size_t i = 3; i < lignes.size(); ++i)
    if (auto p = pointOfLine(lignes[i], noms.size())) c.points.push_back(std::move(*p));
  r.ok = true;
  return r;
}

Text fileDateText(const Text& path) {
  const auto date = fileDate(path);
  if (!date) return {};
  return formatFields(*date, "dd/mm/yyyy") + " à " + formatFields(*date, "hh:nn");
}

RecoveredRun loadRecoveredRun(const JournalContents& contents, SampleStore& store) {
  RecoveredRun run;
  // Channels past maxVoies are dropped, yet each point still needed the header's full field count.
  const std::size_t voies = std::min<std::size_t>(contents.symboles.size(), SampleStore::maxVoies);
  store.clear();
  store.NbreVoies = static_cast<std::int32_t>(voies);
  store.mondeX.Nom = contents.nomX;
  store.mondeX.Unite = contents.uniteX;
  for (std::size_t v = 0; v < voies; ++v) {
    auto a = std::make_unique<Tappareil>();
    a->NomAppareil = contents.symboles[v];
    a->SymboleGrandeur = contents.symboles[v];
    a->UniteGrandeur = contents.unites[v];
    a->Precision = 7;
    store.mondeY[v].Nom = a->SymboleGrandeur;
    store.mondeY[v].Unite = a->UniteGrandeur;
    run.appareils.push_back(std::move(a));
  }
  std::vector<double> valeurs(voies);
  for (const auto& p : contents.points) {
    if (store.isFull()) break;
    // The index is taken before commitPoint, so it is the index the new point will have.
    const std::size_t k = store.NbrePoints;
    // p[0] is the abscissa and the channels start at 1; p has symboles.size() + 1 fields, so voies
    // values always exist.
    std::copy_n(p.begin() + 1, voies, valeurs.begin());
    // A point that writePoint refuses is skipped, along with its abscissa.
    if (!store.writePoint(valeurs)) continue;
    store.setAbscissa(k, p[0]);
    store.commitPoint();
  }
  run.points = store.NbrePoints;
  // Each axis spans its values (a flat one a unit around them).
  auto etendue = [&](Tmonde& m) {
    double mini = INFINITY, maxi = -INFINITY;
    for (std::size_t k = 0; k < static_cast<std::size_t>(run.points); ++k) {
      mini = std::min(mini, m.valeur[k]);
      maxi = std::max(maxi, m.valeur[k]);
    }
    if (run.points == 0) mini = 0, maxi = 1;
    // A flat axis gets one unit around its value: all values 2 give 1.5 to 2.5; no points gives 0
    // to 1.
    if (maxi <= mini) mini -= 0.5, maxi += 0.5;
    m.SetMinMax(mini, maxi);
  };
  etendue(store.mondeX);
  for (std::size_t v = 0; v < voies; ++v) {
    etendue(store.mondeY[v]);
    run.appareils[v]->ValMini = store.mondeY[v].mini;
    run.appareils[v]->ValMaxi = store.mondeY[v].maxi;
  }
  return run;
}

}  // namespace acq
