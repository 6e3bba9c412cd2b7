// The device selection dialog "Sélection des appareils à sortie RS232": the
// user picks up to nine instruments from the catalogue, one per channel, by
// kind of quantity or from the recently used ones, and chooses each one's
// serial port; OK hands them to the main window's acquisition.
#pragma once

#include "acquisition/DeviceSelection.h"

#include <QDialog>

#include <array>
#include <vector>

class QComboBox;
class QGroupBox;
class QLabel;
class QPlainTextEdit;
class QPushButton;
class QStackedWidget;
class QTabWidget;

namespace acq {

class RadioGroup;
class TCinetiqueMain;
class VendorChannels;

class TChoixAppDlg : public QDialog {
  Q_OBJECT

 public:
  static constexpr int kOnglets = DeviceSelection::kMaxAppareils;

  // FormCreate. `main` (its engine, catalogue, settings and port groups) and
  // `vendor` (the vendor binding; null when there is none, and then no
  // vendor device is offered) outlive the dialog.
  explicit TChoixAppDlg(TCinetiqueMain& main, VendorChannels* vendor = nullptr, QWidget* parent = nullptr);

  // Set by OK: the channels or their ports changed, the main window must
  // rebuild the acquisition (InitAttente).
  bool modification = false;

  // The instruments chosen so far in this showing.
  const DeviceSelection& selection() const { return selection_; }

  // Controls, named as in the dialog's layout (tests drive them).
  RadioGroup* GrandeurCombo = nullptr;
  QGroupBox* AppareilGB = nullptr;
  QComboBox* ListeAppareilCombo = nullptr;
  QGroupBox* oldGB = nullptr;
  QComboBox* ListeOld = nullptr;
  QPushButton* AddBtn = nullptr;
  QPushButton* OKBtn = nullptr;
  QPushButton* CancelBtn = nullptr;
  QLabel* NoAppLabel = nullptr;
  QTabWidget* PageControl1 = nullptr;
  std::array<RadioGroup*, kOnglets> Coms{};
  std::array<QLabel*, kOnglets> Noms{};
  std::array<QPlainTextEdit*, kOnglets> Memos{};
  std::array<QPushButton*, kOnglets> DelBtns{};

 protected:
  void showEvent(QShowEvent* event) override;  // FormShow

 private:
  void buildControls();
  QWidget* buildOnglet(int k);
  void FormActivate();  // the load, once per showing
  void GrandeurComboChange(int index);
  void ListeOldClick(int index);
  void AddBtnClick();
  void DelBtnClick(int k);
  void RadioGroup4Click(int k, int item);
  void OKBtnClick();
  void RemplitListeAppareils(const Text& grandeur);
  void AfficheAppareils();
  void AfficheOnglet(int k, const Tappareil& appareil, const std::vector<int>& ports);
  void ajouteAppareil(Tappareil& appareil);  // the steps shared by both lists
  std::vector<int> portsProposes() const;    // COM number of each item of the port groups

  TCinetiqueMain& main_;
  VendorChannels* vendor_;
  QStackedWidget* Instruments_ = nullptr;  // NoAppLabel or PageControl1, in one place
  DeviceSelection selection_;
  bool MajEnCours = true;  // the dialog itself changes the controls: port clicks are ignored
};

}  // namespace acq
