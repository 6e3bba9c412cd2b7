// Keyboard acquisition: the operator types the abscissa of each point in
// ClavierEdit and the channels' current values are recorded with it. An
// abscissa outside the axis range widens the range once confirmed.
#include "acquisition/AcquisitionEngine.h"

#include "units/Kitutil.h"

#include <cmath>

namespace acq {

bool AcquisitionEngine::keyboardEntryAccepts(char32_t key) {
  switch (key) {
    case 8:
    case 12:
    case U'%':
    case U'\'':
    case U'+':
    case U',':
    case U'-':
    case U'.':
    case U'E':
    case U'e':
      return true;
    default:
      return key >= U'0' && key <= U'9';
  }
}

bool AcquisitionEngine::enterAbscissa(const Text& texte) {
  const double valeur = ChaineVersReel(texte);
  if (std::isnan(valeur)) {
    view_.showMessage("Nombre mal écrit");
    view_.focusKeyboardEntry();
    return false;
  }
  valeurClavier = valeur;
  if (!confirmeHorsBornes(valeur)) {
    view_.focusKeyboardEntry();
    return false;
  }
  recordKeyboardPoint();
  return true;
}

// Above the maximum (or below the minimum) of the abscissa axis: the user
// confirms (Enter answers No) and the range is widened by a tenth past the value.
bool AcquisitionEngine::confirmeHorsBornes(double valeur) {
  Tmonde& x = store_.mondeX;
  if (valeur > x.maxi) {
    if (!view_.confirmDefaultNo(ReelVersChaineCourt(valeur) + " > maxi=" + ReelVersChaineCourt(x.maxi) +
                       "\r\nVous confirmez ?"))
      return false;
    x.maxi = valeur + (x.maxi - x.mini) / 10;
    view_.repaintPlot();
  }
  if (valeur < x.mini) {
    if (!view_.confirmDefaultNo(ReelVersChaineCourt(valeur) + " < mini=" + ReelVersChaineCourt(x.mini) +
                       "\r\nVous confirmez ?"))
      return false;
    x.mini = valeur - (x.maxi - x.mini) / 10;
    view_.repaintPlot();
  }
  return true;
}

void AcquisitionEngine::recordKeyboardPoint() {
  const indiceVecteur N = store_.NbrePoints;
  if (store_.isFull()) return;
  store_.setAbscissa(N, valeurClavier);
  store_.setAbscissa(N + 1u, valeurClavier);
  view_.moveAbscissaCursor(valeurClavier);
  const bool pret = NbreVoies() > 0 && pointReady(N);
  if (pret) storePoint(N, 5);
  if (store_.isFull()) SetEtat(eaTerminee);
  // An entry that could not be recorded (a channel without a value) stays in
  // the field, so that Enter records it once the instrument answers.
  if (pret)
    view_.clearKeyboardEntry();
  else
    view_.focusKeyboardEntry();
  updateCommandsAfterPoint();
}

}  // namespace acq
