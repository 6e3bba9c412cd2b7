// The burette settings dialog "Configuration de la burette Titronic": the
// symbol of the volume added, the constant increment, the smallest and largest
// increments, the sensitivity and stability thresholds and the waits for
// stabilisation, and how the additions are sized ("Dosage"); OK writes them
// into the burette and its device file section. Laid out in TBuretteRS232Dlg.ui.
#pragma once

#include "dialogs/HelpRequest.h"
#include "ui_TBuretteRS232Dlg.h"

#include <QDialog>

#include <optional>

namespace acq {

class DeviceCatalogue;
class SampleStore;
class ShellServices;
class Tappareil;
class TburetteRS232;

// What the burette dialog uses; all of it outlives the dialog.
struct BuretteDialogServices {
  DeviceCatalogue& catalogue;  // the device file the burette's section is written to
  ShellServices& shell;        // the refusals and the write failure
  HelpRequest aide;
};

// The range of the quantity read on channel 0.
struct ChannelRange {
  double mini = 0;
  double maxi = 0;
};

// Channel 0's range while a channel is in use (it caps the burette's
// thresholds); none without a channel.
std::optional<ChannelRange> plageVoie0(const SampleStore& store);

// The controls (DosageCB: "Courbe" item 0 or "Dynamique" item 1, NomEdit,
// modeIncrementCB, DeltaVedit, VminiSE, vmaxiSE, SensibleEdit,
// prefixeSensibleCB, UniteLabel1, TMiniSE, TmaxiSE, StableEdit,
// prefixeStableCB, UniteLabel2, BitBtn1 (OK), CancelBtn, HelpBtn) come from
// the layout.
class TBuretteRS232Dlg : public QDialog, public Ui::TBuretteRS232Dlg {
  Q_OBJECT

 public:
  // `burette` outlives the dialog; the dialog edits it in place.
  TBuretteRS232Dlg(TburetteRS232& burette, BuretteDialogServices services, QWidget* parent = nullptr);

  // The instrument whose unit is shown beside the thresholds; none: no unit.
  // Not owned; set by the caller before showing.
  Tappareil* appareil = nullptr;
  // Channel 0's range when a channel is in use: the thresholds shown are
  // capped by it. Set by the caller before showing.
  std::optional<ChannelRange> voie0;

 protected:
  void showEvent(QShowEvent* event) override;

 private:
  void FormActivate();  // the load, once per showing
  void modeIncrementCBClick();
  void OKBtnClick();
  void HelpBtnClick();

  TburetteRS232& burette_;
  BuretteDialogServices services_;
};

}  // namespace acq
