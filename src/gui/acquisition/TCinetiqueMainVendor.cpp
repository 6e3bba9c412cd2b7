// The main window and the vendor devices: at its first activation the
// connected USB meters become its channels (a box per pH meter for pH or
// potential, an information box per meter), and the dialogs of the USB
// meters and of the analog input devices, kept for the whole run.
#include "acquisition/TCinetiqueMain.h"

#include "dialogs/TChoixGrandeurDlg.h"
#include "dialogs/TConfigSysamDlg.h"
#include "dialogs/TTestOrigalysDlg.h"
#include "instruments/DeviceCatalogue.h"
#include "shell/QtShell.h"
#include "vendor/VendorLibraries.h"

#include <QApplication>
#include <QMessageBox>

#include <algorithm>

namespace acq {

void TCinetiqueMain::DetecteOrigalys() {
  if (services_.vendor == nullptr || !services_.vendor->origalysCharge()) return;
  voiesOrigalys_.clear();
  const int j = acq::DetecteOrigalys(services_.vendor->Origalys(), catalogue().ListeAppareils, *this);
  voiesOrigalys_.resize(static_cast<std::size_t>(j), nullptr);
  // A channel whose definition is missing from the catalogue is dropped.
  std::erase(voiesOrigalys_, nullptr);
  if (voiesOrigalys_.empty()) return;
  engine_->setChannels(voiesOrigalys_);
  engine_->prepare();
}

void TCinetiqueMain::erreur(const Text& message) {
  QMessageBox::critical(this, QApplication::applicationDisplayName(), QString::fromStdString(message));
}

void TCinetiqueMain::information(const Text& message) { shell().showMessage(message); }

void TCinetiqueMain::placeVoie(indiceVoie v, Tappareil& definition) {
  if (voiesOrigalys_.size() <= static_cast<std::size_t>(v)) voiesOrigalys_.resize(static_cast<std::size_t>(v) + 1, nullptr);
  voiesOrigalys_[static_cast<std::size_t>(v)] = &definition;
}

void TCinetiqueMain::choixGrandeur(TAppareilOrigalys& appareil, indiceVoie v) {
  TChoixGrandeurDlg& dlg = choixGrandeurDlg();
  dlg.appareil = &appareil;
  dlg.v = v;
  dlg.exec();
}

TChoixGrandeurDlg& TCinetiqueMain::choixGrandeurDlg() {
  if (ChoixGrandeurDlg == nullptr) ChoixGrandeurDlg = new TChoixGrandeurDlg(catalogue().ListeAppareils, *this, this);
  return *ChoixGrandeurDlg;
}

TTestOrigalysDlg& TCinetiqueMain::testOrigalysDlg() {
  if (TestOrigalysDlg == nullptr)
    TestOrigalysDlg = new TTestOrigalysDlg(services_.vendor ? &services_.vendor->Origalys() : nullptr, this);
  return *TestOrigalysDlg;
}

TConfigSysamDlg& TCinetiqueMain::configSysamDlg() {
  if (ConfigSysamDlg == nullptr) ConfigSysamDlg = new TConfigSysamDlg(this);
  return *ConfigSysamDlg;
}

}  // namespace acq
