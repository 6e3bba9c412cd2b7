// The device editor "Configuration d'appareil RS232": every setting of a
// serial instrument on five tabs, a test of the instrument and a small
// terminal ("Pilotage") to send orders by hand. Opened by the device file
// manager on a catalogue device or on a new one. Laid out in TConfigDlg.ui.
#pragma once

#include "dialogs/HelpRequest.h"
#include "instruments/DeviceEditorRules.h"
#include "platform/PortPool.h"
#include "ui_TConfigDlg.h"
#include "widgets/PortChoice.h"

#include <QDialog>

namespace acq {

class AcquisitionEngine;
class PortSystem;
class ShellServices;
class TTestDlg;

// What the device editor uses; all of it outlives the editor.
struct DeviceEditorServices {
  AcquisitionEngine& engine;  // the ports the device is tested on, the replay
  const PortSystem& ports;    // the machine's ports, offered in Comports
  ShellServices& shell;       // the refusals and messages
  HelpRequest aide;
};

// The controls come from the layout: Notebook and its tabs; "Grandeur"
// (nomGrandeurCombo, EditSymbole, EditUnite, EditMin, EditMax,
// EditNomAppareil, PrecisionSE, DeriveEdit); "Voie série" (Comports, BaudsRG,
// ParityRG, DatabitsRG, StopbitsRG, RTSCTSbox, XonXoffBox); "Format des
// données" (EnvoiDonneesRG, FixeRG, DelaiEdit, DelaiSpinUp, DelaiSpinDown,
// SeparateurSE, NbreCaracGB/SE, NbreLignesGB/SE, PosDebutGB/SE,
// NumeroOrdreGB/SE, DemandeGB, EditDemande, DemandeBisGB, EditDemandeBis,
// EditInit, EditFin, EditVerif, NumVerifSE, LectureCoeffCB,
// LectureNomUniteCB, lectureStabCB, DepassementCB); "Aide pilotage"
// (PilotageMemo); "Pilotage" (Memo1, OrdreEdit, Envoi, EnvoiCR, EnvoiCRLF);
// the buttons on the right (OKBtn, CancelBtn, HelpBtn, TestBtn, ClearBtn).
class TConfigDlg : public QDialog, public Ui::TConfigDlg {
  Q_OBJECT

 public:
  explicit TConfigDlg(DeviceEditorServices services, QWidget* parent = nullptr);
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

 protected:
  void showEvent(QShowEvent* event) override;  // FormShow
  bool eventFilter(QObject* watched, QEvent* event) override;  // OrdreEditKeyPress

 private:
  // The lists the layout leaves to the program, the marks, the connections
  // (TConfigDlgView.cpp)
  void completeControls();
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

  DeviceEditorServices services_;
  PortChoice choixPort_;  // fills and reads Comports
  TTestDlg* testDlg_ = nullptr;
  PortLease port_;  // the port the editor holds, when voieSerieAffecte_
  bool voieSerieAffecte_ = false;
  bool chargement_ = false;  // the dialog itself sets the controls: handlers do nothing
  PilotageReception tampon;
};

}  // namespace acq
