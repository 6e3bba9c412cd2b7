// The short channel dialog "Configuration un appareil à sortie RS232": the
// quantity symbol, unit, range, out-of-range filtering and serial port of the
// instrument of one channel of the running acquisition, with buttons that
// send its initialisation or release string and that open the serial
// terminal. Created once by the main window and shown modally when the user
// clicks a channel's panel or value label. Laid out in TCfgAppDlg.ui.
#pragma once

#include "dialogs/HelpRequest.h"
#include "platform/PortPool.h"
#include "platform/Text.h"
#include "ui_TCfgAppDlg.h"
#include "widgets/PortChoice.h"

#include <QDialog>

namespace acq {

class AcquisitionEngine;
class PortSystem;
class ShellServices;
class TOrigalys;
class Tappareil;

// What the channel dialog uses; all of it outlives the dialog.
struct ChannelDialogServices {
  AcquisitionEngine& engine;  // the channels' instruments, their ports, the replay
  const PortSystem& ports;    // the machine's ports, offered in Comports
  ShellServices& shell;       // the questions and refusals
  HelpRequest aide;
  TOrigalys* origalys = nullptr;  // the USB meters' library; none: their test window finds no meter
};

// The controls (GrandeurEdit, EditNom, EditUnite, EditMin, EditMax,
// DepassementCB, Comports, MemoAide, OKBtn, BitBtn1 (Cancel), HelpBtn,
// InitBtn, FinBtn, PiloteBtn) come from the layout.
class TCfgAppDlg : public QDialog, public Ui::TCfgAppDlg {
  Q_OBJECT

 public:
  explicit TCfgAppDlg(const ChannelDialogServices& services, QWidget* parent = nullptr);
  ~TCfgAppDlg() override;

  // Set by the caller before showing: the channel (0..8) whose instrument
  // (AppareilAcq entry) is edited, and whether changing its port would lose
  // recorded points that were not saved (then OK asks first).
  int voieApp = 0;
  bool verif = false;

 protected:
  void showEvent(QShowEvent* event) override;  // FormShow: the load, once per showing
  void done(int result) override;              // the port given back

 private:
  Tappareil* appareil() const;  // the channel's instrument; null without one
  void charge(Tappareil& a);
  void chargeCalibres(const Tappareil& a);
  // The instrument's port taken as its channel takes it; false when it
  // cannot be used. A replayed instrument (WTW 3310) needs none.
  bool ouvreVoie(Tappareil& a);
  void envoie(Tappareil& a, const ByteString& chaine);

  void OKBtnClick();
  void PiloteBtnClick();
  void InitBtnClick();
  void FinBtnClick();
  void HelpBtnClick();

  ChannelDialogServices services_;
  PortChoice ports_;  // Comports' items and their port numbers
  PortLease voie_;  // the instrument's port while the dialog drives it
};

}  // namespace acq
