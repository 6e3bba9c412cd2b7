// The device editor: the load of the controls from the device at each
// showing, the saving routine, the "Format des données" captions, the Délai
// buttons, the device's port held for the "Pilotage" tab and the test, the
// manual orders and the lines received.
#include "dialogs/TConfigDlg.h"

#include "widgets/RadioGroup.h"
#include "acquisition/AcquisitionEngine.h"
#include "dialogs/TTestDlg.h"
#include "platform/ShellServices.h"
#include "shell/RefusalView.h"

#include <QCheckBox>
#include <QComboBox>
#include <QGroupBox>
#include <QKeyEvent>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QShowEvent>
#include <QSpinBox>
#include <QTabWidget>

#include <utility>

namespace acq {

namespace {

QString qs(const Text& text) { return QString::fromStdString(text); }
Text ts(const QString& text) { return text.toStdString(); }

}  // namespace

TConfigDlg::TConfigDlg(DeviceEditorServices services, QWidget* parent)
    : QDialog(parent), services_(std::move(services)), choixPort_(services_.ports) {
  setupUi(this);
  completeControls();
  connectControls();
  connect(HelpBtn, &QPushButton::clicked, this, [this] {
    if (services_.aide) services_.aide(9);
  });
}

TConfigDlg::~TConfigDlg() { releasePort(); }

void TConfigDlg::showEvent(QShowEvent* event) {
  QDialog::showEvent(event);
  if (!event->spontaneous()) FormShow();
}

// The load. It runs once per showing: the test window or a message box
// closing over the editor does not reload the controls over the user's edits.
void TConfigDlg::FormShow() {
  chargement_ = true;
  Notebook->setCurrentIndex(OngletFormat);
  ClearBtn->setVisible(false);
  voieSerieAffecte_ = false;
  if (AppareilCourant != nullptr) {
    choixPort_.fill(*Comports, AppareilCourant->ComNumber);
    if (Comports->count() > 0) Comports->setTitle(tr("&Com par défaut"));
    chargeControles(ChargeFormulaire(*AppareilCourant));
  }
  chargement_ = false;
  AfficheFormat();
}

void TConfigDlg::chargeControles(const DeviceEditorForm& f) {
  nomGrandeurCombo->setCurrentIndex(f.grandeurItem);
  nomGrandeurCombo->setEditText(qs(f.grandeurTexte));
  EditSymbole->setText(qs(f.symbole));
  EditUnite->setText(qs(f.unite));
  PrecisionSE->setValue(f.precision);
  EditMin->setText(qs(f.mini));
  EditMax->setText(qs(f.maxi));
  EditNomAppareil->setText(qs(f.nomAppareil));
  DeriveEdit->setText(qs(f.derive));
  BaudsRG->setItemIndex(f.vitesseItem);
  ParityRG->setItemIndex(f.pariteItem);
  DatabitsRG->setItemIndex(f.dataBitsItem);
  StopbitsRG->setItemIndex(f.stopBitsItem);
  RTSCTSbox->setChecked(f.rtscts);
  XonXoffBox->setChecked(f.xonxoff);
  EnvoiDonneesRG->setItemIndex(f.envoiItem);
  FixeRG->setItemIndex(f.fixeItem);
  DelaiEdit->setText(qs(f.delai));
  SeparateurSE->setValue(f.separateur);
  NbreCaracSE->setValue(f.nbreCarac);
  NbreLignesSE->setValue(f.nbreLignes);
  PosDebutSE->setValue(f.posDebut);
  NumeroOrdreSE->setValue(f.numeroOrdre);
  EditDemande->setText(qs(f.demande));
  EditDemandeBis->setText(qs(f.demandeBis));
  EditInit->setText(qs(f.init));
  EditFin->setText(qs(f.fin));
  EditVerif->setText(qs(f.verif));
  NumVerifSE->setValue(f.numVerif);
  LectureCoeffCB->setChecked(f.lectureCoeff);
  LectureNomUniteCB->setChecked(f.lectureNomUnite);
  lectureStabCB->setChecked(f.lectureStab);
  DepassementCB->setChecked(f.depassement);
  QStringList aide;
  for (const Text& ligne : f.aide) aide << qs(ligne);
  PilotageMemo->setPlainText(aide.join('\n'));
}

DeviceEditorForm TConfigDlg::formulaire() const {
  DeviceEditorForm f;
  f.grandeurItem = nomGrandeurCombo->currentIndex();
  f.grandeurTexte = ts(nomGrandeurCombo->currentText());
  f.symbole = ts(EditSymbole->text());
  f.unite = ts(EditUnite->text());
  f.mini = ts(EditMin->text());
  f.maxi = ts(EditMax->text());
  f.nomAppareil = ts(EditNomAppareil->text());
  f.precision = PrecisionSE->value();
  f.derive = ts(DeriveEdit->text());
  f.vitesseItem = BaudsRG->itemIndex();
  f.pariteItem = ParityRG->itemIndex();
  f.dataBitsItem = DatabitsRG->itemIndex();
  f.stopBitsItem = StopbitsRG->itemIndex();
  f.rtscts = RTSCTSbox->isChecked();
  f.xonxoff = XonXoffBox->isChecked();
  f.envoiItem = EnvoiDonneesRG->itemIndex();
  f.fixeItem = FixeRG->itemIndex();
  f.delai = ts(DelaiEdit->text());
  f.separateur = SeparateurSE->value();
  f.nbreCarac = NbreCaracSE->value();
  f.nbreLignes = NbreLignesSE->value();
  f.posDebut = PosDebutSE->value();
  f.numeroOrdre = NumeroOrdreSE->value();
  f.demande = ts(EditDemande->text());
  f.demandeBis = ts(EditDemandeBis->text());
  f.init = ts(EditInit->text());
  f.fin = ts(EditFin->text());
  f.verif = ts(EditVerif->text());
  f.numVerif = NumVerifSE->value();
  f.lectureCoeff = LectureCoeffCB->isChecked();
  f.lectureNomUnite = LectureNomUniteCB->isChecked();
  f.lectureStab = lectureStabCB->isChecked();
  f.depassement = DepassementCB->isChecked();
  for (const QString& ligne : PilotageMemo->toPlainText().split('\n')) f.aide.push_back(ts(ligne));
  return f;
}

bool TConfigDlg::sauve() {
  if (AppareilCourant == nullptr) return false;
  const DeviceEditorForm form = formulaire();
  if (const FieldCheck refus = VerifieFormulaire(form)) {
    montreRefus(*this, services_.shell, *refus);  // the dialog stays open, the device as it was
    return false;
  }
  std::optional<int> com;
  if (Comports->itemIndex() >= 0) com = choixPort_.numero(Comports->itemIndex());
  const Outcome r = SauveFormulaire(form, com, *AppareilCourant);
  if (!r) {
    services_.shell.showMessage(r.message);
    DelaiEdit->setFocus();
  }
  return r.ok;
}

void TConfigDlg::OKBtnClick() {
  if (sauve()) accept();
}

void TConfigDlg::AfficheFormat() {
  if (chargement_ || AppareilCourant == nullptr) return;
  const FormatAffiche f = ::acq::AfficheFormat(AppareilCourant->EnvoiDirect, AppareilCourant->FormatFixe,
                                               PosDebutSE->value(), EditDemande->text().isEmpty());
  DemandeGB->setTitle(qs(f.demandeCaption));
  if (!f.demandeBisCaption.empty()) DemandeBisGB->setTitle(qs(f.demandeBisCaption));
  NbreCaracGB->setVisible(f.nbreCaracVisible);
  PosDebutGB->setVisible(f.posDebutVisible);
  NbreLignesGB->setVisible(f.nbreLignesVisible);
  NumeroOrdreGB->setVisible(f.numeroOrdreVisible);
  DemandeBisGB->setVisible(f.demandeBisVisible);
}

void TConfigDlg::EnvoiDonneesRGClick(int item) {
  if (chargement_ || AppareilCourant == nullptr || item < 0) return;
  AppareilCourant->EnvoiDirect = item == 1;
  AfficheFormat();
}

void TConfigDlg::FixeRGClick(int item) {
  if (chargement_ || AppareilCourant == nullptr || item < 0) return;
  AppareilCourant->FormatFixe = item == 1;
  AfficheFormat();
}

// The range shown again with the new number of digits. The values typed so
// far are kept (a text that is not a number shows the device's value), so
// that changing the digits never throws away a range the user just typed.
void TConfigDlg::PrecisionSEChange(int chiffres) {
  if (chargement_ || AppareilCourant == nullptr) return;
  EditMin->setText(qs(TexteValeur(ValeurTapee(ts(EditMin->text()), AppareilCourant->ValMini), chiffres)));
  EditMax->setText(qs(TexteValeur(ValeurTapee(ts(EditMax->text()), AppareilCourant->ValMaxi), chiffres)));
}

void TConfigDlg::DelaiSpinClick(bool up) {
  const Text texte = ts(DelaiEdit->text());
  const std::optional<std::uint16_t> v = LitDelai(texte);
  if (!v) {
    services_.shell.showMessage(MessageDelaiInvalide(texte));
    return;
  }
  DelaiEdit->setText(QString::number(up ? DelaiMonte(*v) : DelaiDescend(*v)));
}

void TConfigDlg::NotebookChange(int index) {
  ClearBtn->setVisible(false);
  if (chargement_ || index != OngletPilotage) return;
  if (AffecteVoieSerie()) ClearBtn->setVisible(true);
  else if (Notebook->currentIndex() == OngletPilotage) Notebook->setCurrentIndex(OngletGrandeur);  // a refused value shows its own tab
}

bool TConfigDlg::eventFilter(QObject* watched, QEvent* event) {
  if (watched == OrdreEdit && event->type() == QEvent::KeyPress) {
    const int key = static_cast<QKeyEvent*>(event)->key();
    if (key == Qt::Key_Return || key == Qt::Key_Enter) return true;  // Enter sends nothing
  }
  return QDialog::eventFilter(watched, event);
}

// ---- The device's port ----

// Every setting is applied to the device first (Cancel afterwards does not
// undo it). A WTW 3310 is replayed without a port; any other device gets the
// main window's port object of its COM number, set up and opened, with its
// data event given to this editor.
bool TConfigDlg::AffecteVoieSerie() {
  releasePort();
  if (!sauve()) return false;
  Tappareil& a = *AppareilCourant;
  AcquisitionEngine& engine = services_.engine;
  if (a.NomAppareil.find("WTW 3310") != Text::npos) {
    engine.setReplay(true);
    return true;
  }
  engine.setReplay(false);
  port_ = engine.ports().lease(a.ComNumber, a.ligne(), [this](std::size_t count) { TriggerAvail(count); });
  voieSerieAffecte_ = static_cast<bool>(port_);
  return voieSerieAffecte_;
}

void TConfigDlg::releasePort() {
  port_.release();
  voieSerieAffecte_ = false;
}

void TConfigDlg::done(int result) {
  releasePort();
  QDialog::done(result);
}

void TConfigDlg::TestBtnClick() {
  if (AppareilCourant == nullptr || !sauve()) return;  // a Délai refused is told once
  if (!AffecteVoieSerie() && !AffecteVoieSerie()) return;
  if (testDlg_ == nullptr) testDlg_ = new TTestDlg(services_.engine.ports(), this);
  testDlg_->setAppareil(AppareilCourant);
  testDlg_->exec();
}

void TConfigDlg::EnvoiOrdre(FinOrdre fin) {
  if (!voieSerieAffecte_ || !port_) return;  // no port (a replayed WTW 3310): nothing is sent
  const Text texte = ts(OrdreEdit->text());
  if (!port_.send(OrdreManuel(texte, fin))) return;
  Memo1->appendPlainText(qs(LigneEnvoi(texte)));
}

void TConfigDlg::TriggerAvail(std::size_t count) {
  if (!port_) return;
  for (std::size_t i = 0; i < count; ++i) {
    const char c = port_.charReady() ? port_.getChar() : '\0';
    if (const std::optional<Text> ligne = tampon.recoit(c)) Memo1->appendPlainText(qs(*ligne));
  }
}

}  // namespace acq
