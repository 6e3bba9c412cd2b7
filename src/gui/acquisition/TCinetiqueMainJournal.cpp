// The window and its journal: the lock it holds on RS232.txt once shown (a
// second program writing the same journal is told, and this window then
// keeps none), and the run a crash interrupted, offered at start and loaded
// into the grid and the plot to be saved or sent as usual.
#include "acquisition/TCinetiqueMain.h"

#include "acquisition/InterruptedRun.h"
#include "instruments/DeviceCatalogue.h"
#include "platform/JournalLock.h"
#include "plot/PlotBox.h"

#include <algorithm>

namespace acq {

void TCinetiqueMain::VerifieJournal() {
  const Text journal = services_.catalogue.NomFichierTexte;
  if (journal.empty()) return;
  verrouJournal_ = std::make_unique<JournalLock>(journal);
  if (!verrouJournal_->locked()) {
    engine_->setJournalPath({});
    showMessage(tr("%1 : cette fenêtre n'y copiera pas ses points.")
                    .arg(QString::fromStdString(verrouJournal_->message()))
                    .toStdString());
    return;
  }
  ProposeRecuperation(keepInterruptedRun(journal, services_.catalogue.userFolder()));
}

void TCinetiqueMain::ProposeRecuperation(const Text& journal) {
  if (journal.empty()) return;
  const JournalRead lu = readJournal(journal);
  if (!lu.ok || lu.contents.points.empty()) return;
  const auto points = std::min(lu.contents.points.size(), static_cast<std::size_t>(SampleStore::maxPoints));
  const QString question = tr("Une acquisition a été interrompue le %1 : récupérer ses %2 points ?")
                               .arg(QString::fromStdString(fileDateText(journal)))
                               .arg(points);
  if (!confirm(question.toStdString())) return;
  if (!confirmePerteDonnees()) return;
  appareilsRecuperes_ = loadRecoveredRun(lu.contents, store_).appareils;
  std::vector<Tappareil*> appareils;
  for (const auto& a : appareilsRecuperes_) appareils.push_back(a.get());
  engine_->showRecoveredRun(appareils);
  setAxisNames();
  Oscillo->update();
}

}  // namespace acq
