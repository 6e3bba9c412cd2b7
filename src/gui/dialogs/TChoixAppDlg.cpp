// The device selection dialog: the load each time it is shown, adding and
// removing instruments, the port groups of the nine tabs, and OK keeping the
// chosen instruments for the caller.
#include "dialogs/TChoixAppDlg.h"

#include "acquisition/WindowSettings.h"
#include "instruments/DeviceCatalogue.h"
#include "platform/ShellServices.h"
#include "platform/TextCase.h"
#include "widgets/RadioGroup.h"

#include <QShowEvent>

namespace acq {

namespace {

QString qs(const Text& text) { return QString::fromStdString(text); }

// Marked for translation in this class's context and translated by tr() where it is used. It
// becomes item 0 of ListeOld, which ListeOldClick ignores, so it only serves as the prompt.
const char* const kInvite = QT_TRANSLATE_NOOP("acq::TChoixAppDlg", "Choisir un appareil en déroulant la liste");

}  // namespace

TChoixAppDlg::TChoixAppDlg(DeviceCatalogue& catalogue, const WindowSettings& reglages, const PortSystem& ports,
                           ShellServices& shell, VendorChannels* vendor, QWidget* parent)
    : QDialog(parent), catalogue_(catalogue), reglages_(reglages), shell_(shell), vendor_(vendor), ports_(ports) {
  setupUi(this);
  // The four arrays are filled by tab index, so tab k's controls are Coms[k], Noms[k], Memos[k]
  // and DelBtns[k]. They must be filled before connectOnglet reads them.
  Coms = {Com0, Com1, Com2, Com3, Com4, Com5, Com6, Com7, Com8};
  Noms = {Nom0, Nom1, Nom2, Nom3, Nom4, Nom5, Nom6, Nom7, Nom8};
  Memos = {Memo0, Memo1, Memo2, Memo3, Memo4, Memo5, Memo6, Memo7, Memo8};
  DelBtns = {DelBtn0, DelBtn1, DelBtn2, DelBtn3, DelBtn4, DelBtn5, DelBtn6, DelBtn7, DelBtn8};
  for (int k = 0; k < kOnglets; ++k) connectOnglet(k);
  connect(GrandeurCombo, &RadioGroup::itemIndexChanged, this, &TChoixAppDlg::GrandeurComboChange);
  connect(ListeOld, &QComboBox::activated, this, &TChoixAppDlg::ListeOldClick);
  connect(AddBtn, &QPushButton::clicked, this, &TChoixAppDlg::AddBtnClick);
  connect(OKBtn, &QPushButton::clicked, this, &TChoixAppDlg::OKBtnClick);
  connect(CancelBtn, &QPushButton::clicked, this, &QDialog::reject);
}

void TChoixAppDlg::connectOnglet(int k) {
  const auto i = static_cast<std::size_t>(k);
  // Capturing k lets one slot serve all nine tabs. A port click and a delete each know which tab
  // they came from.
  connect(Coms[i], &RadioGroup::itemIndexChanged, this, [this, k](int item) { RadioGroup4Click(k, item); });
  connect(DelBtns[i], &QPushButton::clicked, this, [this, k] { DelBtnClick(k); });
}

void TChoixAppDlg::setVoies(std::span<Tappareil* const> voies) { voies_.assign(voies.begin(), voies.end()); }

void TChoixAppDlg::showEvent(QShowEvent* event) {
  QDialog::showEvent(event);
  // Spontaneous shows come from the window system, for example a restore. Only a show made by the
  // program reloads, so instruments added in this showing stay.
  if (!event->spontaneous()) FormActivate();
}

// The load: the port groups, the kinds, the recent devices and the
// acquisition's instruments. It runs once per showing, so a question box
// closing over the dialog does not drop the instruments added meanwhile.
void TChoixAppDlg::FormActivate() {
  // While this flag is set, the item changes made by filling the port groups are not taken as user
  // port choices by RadioGroup4Click.
  MajEnCours = true;
  for (RadioGroup* com : Coms) ports_.fill(*com, 0);

  DeviceCatalogue& catalogue = catalogue_;
  const std::span<Tappareil* const> voies(voies_);
  {
    // The blocker keeps the clear and add calls from firing GrandeurComboChange, which would
    // refill the device list and redraw the tabs before the selection is loaded.
    const QSignalBlocker bloque(GrandeurCombo);
    GrandeurCombo->clear();
    int choisi = -1;
    const Tappareil* reference = AppareilDeReference(voies, catalogue.ListeAppareils);
    for (const Text& grandeur : catalogue.ListeGrandeurs) {
      const int item = GrandeurCombo->addItem(qs(grandeur));
      // The first kind equal to the reference device's kind is chosen. Without a reference, choisi
      // stays -1 and no kind is chosen.
      if (reference != nullptr && grandeur == reference->nomGrandeur && choisi < 0) choisi = item;
    }
    GrandeurCombo->setItemIndex(choisi);
    // With no reference device the device list stays empty. AfficheAppareils then disables AddBtn
    // because the list count is 0.
    if (reference != nullptr) RemplitListeAppareils(reference->nomGrandeur);
    else ListeAppareilCombo->clear();
  }

  const WindowSettings& reglages = reglages_;
  ListeOld->clear();
  ListeOld->addItem(tr(kInvite));
  for (const Text& nom : reglages.OldAppareilAcq) ListeOld->addItem(qs(nom));
  ListeOld->setCurrentIndex(0);
  // The recent group is hidden when the setting is off or there are no recent devices.
  oldGB->setVisible(reglages.AfficheAppRecents && !reglages.OldAppareilAcq.empty());

  // The selection starts from the acquisition's channels. modification is reset, so only OK can
  // set it for this showing.
  selection_.charge(voies);
  AfficheAppareils();
  modification = false;
  MajEnCours = false;
}

void TChoixAppDlg::GrandeurComboChange(int index) {
  // Clearing the combo can report index -1, which has no kind to list.
  if (index < 0) return;
  RemplitListeAppareils(GrandeurCombo->item(index).toStdString());
  AfficheAppareils();
}

void TChoixAppDlg::RemplitListeAppareils(const Text& grandeur) {
  ListeAppareilCombo->clear();
  for (const Text& nom : AppareilsDeGrandeur(catalogue_.ListeAppareils, grandeur, vendor_))
    ListeAppareilCombo->addItem(qs(nom));
  // The last device of the kind is preselected. An empty list gives count - 1 = -1, which means no
  // current item.
  ListeAppareilCombo->setCurrentIndex(ListeAppareilCombo->count() - 1);
}

void TChoixAppDlg::AfficheAppareils() {
  MajEnCours = true;
  const int n = selection_.count();
  // Adding needs a device in the list and a free tab. With n = 9, AddBtn is disabled.
  AddBtn->setEnabled(ListeAppareilCombo->count() > 0 && n < kOnglets);
  // With no instrument chosen, the page shows NoAppLabel instead of the empty tab control.
  Instruments->setCurrentWidget(n > 0 ? static_cast<QWidget*>(PageControl1) : NoAppLabel);
  const std::vector<int>& ports = ports_.numeros();
  for (int k = 0; k < kOnglets; ++k) {
    // Only the first n tabs are filled and shown. The later tabs keep their old contents but are
    // hidden.
    if (k < n) AfficheOnglet(k, *selection_.appareil(k), ports);
    PageControl1->setTabVisible(k, k < n);
  }
  // The last tab is brought forward, which is the one just added by AddBtn.
  if (n > 0) PageControl1->setCurrentIndex(n - 1);
  MajEnCours = false;
}

void TChoixAppDlg::AfficheOnglet(int k, const Tappareil& appareil, const std::vector<int>& ports) {
  const auto i = static_cast<std::size_t>(k);
  const int item = IndexPort(ports, appareil.ComNumber);
  // IndexPort gives -1 when the device's port is not among the machine's ports. The group then
  // shows its first item.
  Coms[i]->setItemIndex(item >= 0 ? item : 0);
  // Origalys and Sysam devices take no serial port, so their tab hides the port group.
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
  // The flag is raised around the change to the selection. The redraw that follows raises it again
  // itself.
  selection_.ajoute(appareil, ports_.numeros(), ports_.numero(0));
  MajEnCours = false;
  AfficheAppareils();
}

void TChoixAppDlg::AddBtnClick() {
  if (ListeAppareilCombo->currentIndex() < 0 || selection_.complete()) return;
  Tappareil* d = catalogue_.TrouveAppareil(ListeAppareilCombo->currentText().toStdString());
  if (d == nullptr) return;
  // One question is asked per copy already chosen. With two copies held, the user is asked twice,
  // and any No stops the add.
  for (int i = selection_.occurrences(*d); i > 0; --i)
    if (!shell_.Confirmation(tr("Deux appareils identiques ?").toStdString())) return;
  ajouteAppareil(*d);
}

// A recent instrument chosen: its kind and the instrument itself become the
// choice of the lists above, and "Ajouter" adds it, as for any other. A name
// the catalogue does not hold, or an instrument not offered here, changes
// nothing.
void TChoixAppDlg::ListeOldClick(int index) {
  // Index 0 is the prompt line, not a device.
  if (index <= 0) return;
  const Tappareil* d = catalogue_.TrouveAppareil(ListeOld->itemText(index).toStdString());
  if (d == nullptr || !AppareilOffert(*d, vendor_)) return;
  // Kinds are compared without case. When several items match, the last one is chosen.
  for (int item = 0; item < GrandeurCombo->count(); ++item)
    if (equalsIgnoreCase(GrandeurCombo->item(item).toStdString(), d->nomGrandeur)) GrandeurCombo->setItemIndex(item);
  RemplitListeAppareils(d->nomGrandeur);
  // This selects the device in the refilled list by its name.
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
  // Programmatic item changes and an unset group (-1) are ignored. Only a user's choice changes
  // the selection.
  if (MajEnCours || item < 0) return;
  selection_.changePort(k, ports_.numero(item));
  MajEnCours = true;
  // Other tabs holding the very same object get the same item, under the flag so their own signals
  // are ignored.
  for (int j = 0; j < selection_.count(); ++j)
    if (j != k && selection_.appareil(j) == selection_.appareil(k))
      Coms[static_cast<std::size_t>(j)]->setItemIndex(item);
  MajEnCours = false;
}

void TChoixAppDlg::OKBtnClick() {
  // Pressing OK with nothing added but a device picked in the list adds that device first, as
  // "Ajouter" would.
  if (selection_.count() == 0 && ListeAppareilCombo->currentIndex() >= 0) AddBtnClick();
  // The flag compares the chosen instruments and ports with the channels the dialog was shown
  // with.
  modification = selection_.modification(voies_, static_cast<int>(voies_.size()));
  accept();
}

}  // namespace acq
