// The import dialog "Ajout d'un appareil à sortie RS232 à partir d'un
// fichier": the user opens another device file, picks a kind of quantity and
// a device of that kind, and appends copies of devices to the catalogue.
// Opened by the device file manager; its result is OK when a device was added.
#pragma once

#include "platform/Text.h"

#include <QDialog>

class QComboBox;
class QFileDialog;
class QGroupBox;
class QPushButton;

namespace acq {

class DeviceCatalogue;

class TChoixCfgAppDlg : public QDialog {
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

  // Controls, named as in the dialog's layout (tests drive them).
  QGroupBox* GrandeurGB = nullptr;
  QComboBox* GrandeurCombo = nullptr;
  QGroupBox* AppareilGB = nullptr;
  QComboBox* ListeAppareilCombo = nullptr;
  QPushButton* OpenBtn = nullptr;
  QPushButton* AddBtn = nullptr;
  QPushButton* CancelBtn = nullptr;
  QFileDialog* OpenDialog = nullptr;  // the program's own (not the desktop's) file dialog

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
