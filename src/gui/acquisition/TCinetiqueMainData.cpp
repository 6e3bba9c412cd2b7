// Handing the data over from the main window: a new data file through the
// save dialog "Sauvegarde données", a page appended to the last one, and the
// data as text on the clipboard ("Copier").
#include "acquisition/TCinetiqueMain.h"

#include "link/ClipboardText.h"
#include "link/DataFileName.h"
#include "shell/QtShell.h"
#include "units/Kitutil.h"

#include <QAction>
#include <QCoreApplication>
#include <QFileDialog>
#include <QMessageBox>
#include <QPushButton>
#include <QToolButton>

#include <algorithm>
#include <optional>

namespace acq {

namespace {
Text programPath() { return QCoreApplication::applicationFilePath().toStdString(); }
}  // namespace

AcquiredData TCinetiqueMain::donnees() const {
  return AcquiredData{store_, std::span<const Tappareil* const>(engine_->channels().data(), engine_->channels().size()),
                      std::span<const Trepere>(graphe_.ListeRepere)};
}

// The types of the save dialog, in the order of DataFileFormat. The name
// gets its extension from the type chosen when it was typed without one.
bool TCinetiqueMain::SaveItemClick() {
  const QStringList types = {tr("Curvalis (*.cw3)"), tr("Tableur ASCII (*.txt)"), tr("Tableur CSV (*.csv)")};
  const auto format = [&types](const QString& type) { return static_cast<DataFileFormat>(std::max<int>(types.indexOf(type), 0)); };
  QFileDialog dialog(this, tr("Sauvegarde données"), QString::fromStdString(RepertoireDonnees));
  dialog.setAcceptMode(QFileDialog::AcceptSave);
  dialog.setNameFilters(types);
  dialog.setOption(QFileDialog::DontUseNativeDialog);
  if (dialog.exec() != QDialog::Accepted || dialog.selectedFiles().isEmpty()) return false;
  return enregistreFichier(
      nomFichierDonnees(dialog.selectedFiles().first().toStdString(), format(dialog.selectedNameFilter())));
}

// A form that may not carry every point (a .cw3 page of a long run) is said
// so, and the forms that carry them are offered; the one kept is written whole.
std::optional<DataFileFormat> TCinetiqueMain::formatGardantTout(DataFileFormat format) {
  const auto avis = formatLimitWarning(format, donnees().points());
  if (!avis) return format;
  QMessageBox box(QMessageBox::Warning, tr("Sauvegarde données"), QString::fromStdString(*avis), QMessageBox::NoButton, this);
  QPushButton* txt = box.addButton(tr("Tableur ASCII (.txt)"), QMessageBox::AcceptRole);
  QPushButton* csv = box.addButton(tr("Tableur CSV (.csv)"), QMessageBox::AcceptRole);
  QPushButton* cw3 = box.addButton(tr("Curvalis (.cw3) quand même"), QMessageBox::AcceptRole);
  box.addButton(QMessageBox::Cancel);
  box.setDefaultButton(txt);
  box.exec();
  if (box.clickedButton() == txt) return DataFileFormat::Txt;
  if (box.clickedButton() == csv) return DataFileFormat::Csv;
  if (box.clickedButton() == cw3) return DataFileFormat::Cw3;
  return std::nullopt;
}

bool TCinetiqueMain::enregistreFichier(const Text& nomChoisi) {
  const DataFileFormat choisi = dataFileFormat(nomChoisi);
  const std::optional<DataFileFormat> garde = formatGardantTout(choisi);
  if (!garde) return false;
  const Text nomFichier = *garde == choisi ? nomChoisi : nomAvecFormat(nomChoisi, *garde);
  NomFichierData = nomFichier;
  formatData = dataFileFormat(nomFichier);
  const Outcome ecrit = writeNewDataFile(nomFichier, donnees(), page, programPath(), clock_.now());
  if (!ecrit) {
    engine_->setDataSaved(false);
    showMessage(ecrit.message);
    return false;
  }
  PagePermise = true;
  engine_->setDataSaved(true);
  FilePopupMenuPopup();
  return true;
}

void TCinetiqueMain::FilePageItemClick() {
  const std::optional<DataFileFormat> garde = formatGardantTout(formatData);
  if (!garde) return;
  if (*garde != formatData) {  // a new file in a form that carries every point
    SaveItemClick();
    return;
  }
  const Outcome ecrit = appendDataPage(NomFichierData, formatData, donnees(), page, clock_.now());
  if (!ecrit) {
    showMessage(ecrit.message);
    return;
  }
  engine_->setDataSaved(true);
}

void TCinetiqueMain::CopyBtnClick() {
  QtShell::setClipboardText(clipboardText(donnees(), page, programPath()));
  engine_->setDataSaved(true);
}

}  // namespace acq
