// The serial terminal "Dialogue avec appareil RS232": the user types an order
// for the instrument of one channel of the acquisition, sends it with or
// without line ends, and sees what the instrument answers. Created by the
// short channel dialog once the main window has opened the channel's port,
// shown modally and freed; the port stays open afterwards.
#pragma once

#include "instruments/DeviceTestLog.h"
#include "platform/PortPool.h"

#include <QDialog>

class QLineEdit;
class QPlainTextEdit;
class QPushButton;

namespace acq {

class TCinetiqueMain;
class Tappareil;

class TTerminalForm : public QDialog {
  Q_OBJECT

 public:
  // `main` outlives the form; its engine holds the channel's instrument.
  explicit TTerminalForm(TCinetiqueMain& main, QWidget* parent = nullptr);
  ~TTerminalForm() override;

  // The channel whose instrument is addressed (0..8); set before showing.
  int voieApp = 0;

  // Controls, named as in the form's layout (tests drive them).
  QPlainTextEdit* Memo1 = nullptr;
  QLineEdit* OrdreEdit = nullptr;
  QPushButton* Envoi = nullptr;
  QPushButton* EnvoiCR = nullptr;
  QPushButton* EnvoiCRLF = nullptr;
  QPushButton* ClearBtn = nullptr;
  QPushButton* CloseBtn = nullptr;
  QPushButton* AideBtn = nullptr;
  QPlainTextEdit* MemoAide = nullptr;

 protected:
  void showEvent(QShowEvent* event) override;  // FormShow: help lines, the port's data
  void done(int result) override;              // FormClose: the data back to the acquisition
  bool eventFilter(QObject* watched, QEvent* event) override;  // OrdreEditKeyPress

 private:
  void buildControls();
  Tappareil* appareil() const;  // the channel's instrument; null without one
  void envoie(LineEnd fin);
  void TriggerAvail(std::size_t count);
  void rendVoie();

  TCinetiqueMain& main_;
  // The instrument's port while the terminal is shown; the acquisition (or
  // the device dialog) gets it back at the end.
  PortLease voieSerieLoc;
  TerminalReceiver reception_;                 // tampon
};

}  // namespace acq
