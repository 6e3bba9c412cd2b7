// The short channel dialog: its load from the channel's instrument, the save
// of OK with the question before a port change that loses points, and the
// buttons that talk to the instrument.
#include "dialogs/TCfgAppDlg.h"

#include "acquisition/AcquisitionEngine.h"
#include "widgets/RadioGroup.h"
#include "dialogs/TTerminalForm.h"
#include "dialogs/TTestOrigalysDlg.h"
#include "instruments/ChannelSettingsRules.h"
#include "instruments/DeviceTestLog.h"
#include "instruments/Tappareil.h"
#include "shell/GreekKeyFilter.h"
#include "platform/ShellServices.h"
#include "shell/RefusalView.h"
#include "vendor/SysamConfigRules.h"



namespace acq {

namespace {

QString texte(const Text& t) { return QString::fromStdString(t); }

}  // namespace

TCfgAppDlg::TCfgAppDlg(const ChannelDialogServices& services, QWidget* parent)
    : QDialog(parent), services_(services), ports_(services.ports) {
  setupUi(this);
  for (QLineEdit* nombre : {EditMin, EditMax}) marqueChampSansGrec(nombre);
  connect(OKBtn, &QPushButton::clicked, this, &TCfgAppDlg::OKBtnClick);
  connect(BitBtn1, &QPushButton::clicked, this, &QDialog::reject);
  connect(HelpBtn, &QPushButton::clicked, this, &TCfgAppDlg::HelpBtnClick);
  connect(InitBtn, &QPushButton::clicked, this, &TCfgAppDlg::InitBtnClick);
  connect(FinBtn, &QPushButton::clicked, this, &TCfgAppDlg::FinBtnClick);
  connect(PiloteBtn, &QPushButton::clicked, this, &TCfgAppDlg::PiloteBtnClick);
}

TCfgAppDlg::~TCfgAppDlg() = default;

Tappareil* TCfgAppDlg::appareil() const {
  if (voieApp < 0 || voieApp >= static_cast<int>(services_.engine.channels().size())) return nullptr;
  return services_.engine.device(voieApp);
}

void TCfgAppDlg::showEvent(QShowEvent* event) {
  QDialog::showEvent(event);
  if (Tappareil* a = appareil()) charge(*a);
}

void TCfgAppDlg::charge(Tappareil& a) {
  ports_.fill(*Comports, a.ComNumber);
  setWindowTitle(texte(a.NomAppareil));
  EditNom->setText(texte(a.SymboleGrandeur));
  EditUnite->setText(texte(a.UniteGrandeur));
  EditMin->setText(texte(a.FormatApp(a.ValMini)));
  EditMax->setText(texte(a.FormatApp(a.ValMaxi)));
  GrandeurEdit->setText(texte(a.nomGrandeur));
  DepassementCB->setChecked(a.FiltrageDepassement);
  QStringList aide;
  for (int i = 1; i <= kLignesAide; ++i)
    if (const Text& l = a.AidePilotage[static_cast<std::size_t>(i)]; !l.empty()) aide << texte(l);
  MemoAide->setPlainText(aide.join('\n'));
  MemoAide->moveCursor(QTextCursor::Start);
  InitBtn->setVisible(!a.ChaineInit.empty());
  FinBtn->setVisible(!a.ChaineFin.empty());
  if (a.isSysam) {
    chargeCalibres(a);
  } else {
    Comports->setTitle(tr("Voie série"));
    Comports->setVisible(!a.isOrigalys);
  }
}

// A Sysam input lists the ranges of the instrument behind it instead of ports.
void TCfgAppDlg::chargeCalibres(const Tappareil& a) {
  Comports->setVisible(a.NbreCalibreApp > 1);
  if (a.NbreCalibreApp <= 1) return;
  const int choisi = Comports->itemIndex();
  Comports->setTitle(tr("Calibre"));
  QStringList calibres;
  for (const Text& c : LibellesCalibresApp(a)) calibres << texte(c);
  Comports->setItems(calibres);
  Comports->setItemIndex(choisi);
}

void TCfgAppDlg::OKBtnClick() {
  Tappareil* a = appareil();
  if (a == nullptr) {
    reject();
    return;
  }
  const SaisieVoie saisie{EditNom->text().toStdString(), EditUnite->text().toStdString(),
                          EditMin->text().toStdString(), EditMax->text().toStdString(), DepassementCB->isChecked()};
  if (const FieldCheck refus = VerifieSaisieVoie(saisie)) {
    montreRefus(*this, services_.shell, *refus);  // the dialog stays open, nothing is taken
    return;
  }
  PrendSaisieVoie(saisie, *a);
  // An Origalys meter has no port to choose (its group is not shown).
  if (!a->isOrigalys) {
    const int c = ports_.numero(Comports->itemIndex());
    if (c == a->ComNumber || !verif || services_.shell.Confirmation(tr("Pertes des données courantes ?").toStdString()))
      a->ComNumber = static_cast<std::uint16_t>(c);
  }
  accept();
}

bool TCfgAppDlg::ouvreVoie(Tappareil& a) {
  services_.engine.setReplay(isWtw3310(a));  // as the engine does when it binds a channel
  if (isWtw3310(a)) {
    voie_.release();
    return true;
  }
  // What the instrument sends meanwhile is read and dropped, as by the
  // suspended acquisition.
  voie_ = services_.engine.leaseFor(a, [this](int, std::size_t count) {
    for (std::size_t i = 0; i < count && voie_.charReady(); ++i) (void)voie_.getChar();
  });
  return static_cast<bool>(voie_);
}

// Nothing goes out for a replayed instrument; a failed write is in the
// port's own log.
void TCfgAppDlg::envoie(Tappareil&, const ByteString& chaine) {
  if (voie_) (void)voie_.send(chaine);
}

void TCfgAppDlg::done(int result) {
  voie_.release();
  QDialog::done(result);
}

void TCfgAppDlg::InitBtnClick() {
  Tappareil* a = appareil();
  if (a == nullptr || a->isOrigalys || a->isSysam || !ouvreVoie(*a)) return;
  envoie(*a, a->ChaineInit);
  a->InitialisationAfaire = false;
}

void TCfgAppDlg::FinBtnClick() {
  Tappareil* a = appareil();
  if (a == nullptr || a->isOrigalys || a->isSysam || !ouvreVoie(*a)) return;
  envoie(*a, a->ChaineFin);
}

// A USB meter opens its test window; an analog input has nothing to drive; a
// serial instrument opens the terminal on its port.
void TCfgAppDlg::PiloteBtnClick() {
  Tappareil* a = appareil();
  if (a == nullptr || a->isSysam) return;
  if (a->isOrigalys) {
    TTestOrigalysDlg test(services_.origalys, this);
    test.Appareil = a;
    test.exec();
    return;
  }
  TTerminalForm terminal(services_.engine.ports(), services_.aide, this);
  if (!ouvreVoie(*a)) return;
  terminal.Appareil = a;
  terminal.exec();
}

void TCfgAppDlg::HelpBtnClick() {
  if (services_.aide) services_.aide(14);
}

}  // namespace acq
