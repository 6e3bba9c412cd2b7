// The pH / potential choice for a USB pH meter: the choice binds the built-in
// definition to the meter, places it at the meter's channel and says so.
#include "dialogs/TChoixGrandeurDlg.h"

#include "vendor/OrigalysDetection.h"

namespace acq {

TChoixGrandeurDlg::TChoixGrandeurDlg(const ListeTappareil& catalogue, OrigalysDetectionView& view, QWidget* parent)
    : QDialog(parent), catalogue_(catalogue), view_(view) {
  setupUi(this);
  connect(PHBtn, &QPushButton::clicked, this, [this] { choisit(true); });
  connect(PotentielBtn, &QPushButton::clicked, this, [this] { choisit(false); });
}

void TChoixGrandeurDlg::reject() { choisit(false); }

// Both buttons close the box with OK.
void TChoixGrandeurDlg::choisit(bool mesurePH) {
  if (appareil != nullptr) {
    const ChoixGrandeurResultat choix = ChoixGrandeurOrigalys(catalogue_, *appareil, mesurePH);
    if (choix.definition != nullptr) view_.placeVoie(v, *choix.definition);
    done(QDialog::Accepted);
    view_.information(choix.message);
    return;
  }
  done(QDialog::Accepted);
}

}  // namespace acq
