// The box "Choix pHmètre/voltmètre" shown for each connected USB pH meter when
// the main window first shows: the user says whether that meter measures pH
// or a potential, and the matching built-in definition, bound to the meter,
// takes the meter's channel. Laid out in TChoixGrandeurDlg.ui.
#pragma once

#include "instruments/DeviceCatalogue.h"
#include "ui_TChoixGrandeurDlg.h"
#include "units/Vecteur.h"

#include <QDialog>

namespace acq {

class OrigalysDetectionView;
class TAppareilOrigalys;

// The controls (PHBtn, "Mesure de pH", the default button; PotentielBtn,
// "Mesure de potentiel", the cancel button) come from the layout.
class TChoixGrandeurDlg : public QDialog, public Ui::TChoixGrandeurDlg {
  Q_OBJECT

 public:
  // `catalogue` (holds the built-in definitions) and `view` (places the
  // channel, shows the information box) outlive the dialog.
  TChoixGrandeurDlg(const ListeTappareil& catalogue, OrigalysDetectionView& view, QWidget* parent = nullptr);

  // Set before showing: the pH meter being assigned (not owned) and its channel.
  TAppareilOrigalys* appareil = nullptr;
  indiceVoie v = 0;

  // Escape and the close box choose as "Mesure de potentiel" (the cancel
  // button) does, so the meter's channel is never left without a device.
  void reject() override;

 private:
  void choisit(bool mesurePH);

  const ListeTappareil& catalogue_;
  OrigalysDetectionView& view_;
};

}  // namespace acq
