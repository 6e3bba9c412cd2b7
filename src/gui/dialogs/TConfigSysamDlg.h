// The analog input device dialog "Configuration d'appareil Sysam SP5", opened
// by "&Voir / Modifier" in the device file manager: the quantity, its range,
// display and conversion from volts on one tab; the input, the interface's
// range, the differential mode and the device's own calibres with their
// factors on the other. Laid out in TConfigSysamDlg.ui.
#pragma once

#include "ui_TConfigSysamDlg.h"

#include <QDialog>

class QTableWidgetItem;

namespace acq {

class Tappareil;

// The controls (PageControl; EditNomAppareil, EditSymbole, EditUnite, EditMin,
// EditMax, PrecisionSE, aEdit, bEdit on "Grandeur"; EARG, CalibreRG, DiffCB,
// NbreCalibreSE, CalibreLabel, CalibreGrid on "Format des données"; OKBtn,
// CancelBtn) come from the layout. CalibreGrid holds one row per device
// calibre (its header the titles "Calibre" and "Facteur"); the first row,
// factor 1, cannot be edited. Tab follows the order of the controls in the
// layout file, which declares no tab stops: they would move the calibre
// group's buttons behind OK and "Abandon".
class TConfigSysamDlg : public QDialog, public Ui::TConfigSysamDlg {
  Q_OBJECT

 public:
  explicit TConfigSysamDlg(QWidget* parent = nullptr);

  // Set before showing: the device being edited (not owned). OK stores the
  // boxes into it; a factor typed in the grid is stored as soon as its cell
  // is left, even if the dialog is then cancelled.
  Tappareil* AppareilCourant = nullptr;

 protected:
  void showEvent(QShowEvent* event) override;  // the load, once per showing

 private:
  void FormActivate();
  void DiffCBClick(bool differentiel);
  void NbreCalibreSEChange(int nombre);
  void PrecisionSEChange();
  void CalibreGridSetEditText(QTableWidgetItem* item);
  void afficheLigne(int row);  // the row's texts from the device's factor
  void OKBtnClick();

  bool majEnCours_ = false;  // the dialog itself fills the grid
};

}  // namespace acq
