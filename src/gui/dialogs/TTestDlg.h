// The device test "Test": sends the device's initialisation, release or
// measurement request on its serial line, waits Delai + 500 ms, shows the raw
// reply and the value read from it, line by line in a log. A device named
// "WTW 3310" is tested on a replay of its stored printout, without a port.
// Created once and shown modally by the device editor after it has opened and
// configured the device's port. Laid out in TTestDlg.ui.
#pragma once

#include "acquisition/WtwReplay.h"
#include "instruments/ChannelState.h"
#include "platform/PortPool.h"
#include "platform/Text.h"
#include "ui_TTestDlg.h"

#include <QDialog>

#include <vector>

class QTimer;

namespace acq {

class Tappareil;

// The controls (MemoTest, InitBtn, FinBtn, MesureBtn, CloseBtn) come from the
// layout.
class TTestDlg : public QDialog, public Ui::TTestDlg {
  Q_OBJECT

 public:
  // FormCreate. `ports` (the engine's pool, which knows the trace file
  // letter) outlives the dialog.
  explicit TTestDlg(PortPool& ports, QWidget* parent = nullptr);
  ~TTestDlg() override;

  // AppareilCourant: the device under test (not owned; must outlive the
  // showing). Sets SimulationWTW when its name contains "WTW 3310".
  void setAppareil(Tappareil* appareil);
  Tappareil* appareil() const { return AppareilCourant; }

  // Replay of the stored WTW 3310 printout instead of the port; the device
  // editor may set it after setAppareil.
  bool SimulationWTW = false;
  // Back to the start of the printout (LigneWTW 0, CaracWTW 1).
  void resetReplay() { wtw.restart(); }

  // The display lines of the last reply.
  const std::vector<Text>& liste() const { return liste_; }
  // The reading of the last measurement.
  const ChannelState& mesure() const { return mesure_; }

  // Timers (tests watch them).
  QTimer* Timer = nullptr;      // end of a measurement, Delai + 500 ms
  QTimer* TimerWTW1 = nullptr;  // 2000 ms: a new printout of the replay
  QTimer* TimerWTW2 = nullptr;  // 20 ms: the next bytes of the printout

 protected:
  void showEvent(QShowEvent* event) override;  // FormShow: the start of a test
  void done(int result) override;              // FormClose, whatever the result

 private:
  void ajoute(const Text& ligne);
  void ajoute(const std::vector<Text>& lignes);
  void erreurVoie(const Outcome& echec);
  void prendVoie();
  void rendVoie();
  void envoie(const ByteString& chaine);

  void InitBtnClick();
  void FinBtnClick();
  void MesureBtnClick();
  void TimerTimer();
  void TimerWTW1Timer();
  void TimerWTW2Timer();
  // `count` characters announced: from the port, or from the replay.
  void RecoitTest(std::size_t count);

  PortPool& ports_;
  Tappareil* AppareilCourant = nullptr;
  WtwReplay wtw;                            // LigneWTW, CaracWTW
  std::vector<Text> liste_;
  int lignesMemo_ = 0;                      // lines in MemoTest since it was cleared
  ChannelState mesure_;                     // the bytes received and the value read
  // The device's port during a showing, traced; what held it before (the
  // editor) gets it back at the end.
  PortLease voie_;
};

}  // namespace acq
