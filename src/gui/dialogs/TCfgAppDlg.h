// The short channel dialog "Configuration un appareil à sortie RS232": the
// quantity symbol, unit, range, out-of-range filtering and serial port of the
// instrument of one channel of the running acquisition, with buttons that
// send its initialisation or release string and that open the serial
// terminal. Created once by the main window and shown modally when the user
// clicks a channel's panel or value label.
#pragma once

#include "platform/Text.h"

#include "platform/PortPool.h"

#include <QDialog>

class QCheckBox;
class QLineEdit;
class QPlainTextEdit;
class QPushButton;

namespace acq {

class RadioGroup;
class TCinetiqueMain;
class Tappareil;

class TCfgAppDlg : public QDialog {
  Q_OBJECT

 public:
  // `main` outlives the dialog; the dialog edits its engine's channel devices.
  explicit TCfgAppDlg(TCinetiqueMain& main, QWidget* parent = nullptr);
  ~TCfgAppDlg() override;

  // Set by the caller before showing: the channel (0..8) whose instrument
  // (AppareilAcq entry) is edited, and whether changing its port would lose
  // recorded points that were not saved (then OK asks first).
  int voieApp = 0;
  bool verif = false;

  // Controls, named as in the dialog's layout (tests drive them).
  QLineEdit* EditNom = nullptr;
  QLineEdit* EditUnite = nullptr;
  QLineEdit* EditMin = nullptr;
  QLineEdit* EditMax = nullptr;
  QLineEdit* GrandeurEdit = nullptr;
  QCheckBox* DepassementCB = nullptr;
  RadioGroup* Comports = nullptr;
  QPlainTextEdit* MemoAide = nullptr;
  QPushButton* InitBtn = nullptr;
  QPushButton* FinBtn = nullptr;
  QPushButton* PiloteBtn = nullptr;
  QPushButton* OKBtn = nullptr;
  QPushButton* BitBtn1 = nullptr;  // Cancel
  QPushButton* HelpBtn = nullptr;

 protected:
  void showEvent(QShowEvent* event) override;  // FormShow: the load, once per showing
  void done(int result) override;              // the port given back

 private:
  void buildControls();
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

  TCinetiqueMain& main_;
  PortLease voie_;  // the instrument's port while the dialog drives it
};

}  // namespace acq
