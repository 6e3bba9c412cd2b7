// The burette settings dialog "Configuration de la burette Titronic": the
// symbol of the volume added, the constant increment, the smallest and largest
// increments, the sensitivity and stability thresholds and the waits for
// stabilisation, and how the additions are sized ("Dosage"); OK writes them
// into the burette and its device file section.
#pragma once

#include <QDialog>

class QCheckBox;
class QComboBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QSpinBox;

namespace acq {

class TCinetiqueMain;
class Tappareil;
class TburetteRS232;

class TBuretteRS232Dlg : public QDialog {
  Q_OBJECT

 public:
  // `main` (plot, catalogue, help, boxes) and `burette` outlive the dialog;
  // the dialog edits the burette in place.
  TBuretteRS232Dlg(TCinetiqueMain& main, TburetteRS232& burette, QWidget* parent = nullptr);

  // The instrument whose unit is shown beside the thresholds; none: no unit.
  // Not owned; set by the caller before showing.
  Tappareil* appareil = nullptr;

  // Controls, named as in the dialog's layout (tests drive them).
  QComboBox* DosageCB = nullptr;  // "Courbe" (item 0) or "Dynamique" (item 1)
  QLineEdit* NomEdit = nullptr;
  QCheckBox* modeIncrementCB = nullptr;
  QLineEdit* DeltaVedit = nullptr;
  QSpinBox* VminiSE = nullptr;
  QSpinBox* vmaxiSE = nullptr;
  QLineEdit* SensibleEdit = nullptr;
  QComboBox* prefixeSensibleCB = nullptr;
  QLabel* UniteLabel1 = nullptr;
  QSpinBox* TMiniSE = nullptr;
  QSpinBox* TmaxiSE = nullptr;
  QLineEdit* StableEdit = nullptr;
  QComboBox* prefixeStableCB = nullptr;
  QLabel* UniteLabel2 = nullptr;
  QPushButton* BitBtn1 = nullptr;  // OK
  QPushButton* CancelBtn = nullptr;
  QPushButton* HelpBtn = nullptr;

 protected:
  void showEvent(QShowEvent* event) override;

 private:
  void buildControls();
  QWidget* buildSensibilite();
  QWidget* buildStabilisation();
  void FormActivate();  // the load, once per showing
  void modeIncrementCBClick();
  void OKBtnClick();
  void HelpBtnClick();

  TCinetiqueMain& main_;
  TburetteRS232& burette_;
  QWidget* DeltaVpanel_ = nullptr;  // the increment edit with its caption
};

}  // namespace acq
