// The USB meter test window: its load and its two send buttons, over the
// memo lines the core writes.
#include "dialogs/TTestOrigalysDlg.h"

#include "instruments/Tappareil.h"
#include "shell/GreekKeyFilter.h"
#include "vendor/OrigalysTestExchange.h"

#include <QApplication>
#include <QMessageBox>

namespace acq {

namespace {

QString texte(const Text& t) { return QString::fromStdString(t); }

}  // namespace

TTestOrigalysDlg::TTestOrigalysDlg(TOrigalys* origalys, QWidget* parent) : QDialog(parent), origalys_(origalys) {
  setupUi(this);
  marqueChampSansGrec(CommandeEdit);  // bytes for the meter
  connect(EnvoyerBtn, &QPushButton::clicked, this,
          [this] { envoie(CommandeEdit->text().toStdString(), false); });
  connect(MesurerBtn, &QPushButton::clicked, this, [this] {
    if (Appareil != nullptr) envoie(CommandeMesureOrigalys(*Appareil), true);
  });
}

void TTestOrigalysDlg::showEvent(QShowEvent* event) {
  QDialog::showEvent(event);
  FormActivate();
}

void TTestOrigalysDlg::FormActivate() {
  Memo->clear();
  MesurerBtn->setEnabled(false);
  if (Appareil == nullptr) return;
  const OuvertureTestOrigalys o = OuvreTestOrigalys(*Appareil, origalys_ != nullptr ? *origalys_ : aucun_);
  for (const Text& l : o.lignes) Memo->appendPlainText(texte(l));
  MesurerBtn->setEnabled(o.mesurerActif);
  if (!o.erreur.empty()) QMessageBox::critical(this, QApplication::applicationDisplayName(), texte(o.erreur));
}

// The library call blocks until the meter answers; the buttons are off meanwhile.
void TTestOrigalysDlg::envoie(const Text& commande, bool mesure) {
  if (Appareil == nullptr) return;
  EnvoyerBtn->setEnabled(false);
  MesurerBtn->setEnabled(false);
  for (const Text& l : EchangeTestOrigalys(*Appareil, commande, mesure)) Memo->appendPlainText(texte(l));
  EnvoyerBtn->setEnabled(true);
  MesurerBtn->setEnabled(true);
}

}  // namespace acq
