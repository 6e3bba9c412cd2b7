// The device selection dialog "Sélection des appareils à sortie RS232": the
// user picks up to nine instruments from the catalogue, one per channel, by
// kind of quantity or from the recently used ones, and chooses each one's
// serial port; OK keeps the choice for the window to give its acquisition.
// Laid out in TChoixAppDlg.ui.
#pragma once

#include "acquisition/DeviceSelection.h"
#include "ui_TChoixAppDlg.h"
#include "widgets/PortChoice.h"

#include <QDialog>

#include <array>
#include <vector>

namespace acq {

class DeviceCatalogue;
class PortSystem;
class ShellServices;
class VendorChannels;
struct WindowSettings;

// The controls (GrandeurCombo, AppareilGB, ListeAppareilCombo, AddBtn, oldGB,
// ListeOld, NoAppLabel, PageControl1, OKBtn, CancelBtn, and Com0.., Nom0..,
// Memo0.., DelBtn0.. of the nine tabs) come from the layout.
class TChoixAppDlg : public QDialog, public Ui::TChoixAppDlg {
  Q_OBJECT

 public:
  static constexpr int kOnglets = DeviceSelection::kMaxAppareils;

  // FormCreate. The catalogue the instruments come from, the settings (the
  // recent devices and whether they are shown), the machine's ports, the
  // shell (questions) and `vendor` (the vendor binding; null when there is
  // none, and then no vendor device is offered) outlive the dialog.
  TChoixAppDlg(DeviceCatalogue& catalogue, const WindowSettings& reglages, const PortSystem& ports,
               ShellServices& shell, VendorChannels* vendor = nullptr, QWidget* parent = nullptr);

  // Set by the caller before showing: the instruments of the acquisition's
  // channels, in order (not owned).
  void setVoies(std::span<Tappareil* const> voies);

  // Set by OK: the channels or their ports changed. After OK the caller
  // gives selection().appareils() to its acquisition and, when modified,
  // rebuilds it (InitAttente); after Cancel it changes no channel.
  bool modification = false;

  // The instruments chosen so far in this showing.
  const DeviceSelection& selection() const { return selection_; }

  // The controls of the nine tabs, by tab.
  std::array<RadioGroup*, kOnglets> Coms{};
  std::array<QLabel*, kOnglets> Noms{};
  std::array<QPlainTextEdit*, kOnglets> Memos{};
  std::array<QPushButton*, kOnglets> DelBtns{};

 protected:
  void showEvent(QShowEvent* event) override;  // FormShow

 private:
  void connectOnglet(int k);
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

  DeviceCatalogue& catalogue_;
  const WindowSettings& reglages_;
  ShellServices& shell_;
  VendorChannels* vendor_;
  PortChoice ports_;                  // the port groups' items and their numbers
  std::vector<Tappareil*> voies_;     // the acquisition's instruments when shown
  DeviceSelection selection_;
  bool MajEnCours = true;  // the dialog itself changes the controls: port clicks are ignored
};

}  // namespace acq
