// The burette settings dialog: its controls, the load from the burette when it
// is shown (with the thresholds capped by channel 0's range), and OK taking the
// settings back and writing the burette's section of the device file.
#include "dialogs/TBuretteRS232Dlg.h"

#include "acquisition/TCinetiqueMain.h"
#include "instruments/BuretteSettingsRules.h"
#include "instruments/DeviceCatalogue.h"
#include "instruments/TburetteRS232.h"
#include "shell/GreekKeyFilter.h"
#include "shell/QtShell.h"
#include "shell/RefusalView.h"

#include <QCheckBox>
#include <QComboBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QShowEvent>
#include <QSpinBox>
#include <QVBoxLayout>

namespace acq {

namespace {

QString qs(const Text& text) { return QString::fromStdString(text); }
Text tx(const QString& text) { return text.toStdString(); }

constexpr int kAideBurette = 13;
constexpr int kLongueurSymbole = 8;

QSpinBox* spinEdit(QWidget* parent, const char* name, int mini, int maxi) {
  auto* s = new QSpinBox(parent);
  s->setObjectName(name);
  s->setRange(mini, maxi);
  return s;
}

QComboBox* prefixes(QWidget* parent, const char* name) {
  auto* c = new QComboBox(parent);
  c->setObjectName(name);
  c->addItems({"", "m", "μ"});
  return c;
}

QLineEdit* edit(QWidget* parent, const char* name) {
  auto* e = new QLineEdit(parent);
  e->setObjectName(name);
  return e;
}

// A spin edit's value as the dialog takes it: its text, an integer brought
// within the range, any other text counting as the minimum.
int valeur(const QSpinBox* s) { return entierDansBornes(tx(s->cleanText()), s->minimum(), s->maximum()); }

// One row of a group: caption, control, unit.
void ligne(QGridLayout* grid, int row, const QString& caption, QWidget* control, const QString& unite) {
  auto* label = new QLabel(caption, control->parentWidget());
  label->setBuddy(control);
  grid->addWidget(label, row, 0);
  grid->addWidget(control, row, 1);
  grid->addWidget(new QLabel(unite, control->parentWidget()), row, 2);
}

// A threshold: its caption above, then the edit, the prefix and the unit.
void seuil(QGridLayout* grid, int row, const QString& caption, QLineEdit* e, QComboBox* prefixe, QLabel* unite) {
  auto* label = new QLabel(caption, e->parentWidget());
  label->setBuddy(e);
  grid->addWidget(label, row, 0, 1, 3);
  auto* champ = new QHBoxLayout;
  champ->addWidget(e, 1);
  champ->addWidget(prefixe);
  champ->addWidget(unite);
  grid->addLayout(champ, row + 1, 0, 1, 3);
}

}  // namespace

TBuretteRS232Dlg::TBuretteRS232Dlg(TCinetiqueMain& main, TburetteRS232& burette, QWidget* parent)
    : QDialog(parent), main_(main), burette_(burette) {
  setObjectName("BuretteRS232Dlg");
  setWindowTitle(tr("Configuration de la burette Titronic"));
  buildControls();
}

void TBuretteRS232Dlg::buildControls() {
  auto* layout = new QVBoxLayout(this);
  auto* dosage = new QHBoxLayout;
  DosageCB = new QComboBox(this);
  DosageCB->setObjectName("DosageCB");
  DosageCB->addItem(tr("Courbe"));
  DosageCB->addItem(tr("Dynamique"));
  DosageCB->setToolTip(tr("Courbe : chaque ajout est lu sur la courbe ajustée aux derniers points.\n"
                          "Dynamique : chaque ajout est réglé sur la variation produite par le précédent, "
                          "la mesure est prise dès qu'elle ne dérive plus."));
  auto* dosageLabel = new QLabel(tr("Dosage"), this);
  dosageLabel->setBuddy(DosageCB);
  dosage->addWidget(dosageLabel);
  dosage->addWidget(DosageCB);
  dosage->addStretch(1);
  layout->addLayout(dosage);
  auto* symbole = new QHBoxLayout;
  NomEdit = edit(this, "NomEdit");
  NomEdit->setMaxLength(kLongueurSymbole);
  auto* nomLabel = new QLabel(tr("Symbole du volume"), this);
  nomLabel->setBuddy(NomEdit);
  symbole->addWidget(nomLabel);
  symbole->addWidget(NomEdit);
  symbole->addWidget(new QLabel(tr("Unité de volume : mL"), this));
  symbole->addStretch(1);
  layout->addLayout(symbole);

  modeIncrementCB = new QCheckBox(tr("Incrément de volume constant"), this);
  modeIncrementCB->setObjectName("modeIncrementCB");
  layout->addWidget(modeIncrementCB);
  DeltaVpanel_ = new QWidget(this);
  auto* increment = new QHBoxLayout(DeltaVpanel_);
  increment->setContentsMargins(0, 0, 0, 0);
  DeltaVedit = edit(DeltaVpanel_, "DeltaVedit");
  auto* incrementLabel = new QLabel(tr("Incrément de volume"), DeltaVpanel_);
  incrementLabel->setBuddy(DeltaVedit);
  increment->addWidget(incrementLabel);
  increment->addWidget(DeltaVedit);
  increment->addWidget(new QLabel("mL", DeltaVpanel_));
  increment->addStretch(1);
  layout->addWidget(DeltaVpanel_);

  layout->addWidget(buildSensibilite());
  layout->addWidget(buildStabilisation());

  auto* buttons = new QHBoxLayout;
  BitBtn1 = new QPushButton("OK", this);
  BitBtn1->setObjectName("BitBtn1");
  BitBtn1->setDefault(true);
  CancelBtn = new QPushButton(tr("&Abandon"), this);
  CancelBtn->setObjectName("CancelBtn");
  HelpBtn = new QPushButton(tr("Aide"), this);
  HelpBtn->setObjectName("HelpBtn");
  for (QPushButton* b : {CancelBtn, HelpBtn}) b->setAutoDefault(false);
  buttons->addStretch(1);
  for (QPushButton* b : {BitBtn1, CancelBtn, HelpBtn}) buttons->addWidget(b);
  layout->addLayout(buttons);

  connect(modeIncrementCB, &QCheckBox::toggled, this, [this] { modeIncrementCBClick(); });
  connect(BitBtn1, &QPushButton::clicked, this, [this] { OKBtnClick(); });
  connect(CancelBtn, &QPushButton::clicked, this, &QDialog::reject);
  connect(HelpBtn, &QPushButton::clicked, this, [this] { HelpBtnClick(); });
}

// "Sensibilité": the increments and the largest change between two additions.
QWidget* TBuretteRS232Dlg::buildSensibilite() {
  auto* groupe = new QGroupBox(tr("Sensibilité"), this);
  VminiSE = spinEdit(groupe, "VminiSE", 10, 100);
  vmaxiSE = spinEdit(groupe, "vmaxiSE", 100, 500);
  SensibleEdit = edit(groupe, "SensibleEdit");
  prefixeSensibleCB = prefixes(groupe, "prefixeSensibleCB");
  UniteLabel1 = new QLabel(groupe);
  UniteLabel1->setObjectName("UniteLabel1");
  auto* grid = new QGridLayout(groupe);
  ligne(grid, 0, tr("Incrément minimal de volume"), VminiSE, "µL");
  ligne(grid, 1, tr("Incrément maximal de volume"), vmaxiSE, "µL");
  seuil(grid, 2, tr("Ecart maxi entre deux ajouts = "), SensibleEdit, prefixeSensibleCB, UniteLabel1);
  return groupe;
}

// "Stabilisation": the waits and the drift allowed for a reading.
QWidget* TBuretteRS232Dlg::buildStabilisation() {
  auto* groupe = new QGroupBox(tr("Stabilisation"), this);
  TMiniSE = spinEdit(groupe, "TMiniSE", 2, 10);
  TmaxiSE = spinEdit(groupe, "TmaxiSE", 5, 60);
  StableEdit = edit(groupe, "StableEdit");
  for (QLineEdit* nombre : {DeltaVedit, SensibleEdit, StableEdit}) marqueChampSansGrec(nombre);
  prefixeStableCB = prefixes(groupe, "prefixeStableCB");
  UniteLabel2 = new QLabel(groupe);
  UniteLabel2->setObjectName("UniteLabel2");
  auto* grid = new QGridLayout(groupe);
  ligne(grid, 0, tr("Durée minimale d'attente de stabilisation"), TMiniSE, "s");
  ligne(grid, 1, tr("Durée maximale d'attente de stabilisation"), TmaxiSE, "s");
  seuil(grid, 2, tr("(Δx / Δt)max  pour l'enregistrement de la mesure (t en secondes)"), StableEdit, prefixeStableCB,
        UniteLabel2);
  return groupe;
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
  const SampleStore& store = main_.store();
  if (store.NbreVoies > 0) PlafonneSeuils(b, store.mondeY[0].mini, store.mondeY[0].maxi);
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

void TBuretteRS232Dlg::modeIncrementCBClick() { DeltaVpanel_->setVisible(modeIncrementCB->isChecked()); }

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
    montreRefus(*this, main_.shell(), *refus);
    return;
  }
  (void)PrendSaisie(s, burette_);
  const Outcome ecrit = SauveBurette(burette_, main_.catalogue());
  if (!ecrit) main_.shell().showMessage(ecrit.message);
  accept();
}

void TBuretteRS232Dlg::HelpBtnClick() { main_.AfficheAide(kAideBurette); }

}  // namespace acq
