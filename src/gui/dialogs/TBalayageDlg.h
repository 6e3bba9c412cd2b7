// The acquisition-mode dialog "Mode d'acquisition": the mode, the settings of
// that mode (time base of a time scan, abscissa and beep of a master device,
// the quantity typed in keyboard entry, the burette's port) and the switch of
// the ports' trace and log files. Created once by the main window, shown
// modally. Laid out in TBalayageDlg.ui.
#pragma once

#include "acquisition/AcquisitionTypes.h"
#include "dialogs/HelpRequest.h"
#include "platform/Text.h"
#include "ui_TBalayageDlg.h"
#include "widgets/PortChoice.h"

#include <QDialog>

#include <optional>

namespace acq {

class AcquisitionEngine;
class DeviceCatalogue;
class PortSystem;
class SampleStore;
class SettingsStore;
class ShellServices;
class TburetteRS232;
struct WindowSettings;

// What the mode dialog edits and uses; all of it outlives the dialog.
struct ModeDialogServices {
  AcquisitionEngine& engine;   // the mode, the beep, the time base, the trace, the burette's port lease
  SampleStore& store;          // the keyboard quantity, the master abscissa, channel 0's range
  const PortSystem& ports;     // the machine's ports, offered for the burette
  DeviceCatalogue& catalogue;  // the burette and its device file section
  SettingsStore& settings;     // the trace switch ("FichierTrace", "Actif")
  WindowSettings& reglages;    // the trace switch of this run
  ShellServices& shell;        // the refusals
  HelpRequest aide;
};

// The controls (ModeAcqRG; NoteBook with one page per mode in the order of
// TModeAcq: TempsTS, BarreTS, MaitreTS, ClavierTS, BuretteTS; DeltatLabel,
// DeltatSpin, Duree, DureeSB, NombreLabel, AbscisseMaitreRG, SoundCB,
// SoundBtn, EditNom, EditUnite, EditMin, EditMax, ComPortsBuretteRS232,
// TestBuretteBtn, TestBuretteLabel, configBuretteBtn, TraceCB, OKBtn,
// CancelBtn, HelpBtn) come from the layout.
class TBalayageDlg : public QDialog, public Ui::TBalayageDlg {
  Q_OBJECT

 public:
  // FormCreate: the controls, TraceCB from the settings ("FichierTrace",
  // "Actif", true when absent).
  explicit TBalayageDlg(ModeDialogServices services, QWidget* parent = nullptr);

  // Set by OK once a change needs the acquisition re-initialised (another
  // mode, another time base in a time scan, a burette port clicked); never
  // cleared afterwards, so every later OK asks for InitAttente too.
  bool modification = false;

  // Δt under edit (ms), points of the duration at Δt, and the engine's Δt
  // (ms) and duration (s) when the dialog was shown.
  int Dt = 1000;
  int NbrePointsMax = 0;
  int oldDeltat = 1000;
  int oldDuree = 0;

 protected:
  void showEvent(QShowEvent* event) override;             // FormShow
  void done(int result) override;                         // FormClose, whatever the result
  bool eventFilter(QObject* watched, QEvent* event) override;  // DureeKeyPress

 private:
  void connectControls();

  AcquisitionEngine& engine() const { return services_.engine; }
  TburetteRS232* burette() const;  // null when the catalogue has none
  TModeAcq modeChoisi() const;

  void FormActivate();  // the load, once per showing
  void ModeAcqRGClick();
  void MajTemps();
  void AfficheBaseDeTemps();
  void DureeSBUpClick();
  void DureeSBDownClick();
  // Enter in the duration field (quitte false), or the field left after an edit.
  void DureeLue(bool quitte);
  void SoundCBChange(int index);
  void SoundBtnClick();
  void ModificationClick();
  // "Test": the burette's port opened with its settings, then the burette
  // identified; the result (or why not) in TestBuretteLabel.
  void TestBuretteBtnClick();
  // "Configuration du dosage": the burette settings for channel 0's device.
  void ConfigBuretteBtnClick();
  void HelpBtnClick();
  void OKBtnClick();

  ModeDialogServices services_;
  PortChoice ports_;         // ComPortsBuretteRS232's items and their port numbers
  bool chargement_ = false;  // the controls are being loaded: their signals are not the user's
  std::optional<Text> refusEnAttente_;  // a duration text refused when the field was left, not yet shown
};

}  // namespace acq
