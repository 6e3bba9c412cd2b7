// The device file manager "Configuration d'appareils RS232": lists the
// catalogue, opens the device editor on a device or on a new one, imports
// definitions from another device file, deletes definitions, saves the
// catalogue into the device file, opens the burette settings and holds the
// recent-devices switch.
#pragma once

#include <QDialog>

class QCheckBox;
class QListWidget;
class QPushButton;

namespace acq {

class TCinetiqueMain;
class TConfigDlg;
class Tappareil;

class TChoixConfigDlg : public QDialog {
  Q_OBJECT

 public:
  // FormCreate: makes the device editor, owned by the manager. `main` (its
  // catalogue, engine, settings and shell) outlives the dialog.
  explicit TChoixConfigDlg(TCinetiqueMain& main, QWidget* parent = nullptr);

  // The catalogue has changes that are not in the device file.
  bool modif = false;

  // Closing in any way asks to save the changes first (FormCloseQuery).
  void done(int result) override;

  TConfigDlg* ConfigDlg = nullptr;  // the device editor, owned by the manager

  // Controls, named as in the dialog's layout (tests drive them).
  QListWidget* ListBoxAppareil = nullptr;
  QPushButton* EnregistreBtn = nullptr;
  QPushButton* CreerBtn = nullptr;
  QPushButton* AddBtn = nullptr;
  QPushButton* DelBtn = nullptr;
  QPushButton* ModifBtn = nullptr;
  QPushButton* ExitBtn = nullptr;
  QPushButton* BuretteRS232Btn = nullptr;
  QCheckBox* ListeAppRecentCB = nullptr;

 protected:
  void showEvent(QShowEvent* event) override;  // FormShow

 private:
  void buildControls();
  void FormShow();  // the load, once per showing
  void Rafraichit();
  Tappareil* appareilChoisi() const;
  void ListBoxAppareilClick();
  void EnregistreBtnClick();
  void CreerBtnClick();
  void AddBtnClick();
  void DelBtnClick();
  void ModifBtnClick();
  // "Burette RS232": the burette settings, without a measuring device; they
  // are written to the device file by that dialog itself.
  void BuretteRS232BtnClick();
  void retireDesVoies(const Tappareil* appareil);

  TCinetiqueMain& main_;
  bool fermeture_ = false;  // the close question was asked
};

}  // namespace acq
