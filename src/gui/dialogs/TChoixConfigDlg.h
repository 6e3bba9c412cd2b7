// The device file manager "Configuration d'appareils RS232": lists the
// catalogue, opens the device editor on a device or on a new one, imports
// definitions from another device file, deletes definitions, saves the
// catalogue into the device file, opens the burette settings and holds the
// recent-devices switch. Laid out in TChoixConfigDlg.ui.
#pragma once

#include "dialogs/HelpRequest.h"
#include "dialogs/TBuretteRS232Dlg.h"
#include "ui_TChoixConfigDlg.h"

#include <QDialog>

#include <functional>
#include <optional>

namespace acq {

class AcquisitionEngine;
class DeviceCatalogue;
class PortSystem;
class ShellServices;
class TConfigDlg;
class TConfigSysamDlg;
class Tappareil;
struct WindowSettings;

// What the manager and the editors it opens use; all of it outlives the
// manager.
struct DeviceFileServices {
  DeviceCatalogue& catalogue;  // the devices listed, edited and saved
  WindowSettings& reglages;    // the recent-devices switch
  AcquisitionEngine& engine;   // the channels (a deleted device is taken off them), the editor's ports
  const PortSystem& ports;     // the machine's ports, offered by the editor
  ShellServices& shell;
  HelpRequest aide;
  // The analog interface's device editor, kept by the window; none: such a
  // device is not edited.
  std::function<TConfigSysamDlg*()> editeurSysam;
  // Channel 0's range when a channel is in use (it caps the burette's
  // thresholds); none when not given.
  std::function<std::optional<ChannelRange>()> voie0;
};

// The controls (ListBoxAppareil, EnregistreBtn, CreerBtn, AddBtn, DelBtn,
// ModifBtn, ExitBtn, BuretteRS232Btn, ListeAppRecentCB) come from the layout.
class TChoixConfigDlg : public QDialog, public Ui::TChoixConfigDlg {
  Q_OBJECT

 public:
  // FormCreate: makes the device editor, owned by the manager.
  explicit TChoixConfigDlg(DeviceFileServices services, QWidget* parent = nullptr);

  // The catalogue has changes that are not in the device file.
  bool modif = false;

  // Closing in any way asks to save the changes first (FormCloseQuery).
  void done(int result) override;

  TConfigDlg* ConfigDlg = nullptr;  // the device editor, owned by the manager

 protected:
  void showEvent(QShowEvent* event) override;  // FormShow

 private:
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

  DeviceFileServices services_;
  bool fermeture_ = false;  // the close question was asked
};

}  // namespace acq
