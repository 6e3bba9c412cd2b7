// The device file manager: the list of the catalogue, the editor on a device
// or on a new one, the import, the deletion with its question, the save into
// the device file, the burette settings and the question on closing with
// unsaved changes.
#include "dialogs/TChoixConfigDlg.h"

#include "acquisition/AcquisitionEngine.h"
#include "acquisition/WindowSettings.h"
#include "dialogs/TBuretteRS232Dlg.h"
#include "dialogs/TChoixCfgAppDlg.h"
#include "dialogs/TConfigDlg.h"
#include "dialogs/TConfigSysamDlg.h"
#include "instruments/DeviceCatalogue.h"
#include "platform/ShellServices.h"

#include <QApplication>
#include <QCheckBox>
#include <QListWidget>
#include <QMessageBox>
#include <QPushButton>
#include <QShowEvent>

#include <algorithm>
#include <utility>

namespace acq {

namespace {

QString qs(const Text& text) { return QString::fromStdString(text); }

// The question box returns true only when the user answers Yes. Yes is the default button.
bool question(QWidget* parent, QMessageBox::Icon icon, const QString& title, const QString& text) {
  QMessageBox box(icon, title, text, QMessageBox::Yes | QMessageBox::No, parent);
  box.setDefaultButton(QMessageBox::Yes);
  return box.exec() == QMessageBox::Yes;
}

}  // namespace

TChoixConfigDlg::TChoixConfigDlg(DeviceFileServices services, QWidget* parent)
    : QDialog(parent), services_(std::move(services)) {
  setupUi(this);
  // A single device editor is created as a child and reused for both creating and changing a
  // device. AppareilCourant says which device it edits.
  ConfigDlg = new TConfigDlg({services_.engine, services_.ports, services_.shell, services_.aide}, this);
  connect(ListBoxAppareil, &QListWidget::currentRowChanged, this, &TChoixConfigDlg::ListBoxAppareilClick);
  connect(EnregistreBtn, &QPushButton::clicked, this, &TChoixConfigDlg::EnregistreBtnClick);
  connect(CreerBtn, &QPushButton::clicked, this, &TChoixConfigDlg::CreerBtnClick);
  connect(AddBtn, &QPushButton::clicked, this, &TChoixConfigDlg::AddBtnClick);
  connect(DelBtn, &QPushButton::clicked, this, &TChoixConfigDlg::DelBtnClick);
  connect(ModifBtn, &QPushButton::clicked, this, &TChoixConfigDlg::ModifBtnClick);
  connect(BuretteRS232Btn, &QPushButton::clicked, this, &TChoixConfigDlg::BuretteRS232BtnClick);
  connect(ExitBtn, &QPushButton::clicked, this, &QDialog::accept);
  connect(ListeAppRecentCB, &QCheckBox::clicked, this,
          [this](bool checked) { services_.reglages.AfficheAppRecents = checked; });
}

void TChoixConfigDlg::showEvent(QShowEvent* event) {
  QDialog::showEvent(event);
  // Only a show made by the program reloads. A spontaneous show leaves the state and `modif` as
  // they are.
  if (!event->spontaneous()) FormShow();
}

// The load runs once per showing, so a change made through one of the
// manager's dialogs keeps `modif` set after that dialog closes.
void TChoixConfigDlg::FormShow() {
  modif = false;
  // Clearing fermeture_ lets done ask about unsaved changes again in this showing.
  fermeture_ = false;
  ListeAppRecentCB->setChecked(services_.reglages.AfficheAppRecents);
  Rafraichit();
}

void TChoixConfigDlg::Rafraichit() {
  const ListeTappareil& liste = services_.catalogue.ListeAppareils;
  DelBtn->setVisible(liste.size() > 1);
  // DelBtn starts disabled. Row 0 is chosen under the signal blocker, so ListBoxAppareilClick does
  // not run, and deletion waits until the user picks a row.
  DelBtn->setEnabled(false);
  ModifBtn->setVisible(true);
  AddBtn->setVisible(true);
  ModifBtn->setEnabled(true);
  const QSignalBlocker bloque(ListBoxAppareil);
  ListBoxAppareil->clear();
  for (const auto& a : liste) ListBoxAppareil->addItem(qs(a->NomAppareil + " " + a->nomGrandeur));
  if (ListBoxAppareil->count() > 0) ListBoxAppareil->setCurrentRow(0);
}

Tappareil* TChoixConfigDlg::appareilChoisi() const {
  const int row = ListBoxAppareil->currentRow();
  const ListeTappareil& liste = services_.catalogue.ListeAppareils;
  // Null when no row is current or the row lies past the catalogue.
  if (row < 0 || row >= static_cast<int>(liste.size())) return nullptr;
  return liste[static_cast<std::size_t>(row)].get();
}

void TChoixConfigDlg::ListBoxAppareilClick() {
  const bool choisi = ListBoxAppareil->currentRow() >= 0;
  ModifBtn->setEnabled(choisi);
  DelBtn->setEnabled(choisi);
  DelBtn->setVisible(services_.catalogue.ListeAppareils.size() > 1);
}

void TChoixConfigDlg::EnregistreBtnClick() {
  // A wait cursor is shown during the save and is restored before any failure message appears.
  QApplication::setOverrideCursor(Qt::WaitCursor);
  const Outcome r = services_.catalogue.SauveCatalogue();
  QApplication::restoreOverrideCursor();
  // `modif` is cleared only on success. On failure it stays set, so closing still asks.
  if (r) modif = false;
  else services_.shell.showMessage(r.message);
}

void TChoixConfigDlg::CreerBtnClick() {
  auto nouveau = std::make_unique<Tappareil>();
  // The new device starts as a copy of the selected one. With no selection it starts as a default
  // device.
  if (const Tappareil* modele = appareilChoisi()) nouveau->Assign(*modele);
  ConfigDlg->AppareilCourant = nouveau.get();
  const int r = ConfigDlg->exec();
  // The editor's pointer is cleared because `nouveau` is destroyed here on Cancel.
  ConfigDlg->AppareilCourant = nullptr;
  if (r != QDialog::Accepted) return;
  // The catalogue takes ownership only when the editor was accepted.
  services_.catalogue.ListeAppareils.push_back(std::move(nouveau));
  modif = true;
  Rafraichit();
}

void TChoixConfigDlg::AddBtnClick() {
  TChoixCfgAppDlg import(services_.catalogue, this);
  // The import dialog ends Accepted only when at least one device was appended.
  if (import.exec() != QDialog::Accepted) return;
  modif = true;
  Rafraichit();
}

// A device that channels of the acquisition use is taken off them first: the
// channel table must never point at a deleted device.
void TChoixConfigDlg::DelBtnClick() {
  Tappareil* a = appareilChoisi();
  if (a == nullptr) return;
  if (!question(this, QMessageBox::Information, tr("Information"), tr("Suppression de ") + qs(a->NomAppareil))) return;
  // The device is taken off the channels before it is erased, so no channel pointer is left
  // dangling.
  retireDesVoies(a);
  ListeTappareil& liste = services_.catalogue.ListeAppareils;
  // `a` came from this list through appareilChoisi, so find_if finds it.
  liste.erase(std::find_if(liste.begin(), liste.end(), [a](const auto& p) { return p.get() == a; }));
  modif = true;
  Rafraichit();
}

void TChoixConfigDlg::retireDesVoies(const Tappareil* appareil) {
  AcquisitionEngine& engine = services_.engine;
  std::vector<Tappareil*> restants;
  bool utilise = false;
  // The other instruments keep their order. For example, channels A, B, A with A deleted become
  // just B.
  for (int i = 0; i < engine.NbreVoies(); ++i) {
    Tappareil* v = engine.device(i);
    if (v == appareil) utilise = true;
    else restants.push_back(v);
  }
  // The engine's channels are replaced only when the device was in use.
  if (utilise) engine.setChannels(restants);
}

void TChoixConfigDlg::ModifBtnClick() {
  Tappareil* a = appareilChoisi();
  if (a == nullptr) return;
  ConfigDlg->AppareilCourant = a;
  // AppareilCourant is set even when an Origalys device returns here without editing.
  if (a->isOrigalys) return;  // a USB meter's definition is built in
  if (a->isSysam) {
    // The Sysam editor comes from an optional factory. When the factory is absent or gives none,
    // nothing is edited.
    TConfigSysamDlg* sysam = services_.editeurSysam ? services_.editeurSysam() : nullptr;
    if (sysam == nullptr) return;
    sysam->AppareilCourant = a;
    if (sysam->exec() != QDialog::Accepted) return;
  } else if (ConfigDlg->exec() != QDialog::Accepted) {
    return;
  }
  modif = true;
  Rafraichit();
}

void TChoixConfigDlg::BuretteRS232BtnClick() {
  TburetteRS232* burette = services_.catalogue.Burette.get();
  if (burette == nullptr) return;
  TBuretteRS232Dlg dlg(*burette, {services_.catalogue, services_.shell, services_.aide}, this);
  // With no instrument given, no unit is shown beside the thresholds. Channel 0's range caps them
  // only when the callback is provided.
  dlg.appareil = nullptr;
  if (services_.voie0) dlg.voie0 = services_.voie0();
  if (dlg.exec() == QDialog::Accepted) modif = true;
}

void TChoixConfigDlg::done(int result) {
  // The question is asked at most once per showing, even if done runs again. The dialog closes
  // whether or not the save succeeds.
  if (modif && !fermeture_) {
    fermeture_ = true;
    if (question(this, QMessageBox::Question, tr("Sauvegarde des modifications"), QString())) EnregistreBtnClick();
  }
  QDialog::done(result);
}

}  // namespace acq
