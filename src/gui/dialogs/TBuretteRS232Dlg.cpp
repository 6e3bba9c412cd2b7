// The burette settings dialog: its controls, the load from the burette when it
// is shown (with the thresholds capped by channel 0's range), and OK taking the
// settings back and writing the burette's section of the device file.
#include "dialogs/TBuretteRS232Dlg.h"

#include "instruments/BuretteSettingsRules.h"
#include "instruments/DeviceCatalogue.h"
#include "instruments/TburetteRS232.h"
#include "platform/ShellServices.h"
#include "plot/SampleStore.h"
#include "shell/GreekKeyFilter.h"
#include "shell/RefusalView.h"

#include <QCheckBox>
#include <QLineEdit>
#include <QPushButton>
#include <QShowEvent>
#include <QSpinBox>

#include <utility>

namespace acq {

namespace {

QString qs(const Text& text) { return QString::fromStdString(text); }
Text tx(const QString& text) { return text.toStdString(); }

constexpr int kAideBurette = 13;

// A spin edit's value as the dialog takes it: its text, an integer brought
// within the range, any other text counting as the minimum.
int valeur(const QSpinBox* s) { return entierDansBornes(tx(s->cleanText()), s->minimum(), s->maximum()); }

}  // namespace

std::optional<ChannelRange> plageVoie0(const SampleStore& store) {
  if (store.NbreVoies <= 0) return std::nullopt;
  return ChannelRange{store.mondeY[0].mini, store.mondeY[0].maxi};
}

TBuretteRS232Dlg::TBuretteRS232Dlg(TburetteRS232& burette, BuretteDialogServices services, QWidget* parent)
    : QDialog(parent), burette_(burette), services_(std::move(services)) {
  setupUi(this);
  for (QLineEdit* nombre : {DeltaVedit, SensibleEdit, StableEdit}) marqueChampSansGrec(nombre);
  connect(modeIncrementCB, &QCheckBox::toggled, this, [this] { modeIncrementCBClick(); });
  connect(BitBtn1, &QPushButton::clicked, this, [this] { OKBtnClick(); });
  connect(CancelBtn, &QPushButton::clicked, this, &QDialog::reject);
  connect(HelpBtn, &QPushButton::clicked, this, [this] { HelpBtnClick(); });
}

void TBuretteRS232Dlg::showEvent(QShowEvent* event) {
  QDialog::showEvent(event);
  if (!event->spontaneous()) FormActivate();
}

// The controls loaded from the burette. Runs once per showing: after "Nombre
// mal écrit" the user corrects the text typed instead of finding every
// control reloaded.
void TBuretteRS232Dlg::FormActivate() {
  TburetteRS232& b = burette_;
  // Each wait within the spin edit's range when it is set; then at least 2 s
  // are kept between the shortest and the longest wait.
  TmaxiSE->setRange(5, 60);
  TmaxiSE->setValue(b.DeltatMax);
  TmaxiSE->setMinimum(b.DeltatMin + 2);
  TMiniSE->setRange(2, 10);
  TMiniSE->setValue(b.DeltatMin);
  TMiniSE->setMaximum(b.DeltatMax - 2);
  DosageCB->setCurrentIndex(b.Dosage == DosingRule::Dynamique ? 1 : 0);
  vmaxiSE->setValue(VersMicrolitres(b.VolumeMax));
  VminiSE->setValue(VersMicrolitres(b.VolumeMin));
  NomEdit->setText(qs(b.SymboleGrandeur));
  if (voie0) PlafonneSeuils(b, voie0->mini, voie0->maxi);
  const SeuilAffiche sensible = AfficheSeuil(b.ecartSensible);
  SensibleEdit->setText(qs(sensible.texte));
  prefixeSensibleCB->setCurrentIndex(sensible.prefixe);
  const SeuilAffiche stable = AfficheSeuil(b.ecartStable);
  StableEdit->setText(qs(stable.texte));
  prefixeStableCB->setCurrentIndex(stable.prefixe);
  const QString unite = appareil != nullptr ? qs(appareil->UniteGrandeur) : QString();
  UniteLabel1->setText(unite);
  UniteLabel2->setText(unite);
  modeIncrementCB->setChecked(b.modeIncrement);
  modeIncrementCBClick();
  DeltaVedit->setText(qs(TexteDecimal(b.incrementVolume)));
}

void TBuretteRS232Dlg::modeIncrementCBClick() { DeltaVpanel->setVisible(modeIncrementCB->isChecked()); }

// The settings taken in their order; a threshold that is not a number stops
// them there with the dialog open. A device file that cannot be written is
// said, and the settings stay in force for this run.
void TBuretteRS232Dlg::OKBtnClick() {
  SaisieBurette s;
  s.dosage = DosageCB->currentIndex() == 1 ? DosingRule::Dynamique : DosingRule::Courbe;
  s.modeIncrement = modeIncrementCB->isChecked();
  s.increment = tx(DeltaVedit->text());
  s.symbole = tx(NomEdit->text());
  s.dtMax = valeur(TmaxiSE);
  s.dtMin = valeur(TMiniSE);
  s.vMaxi = valeur(vmaxiSE);
  s.vMini = valeur(VminiSE);
  s.sensible = tx(SensibleEdit->text());
  s.prefixeSensible = prefixeSensibleCB->currentIndex();
  s.stable = tx(StableEdit->text());
  s.prefixeStable = prefixeStableCB->currentIndex();
  // A refused value is said and its field focused; the burette keeps every
  // setting it had.
  if (const FieldCheck refus = VerifieSaisie(s)) {
    montreRefus(*this, services_.shell, *refus);
    return;
  }
  (void)PrendSaisie(s, burette_);
  const Outcome ecrit = SauveBurette(burette_, services_.catalogue);
  if (!ecrit) services_.shell.showMessage(ecrit.message);
  accept();
}

void TBuretteRS232Dlg::HelpBtnClick() {
  if (services_.aide) services_.aide(kAideBurette);
}

}  // namespace acq
