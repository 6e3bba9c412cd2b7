// The USB meter test window "Test", opened by "&Pilotage" on the channel
// dialog of a USB meter channel: shows which meter the device stands for,
// sends a typed command or the device's own measure command to it, and
// writes each command, the meter's reply and the value read from it.
#pragma once

#include "vendor/TOrigalys.h"

#include <QDialog>

class QLineEdit;
class QPlainTextEdit;
class QPushButton;

namespace acq {

class Tappareil;

class TTestOrigalysDlg : public QDialog {
  Q_OBJECT

 public:
  // `origalys` (the meters found; outlives the dialog) is null when the
  // program has no meter library: no meter is then found.
  explicit TTestOrigalysDlg(TOrigalys* origalys, QWidget* parent = nullptr);

  // Set before showing: the channel's device (not owned). Showing binds its
  // meter to the one of the same product and path.
  Tappareil* Appareil = nullptr;

  QPlainTextEdit* Memo = nullptr;
  QLineEdit* CommandeEdit = nullptr;
  QPushButton* EnvoyerBtn = nullptr;  // "Envoyer": the typed command
  QPushButton* MesurerBtn = nullptr;  // "Mesurer": the device's Demande

 protected:
  void showEvent(QShowEvent* event) override;  // the load, once per showing

 private:
  void FormActivate();
  void envoie(const Text& commande, bool mesure);

  TOrigalys* origalys_;
  TOrigalys aucun_{nullptr};  // stands for the meters when there is no library
};

}  // namespace acq
