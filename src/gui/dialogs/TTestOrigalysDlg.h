// The USB meter test window "Test", opened by "&Pilotage" on the channel
// dialog of a USB meter channel: shows which meter the device stands for,
// sends a typed command or the device's own measure command to it, and
// writes each command, the meter's reply and the value read from it.
// Laid out in TTestOrigalysDlg.ui.
#pragma once

#include "ui_TTestOrigalysDlg.h"
#include "vendor/TOrigalys.h"

#include <QDialog>

namespace acq {

class Tappareil;

// The controls (Memo, the exchanges; CommandeEdit; EnvoyerBtn, "Envoyer",
// sends the typed command; MesurerBtn, "Mesurer", the device's Demande) come
// from the layout.
class TTestOrigalysDlg : public QDialog, public Ui::TTestOrigalysDlg {
  Q_OBJECT

 public:
  // `origalys` (the meters found; outlives the dialog) is null when the
  // program has no meter library: no meter is then found.
  explicit TTestOrigalysDlg(TOrigalys* origalys, QWidget* parent = nullptr);

  // Set before showing: the channel's device (not owned). Showing binds its
  // meter to the one of the same product and path.
  Tappareil* Appareil = nullptr;

 protected:
  void showEvent(QShowEvent* event) override;  // the load, once per showing

 private:
  void FormActivate();
  void envoie(const Text& commande, bool mesure);

  TOrigalys* origalys_;
  TOrigalys aucun_{nullptr};  // stands for the meters when there is no library
};

}  // namespace acq
