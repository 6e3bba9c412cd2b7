// The import dialog "Ajout d'un appareil à sortie RS232 à partir d'un
// fichier": the user opens another device file, picks a kind of quantity and
// a device of that kind, and appends copies of devices to the catalogue.
// Opened by the device file manager; its result is OK when a device was added.
// Laid out in TChoixCfgAppDlg.ui.
#pragma once

#include "platform/Text.h"
#include "ui_TChoixCfgAppDlg.h"

#include <QDialog>

class QFileDialog;

namespace acq {

class DeviceCatalogue;

// The controls (GrandeurGB with GrandeurCombo, AppareilGB with
// ListeAppareilCombo, OpenBtn, AddBtn, CancelBtn) come from the layout.
class TChoixCfgAppDlg : public QDialog, public Ui::TChoixCfgAppDlg {
  Q_OBJECT

 public:
  // `catalogue` (the program's catalogue and its import lists) outlives the dialog.
  explicit TChoixCfgAppDlg(DeviceCatalogue& catalogue, QWidget* parent = nullptr);

  // Reads `fichier` (a UTF-8 path) into the import lists and shows the kind
  // of its first device with that kind's devices; what OpenBtnClick does
  // once the file dialog returns a file.
  void ouvreFichier(const Text& fichier);
  // Devices appended to the catalogue while the dialog was open.
  int ajouts() const { return ajouts_; }

  // Closing the dialog in any way: OK when a device was added, else Cancel.
  void reject() override;

  // The file dialog of "Ouvrir un fichier": the program's own, not the desktop's.
  QFileDialog* OpenDialog = nullptr;

 protected:
  void showEvent(QShowEvent* event) override;  // FormShow
  void changeEvent(QEvent* event) override;    // FormActivate

 private:
  void OpenBtnClick();
  void GrandeurComboChange(int index);
  void AddBtnClick();
  void RemplitAppareils(const Text& grandeur);
  void appliqueActivation();  // the enable rule

  DeviceCatalogue& catalogue_;
  int ajouts_ = 0;
};

}  // namespace acq
