// The serial terminal "Dialogue avec appareil RS232": the user types an order
// for the instrument of one channel of the acquisition, sends it with or
// without line ends, and sees what the instrument answers. Created by the
// short channel dialog once the channel's port is held, shown modally and
// freed; the port stays open afterwards. Laid out in TTerminalForm.ui.
#pragma once

#include "dialogs/HelpRequest.h"
#include "instruments/DeviceTestLog.h"
#include "platform/PortPool.h"
#include "ui_TTerminalForm.h"

#include <QDialog>

namespace acq {

class Tappareil;

// The controls (Memo1, MemoAide, OrdreEdit, Envoi, EnvoiCR, EnvoiCRLF,
// ClearBtn, AideBtn, CloseBtn) come from the layout.
class TTerminalForm : public QDialog, public Ui::TTerminalForm {
  Q_OBJECT

 public:
  // The port pool the instrument's port is leased from and the help outlive
  // the form.
  TTerminalForm(PortPool& ports, HelpRequest aide, QWidget* parent = nullptr);
  ~TTerminalForm() override;

  // The instrument addressed (not owned); set before showing.
  Tappareil* Appareil = nullptr;

 protected:
  void showEvent(QShowEvent* event) override;  // FormShow: help lines, the port's data
  void done(int result) override;              // FormClose: the data back to the acquisition
  bool eventFilter(QObject* watched, QEvent* event) override;  // OrdreEditKeyPress

 private:
  void envoie(LineEnd fin);
  void TriggerAvail(std::size_t count);
  void rendVoie();

  PortPool& ports_;
  HelpRequest aide_;
  // The instrument's port while the terminal is shown; the acquisition (or
  // the device dialog) gets it back at the end.
  PortLease voieSerieLoc;
  TerminalReceiver reception_;                 // tampon
};

}  // namespace acq
