// The analog input device dialog "Configuration d'appareil Sysam SP5", opened
// by "&Voir / Modifier" in the device file manager: the quantity, its range,
// display and conversion from volts on one tab; the input, the interface's
// range, the differential mode and the device's own calibres with their
// factors on the other.
#pragma once

#include <QDialog>

class QCheckBox;
class QLabel;
class QLineEdit;
class QSpinBox;
class QTabWidget;
class QTableWidget;
class QTableWidgetItem;

namespace acq {

class RadioGroup;
class Tappareil;

class TConfigSysamDlg : public QDialog {
  Q_OBJECT

 public:
  explicit TConfigSysamDlg(QWidget* parent = nullptr);

  // Set before showing: the device being edited (not owned). OK stores the
  // boxes into it; a factor typed in the grid is stored as soon as its cell
  // is left, even if the dialog is then cancelled.
  Tappareil* AppareilCourant = nullptr;

  // Controls, named as in the dialog's layout (tests drive them).
  QTabWidget* PageControl = nullptr;
  QLineEdit* EditNomAppareil = nullptr;
  QLineEdit* EditSymbole = nullptr;
  QLineEdit* EditUnite = nullptr;
  QLineEdit* EditMin = nullptr;
  QLineEdit* EditMax = nullptr;
  QSpinBox* PrecisionSE = nullptr;
  QLineEdit* aEdit = nullptr;
  QLineEdit* bEdit = nullptr;
  RadioGroup* EARG = nullptr;
  RadioGroup* CalibreRG = nullptr;
  QCheckBox* DiffCB = nullptr;
  QSpinBox* NbreCalibreSE = nullptr;
  QLabel* CalibreLabel = nullptr;
  // One row per device calibre (the header holds the titles "Calibre" and
  // "Facteur"); the first row, factor 1, cannot be edited.
  QTableWidget* CalibreGrid = nullptr;

 protected:
  void showEvent(QShowEvent* event) override;  // the load, once per showing

 private:
  QWidget* buildGrandeur();
  QWidget* buildFormat();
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
