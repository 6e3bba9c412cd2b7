// The device editor "Configuration d'appareil RS232": every setting of a
// serial instrument on five tabs, a test of the instrument and a small
// terminal ("Pilotage") to send orders by hand. Opened by the device file
// manager on a catalogue device or on a new one.
#pragma once

#include "instruments/DeviceEditorRules.h"
#include "platform/PortPool.h"

#include <QDialog>

class QCheckBox;
class QComboBox;
class QGroupBox;
class QLineEdit;
class QPlainTextEdit;
class QPushButton;
class QSpinBox;
class QTabWidget;
class QToolButton;

namespace acq {

class RadioGroup;
class TCinetiqueMain;
class TTestDlg;

class TConfigDlg : public QDialog {
  Q_OBJECT

 public:
  // `main` (its engine's ports, its port groups, its help) outlives the dialog.
  explicit TConfigDlg(TCinetiqueMain& main, QWidget* parent = nullptr);
  ~TConfigDlg() override;

  // The device being edited; set before showing. Not owned; it must outlive
  // the showing. OK (and a test, and a visit to "Pilotage") write into it.
  Tappareil* AppareilCourant = nullptr;

  // The editor holds the device's port for itself ("Pilotage" tab or a test).
  bool voieSerieAffecte() const { return voieSerieAffecte_; }

  // Closing in any way (OK, Abandon, the window's close) gives the port back.
  void done(int result) override;

  // Tabs of Notebook, in order.
  enum Onglet { OngletGrandeur, OngletVoieSerie, OngletFormat, OngletAide, OngletPilotage };

  // Controls, named as in the dialog's layout (tests drive them).
  QTabWidget* Notebook = nullptr;
  // "Grandeur"
  QComboBox* nomGrandeurCombo = nullptr;
  QLineEdit* EditSymbole = nullptr;
  QLineEdit* EditUnite = nullptr;
  QLineEdit* EditMin = nullptr;
  QLineEdit* EditMax = nullptr;
  QLineEdit* EditNomAppareil = nullptr;
  QSpinBox* PrecisionSE = nullptr;
  QLineEdit* DeriveEdit = nullptr;
  // "Voie série"
  RadioGroup* Comports = nullptr;
  RadioGroup* BaudsRG = nullptr;
  RadioGroup* ParityRG = nullptr;
  RadioGroup* DatabitsRG = nullptr;
  RadioGroup* StopbitsRG = nullptr;
  QCheckBox* RTSCTSbox = nullptr;
  QCheckBox* XonXoffBox = nullptr;
  // "Format des données"
  RadioGroup* EnvoiDonneesRG = nullptr;
  RadioGroup* FixeRG = nullptr;
  QLineEdit* DelaiEdit = nullptr;
  QToolButton* DelaiSpinUp = nullptr;
  QToolButton* DelaiSpinDown = nullptr;
  QSpinBox* SeparateurSE = nullptr;
  QGroupBox* NbreCaracGB = nullptr;
  QSpinBox* NbreCaracSE = nullptr;
  QGroupBox* NbreLignesGB = nullptr;
  QSpinBox* NbreLignesSE = nullptr;
  QGroupBox* PosDebutGB = nullptr;
  QSpinBox* PosDebutSE = nullptr;
  QGroupBox* NumeroOrdreGB = nullptr;
  QSpinBox* NumeroOrdreSE = nullptr;
  QGroupBox* DemandeGB = nullptr;
  QLineEdit* EditDemande = nullptr;
  QGroupBox* DemandeBisGB = nullptr;
  QLineEdit* EditDemandeBis = nullptr;
  QLineEdit* EditInit = nullptr;
  QLineEdit* EditFin = nullptr;
  QLineEdit* EditVerif = nullptr;
  QSpinBox* NumVerifSE = nullptr;
  QCheckBox* LectureCoeffCB = nullptr;
  QCheckBox* LectureNomUniteCB = nullptr;
  QCheckBox* lectureStabCB = nullptr;
  QCheckBox* DepassementCB = nullptr;
  // "Aide pilotage"
  QPlainTextEdit* PilotageMemo = nullptr;
  // "Pilotage"
  QPlainTextEdit* Memo1 = nullptr;
  QLineEdit* OrdreEdit = nullptr;
  QPushButton* Envoi = nullptr;
  QPushButton* EnvoiCR = nullptr;
  QPushButton* EnvoiCRLF = nullptr;
  // Buttons on the right
  QPushButton* OKBtn = nullptr;
  QPushButton* CancelBtn = nullptr;
  QPushButton* HelpBtn = nullptr;
  QPushButton* TestBtn = nullptr;
  QPushButton* ClearBtn = nullptr;

 protected:
  void showEvent(QShowEvent* event) override;  // FormShow
  bool eventFilter(QObject* watched, QEvent* event) override;  // OrdreEditKeyPress

 private:
  // Building the tabs (TConfigDlgView.cpp)
  void buildControls();
  QWidget* buildGrandeur();
  QWidget* buildVoieSerie();
  QWidget* buildFormat();
  QWidget* buildAide();
  QWidget* buildPilotage();
  void connectControls();

  // Load and save
  void FormShow();  // the load, once per showing
  void chargeControles(const DeviceEditorForm& f);
  DeviceEditorForm formulaire() const;
  // The saving routine; false, with the message shown, when Délai is not a whole number.
  bool sauve();
  void AfficheFormat();

  // Handlers
  void OKBtnClick();
  void EnvoiDonneesRGClick(int item);
  void FixeRGClick(int item);
  void PrecisionSEChange(int chiffres);
  void DelaiSpinClick(bool up);
  void NotebookChange(int index);
  void TestBtnClick();
  void EnvoiOrdre(FinOrdre fin);
  void TriggerAvail(std::size_t count);

  // The port
  bool AffecteVoieSerie();
  void releasePort();  // gives the editor's port back (to the acquisition, or closed)

  TCinetiqueMain& main_;
  TTestDlg* testDlg_ = nullptr;
  PortLease port_;  // the port the editor holds, when voieSerieAffecte_
  bool voieSerieAffecte_ = false;
  bool chargement_ = false;  // the dialog itself sets the controls: handlers do nothing
  PilotageReception tampon;
};

}  // namespace acq
