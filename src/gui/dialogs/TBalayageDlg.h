// The acquisition-mode dialog "Mode d'acquisition": the mode, the settings of
// that mode (time base of a time scan, abscissa and beep of a master device,
// the quantity typed in keyboard entry, the burette's port) and the switch of
// the ports' trace and log files. Created once by the main window, shown modally.
#pragma once

#include "acquisition/AcquisitionTypes.h"
#include "platform/Text.h"

#include <QDialog>

#include <optional>

class QCheckBox;
class QComboBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QSpinBox;
class QStackedWidget;
class QToolButton;

namespace acq {

class AcquisitionEngine;
class RadioGroup;
class SerialPort;
class TCinetiqueMain;
class TburetteRS232;
class PeriodSpinBox;
class UpDown;

class TBalayageDlg : public QDialog {
  Q_OBJECT

 public:
  // FormCreate: the controls, TraceCB from the settings ("FichierTrace",
  // "Actif", true when absent). `main` is the dialog's parent and outlives it;
  // the dialog reads and writes its engine, plot, burette and settings.
  explicit TBalayageDlg(TCinetiqueMain& main);

  // Set by OK once a change needs the acquisition re-initialised (another
  // mode, another time base in a time scan, a burette port clicked); never
  // cleared afterwards, so every later OK asks for InitAttente too.
  bool modification = false;

  // Δt under edit (ms), points of the duration at Δt, and the main window's
  // Δt (ms) and duration (s) when the dialog was shown.
  int Dt = 1000;
  int NbrePointsMax = 0;
  int oldDeltat = 1000;
  int oldDuree = 0;

  // Controls, named as in the dialog's layout (tests drive them).
  RadioGroup* ModeAcqRG = nullptr;
  QStackedWidget* NoteBook = nullptr;  // one page per mode, in the order of TModeAcq
  QWidget* TempsTS = nullptr;
  QWidget* BarreTS = nullptr;
  QWidget* MaitreTS = nullptr;
  QWidget* ClavierTS = nullptr;
  QWidget* BuretteTS = nullptr;
  QLabel* DeltatLabel = nullptr;
  PeriodSpinBox* DeltatSpin = nullptr;
  QLineEdit* Duree = nullptr;
  UpDown* DureeSB = nullptr;
  QLabel* NombreLabel = nullptr;
  RadioGroup* AbscisseMaitreRG = nullptr;
  QComboBox* SoundCB = nullptr;
  QToolButton* SoundBtn = nullptr;
  QLineEdit* EditNom = nullptr;
  QLineEdit* EditUnite = nullptr;
  QLineEdit* EditMin = nullptr;
  QLineEdit* EditMax = nullptr;
  RadioGroup* ComPortsBuretteRS232 = nullptr;
  QPushButton* TestBuretteBtn = nullptr;
  QLabel* TestBuretteLabel = nullptr;
  QPushButton* configBuretteBtn = nullptr;
  QCheckBox* TraceCB = nullptr;
  QPushButton* OKBtn = nullptr;
  QPushButton* CancelBtn = nullptr;
  QPushButton* HelpBtn = nullptr;

 protected:
  void showEvent(QShowEvent* event) override;             // FormShow
  void done(int result) override;                         // FormClose, whatever the result
  bool eventFilter(QObject* watched, QEvent* event) override;  // DureeKeyPress

 private:
  void buildControls();
  QWidget* buildTempsPage();
  QWidget* buildBarrePage();
  QWidget* buildMaitrePage();
  QWidget* buildClavierPage();
  QWidget* buildBurettePage();
  void connectControls();

  AcquisitionEngine& engine() const;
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
  // Opens the port of the burette's test with the burette's settings.
  // "Configuration du dosage": the burette settings for channel 0's device.
  void ConfigBuretteBtnClick();
  void HelpBtnClick();
  void OKBtnClick();

  TCinetiqueMain& main_;
  bool chargement_ = false;  // the controls are being loaded: their signals are not the user's
  std::optional<Text> refusEnAttente_;  // a duration text refused when the field was left, not yet shown
};

}  // namespace acq
