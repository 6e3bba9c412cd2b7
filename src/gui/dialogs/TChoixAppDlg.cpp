// The device selection dialog: its controls, the load from the main window
// each time it is shown, adding and removing instruments, the port groups of
// the nine tabs, and OK writing the channels into the acquisition engine.
#include "dialogs/TChoixAppDlg.h"

#include "widgets/RadioGroup.h"
#include "acquisition/TCinetiqueMain.h"
#include "instruments/DeviceCatalogue.h"
#include "platform/TextCase.h"
#include "shell/QtShell.h"

#include <QComboBox>
#include <QCoreApplication>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QShowEvent>
#include <QStackedWidget>
#include <QTabWidget>
#include <QVBoxLayout>

namespace acq {

namespace {

QString qs(const Text& text) { return QString::fromStdString(text); }

QString ordinal(int k) {
  return k == 0 ? QCoreApplication::translate("acq::TChoixAppDlg", "1er appareil")
                : QCoreApplication::translate("acq::TChoixAppDlg", "%1ème appareil").arg(k + 1);
}

const char* const kInvite = QT_TRANSLATE_NOOP("acq::TChoixAppDlg", "Choisir un appareil en déroulant la liste");

}  // namespace

TChoixAppDlg::TChoixAppDlg(TCinetiqueMain& main, VendorChannels* vendor, QWidget* parent)
    : QDialog(parent), main_(main), vendor_(vendor) {
  setObjectName("ChoixAppDlg");
  setWindowTitle(tr("Sélection des appareils à sortie RS232"));
  buildControls();
}

void TChoixAppDlg::buildControls() {
  auto* layout = new QVBoxLayout(this);
  GrandeurCombo = new RadioGroup(this, 3);
  GrandeurCombo->setObjectName("GrandeurCombo");
  GrandeurCombo->setTitle(tr("Type de grandeur à mesurer"));
  layout->addWidget(GrandeurCombo);

  auto* lists = new QHBoxLayout;
  AppareilGB = new QGroupBox(tr("Appareil à ajouter"), this);
  ListeAppareilCombo = new QComboBox(AppareilGB);
  ListeAppareilCombo->setObjectName("ListeAppareilCombo");
  AddBtn = new QPushButton(tr("Ajouter"), AppareilGB);
  AddBtn->setObjectName("AddBtn");
  AddBtn->setDefault(true);
  auto* appLayout = new QHBoxLayout(AppareilGB);
  appLayout->addWidget(ListeAppareilCombo, 1);
  appLayout->addWidget(AddBtn);
  oldGB = new QGroupBox(tr("Appareils récemment utilisés"), this);
  oldGB->setObjectName("oldGB");
  ListeOld = new QComboBox(oldGB);
  ListeOld->setObjectName("ListeOld");
  (new QVBoxLayout(oldGB))->addWidget(ListeOld);
  lists->addWidget(AppareilGB, 1);
  lists->addWidget(oldGB, 1);
  layout->addLayout(lists);

  // The label and the tabs take turns in one place, sized for the tabs from
  // the start: nothing above them moves when the first instrument comes.
  Instruments_ = new QStackedWidget(this);
  NoAppLabel = new QLabel(tr("Pas d'appareil sélectionné !"), Instruments_);
  NoAppLabel->setObjectName("NoAppLabel");
  NoAppLabel->setAlignment(Qt::AlignCenter);
  PageControl1 = new QTabWidget(Instruments_);
  PageControl1->setObjectName("PageControl1");
  for (int k = 0; k < kOnglets; ++k) PageControl1->addTab(buildOnglet(k), ordinal(k));
  Instruments_->addWidget(NoAppLabel);
  Instruments_->addWidget(PageControl1);
  layout->addWidget(Instruments_, 1);

  auto* buttons = new QHBoxLayout;
  OKBtn = new QPushButton("OK", this);
  OKBtn->setObjectName("OKBtn");
  CancelBtn = new QPushButton(tr("Annuler"), this);
  CancelBtn->setObjectName("CancelBtn");
  for (QPushButton* b : {OKBtn, CancelBtn}) b->setAutoDefault(false);
  buttons->addStretch(1);
  buttons->addWidget(OKBtn);
  buttons->addWidget(CancelBtn);
  layout->addLayout(buttons);

  connect(GrandeurCombo, &RadioGroup::itemIndexChanged, this, &TChoixAppDlg::GrandeurComboChange);
  connect(ListeOld, &QComboBox::activated, this, &TChoixAppDlg::ListeOldClick);
  connect(AddBtn, &QPushButton::clicked, this, &TChoixAppDlg::AddBtnClick);
  connect(OKBtn, &QPushButton::clicked, this, &TChoixAppDlg::OKBtnClick);
  connect(CancelBtn, &QPushButton::clicked, this, &QDialog::reject);
}

// Tab k: the port group across the top, the name and the help lines under
// it, the help stretched to the right edge, "Supprimer" below.
QWidget* TChoixAppDlg::buildOnglet(int k) {
  const auto i = static_cast<std::size_t>(k);
  auto* page = new QWidget;
  page->setObjectName(QString("TabSheet%1").arg(k + 1));
  Coms[i] = new RadioGroup(page, 4);
  Coms[i]->setObjectName(QString("Com%1").arg(k));
  Coms[i]->setTitle(tr("Voie série"));
  Noms[i] = new QLabel(page);
  Noms[i]->setObjectName(QString("Nom%1").arg(k));
  Memos[i] = new QPlainTextEdit(page);
  Memos[i]->setObjectName(QString("Memo%1").arg(k));
  Memos[i]->setReadOnly(true);
  DelBtns[i] = new QPushButton(tr("Supprimer"), page);
  DelBtns[i]->setObjectName(QString("DelBtn%1").arg(k));
  DelBtns[i]->setToolTip(tr("Supprimer"));
  DelBtns[i]->setAutoDefault(false);

  auto* grid = new QGridLayout(page);
  grid->setHorizontalSpacing(4);
  grid->addWidget(Coms[i], 0, 0, 1, 2);
  grid->addWidget(Noms[i], 1, 0, Qt::AlignTop);
  grid->addWidget(Memos[i], 1, 1);
  grid->addWidget(DelBtns[i], 2, 0, Qt::AlignLeft);
  grid->setColumnStretch(1, 1);
  grid->setRowStretch(1, 1);

  connect(Coms[i], &RadioGroup::itemIndexChanged, this, [this, k](int item) { RadioGroup4Click(k, item); });
  connect(DelBtns[i], &QPushButton::clicked, this, [this, k] { DelBtnClick(k); });
  return page;
}

void TChoixAppDlg::showEvent(QShowEvent* event) {
  QDialog::showEvent(event);
  if (!event->spontaneous()) FormActivate();
}

// The load: the port groups, the kinds, the recent devices and the
// acquisition's instruments. It runs once per showing, so a question box
// closing over the dialog does not drop the instruments added meanwhile.
void TChoixAppDlg::FormActivate() {
  MajEnCours = true;
  for (RadioGroup* com : Coms) main_.SetRS232RG(*com, 0);

  DeviceCatalogue& catalogue = main_.catalogue();
  AcquisitionEngine& engine = main_.engine();
  const std::span<Tappareil* const> voies(engine.channels().data(), static_cast<std::size_t>(engine.NbreVoies()));
  {
    const QSignalBlocker bloque(GrandeurCombo);
    GrandeurCombo->clear();
    int choisi = -1;
    const Tappareil* reference = AppareilDeReference(voies, catalogue.ListeAppareils);
    for (const Text& grandeur : catalogue.ListeGrandeurs) {
      const int item = GrandeurCombo->addItem(qs(grandeur));
      if (reference != nullptr && grandeur == reference->nomGrandeur && choisi < 0) choisi = item;
    }
    GrandeurCombo->setItemIndex(choisi);
    if (reference != nullptr) RemplitListeAppareils(reference->nomGrandeur);
    else ListeAppareilCombo->clear();
  }

  const WindowSettings& reglages = main_.reglages();
  ListeOld->clear();
  ListeOld->addItem(tr(kInvite));
  for (const Text& nom : reglages.OldAppareilAcq) ListeOld->addItem(qs(nom));
  ListeOld->setCurrentIndex(0);
  oldGB->setVisible(reglages.AfficheAppRecents && !reglages.OldAppareilAcq.empty());

  selection_.charge(voies);
  AfficheAppareils();
  modification = false;
  MajEnCours = false;
}

void TChoixAppDlg::GrandeurComboChange(int index) {
  if (index < 0) return;
  RemplitListeAppareils(GrandeurCombo->item(index).toStdString());
  AfficheAppareils();
}

void TChoixAppDlg::RemplitListeAppareils(const Text& grandeur) {
  ListeAppareilCombo->clear();
  for (const Text& nom : AppareilsDeGrandeur(main_.catalogue().ListeAppareils, grandeur, vendor_))
    ListeAppareilCombo->addItem(qs(nom));
  ListeAppareilCombo->setCurrentIndex(ListeAppareilCombo->count() - 1);
}

std::vector<int> TChoixAppDlg::portsProposes() const {
  std::vector<int> ports;
  for (int item = 0; item < Coms[0]->count(); ++item) ports.push_back(main_.NumeroCom(item));
  return ports;
}

void TChoixAppDlg::AfficheAppareils() {
  MajEnCours = true;
  const int n = selection_.count();
  AddBtn->setEnabled(ListeAppareilCombo->count() > 0 && n < kOnglets);
  Instruments_->setCurrentWidget(n > 0 ? static_cast<QWidget*>(PageControl1) : NoAppLabel);
  const std::vector<int> ports = portsProposes();
  for (int k = 0; k < kOnglets; ++k) {
    if (k < n) AfficheOnglet(k, *selection_.appareil(k), ports);
    PageControl1->setTabVisible(k, k < n);
  }
  if (n > 0) PageControl1->setCurrentIndex(n - 1);
  MajEnCours = false;
}

void TChoixAppDlg::AfficheOnglet(int k, const Tappareil& appareil, const std::vector<int>& ports) {
  const auto i = static_cast<std::size_t>(k);
  const int item = IndexPort(ports, appareil.ComNumber);
  Coms[i]->setItemIndex(item >= 0 ? item : 0);
  Coms[i]->setVisible(!appareil.isOrigalys && !appareil.isSysam);
  Noms[i]->setText(qs(appareil.NomAppareil));
  PageControl1->setTabText(k, qs(appareil.nomCourt()));
  Memos[i]->clear();
  const std::vector<Text> lignes = LignesAide(appareil);
  for (const Text& ligne : lignes) Memos[i]->appendPlainText(qs(ligne));
  Memos[i]->setVisible(!lignes.empty());
}

void TChoixAppDlg::ajouteAppareil(Tappareil& appareil) {
  MajEnCours = true;
  selection_.ajoute(appareil, portsProposes(), main_.NumeroCom(0));
  MajEnCours = false;
  AfficheAppareils();
}

void TChoixAppDlg::AddBtnClick() {
  if (ListeAppareilCombo->currentIndex() < 0 || selection_.complete()) return;
  Tappareil* d = main_.catalogue().TrouveAppareil(ListeAppareilCombo->currentText().toStdString());
  if (d == nullptr) return;
  for (int i = selection_.occurrences(*d); i > 0; --i)
    if (!main_.shell().Confirmation(tr("Deux appareils identiques ?").toStdString())) return;
  ajouteAppareil(*d);
}

// A recent instrument chosen: its kind and the instrument itself become the
// choice of the lists above, and "Ajouter" adds it, as for any other. A name
// the catalogue does not hold, or an instrument not offered here, changes
// nothing.
void TChoixAppDlg::ListeOldClick(int index) {
  if (index <= 0) return;
  const Tappareil* d = main_.catalogue().TrouveAppareil(ListeOld->itemText(index).toStdString());
  if (d == nullptr || !AppareilOffert(*d, vendor_)) return;
  for (int item = 0; item < GrandeurCombo->count(); ++item)
    if (equalsIgnoreCase(GrandeurCombo->item(item).toStdString(), d->nomGrandeur)) GrandeurCombo->setItemIndex(item);
  RemplitListeAppareils(d->nomGrandeur);
  ListeAppareilCombo->setCurrentText(qs(d->NomAppareil));
  AfficheAppareils();
}

void TChoixAppDlg::DelBtnClick(int k) {
  selection_.supprime(k);
  AfficheAppareils();
}

// A port chosen on tab k. The same catalogue object may sit on other tabs:
// their groups show the new port too.
void TChoixAppDlg::RadioGroup4Click(int k, int item) {
  if (MajEnCours || item < 0) return;
  selection_.changePort(k, main_.NumeroCom(item));
  MajEnCours = true;
  for (int j = 0; j < selection_.count(); ++j)
    if (j != k && selection_.appareil(j) == selection_.appareil(k))
      Coms[static_cast<std::size_t>(j)]->setItemIndex(item);
  MajEnCours = false;
}

void TChoixAppDlg::OKBtnClick() {
  if (selection_.count() == 0 && ListeAppareilCombo->currentIndex() >= 0) AddBtnClick();
  AcquisitionEngine& engine = main_.engine();
  modification = selection_.modification(engine.channels(), engine.NbreVoies());
  engine.setChannels(selection_.appareils());
  accept();
}

}  // namespace acq
