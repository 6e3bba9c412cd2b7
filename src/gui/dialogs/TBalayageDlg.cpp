// The acquisition-mode dialog: its controls and pages, the load from the main
// window each time it is shown, the time base edited in place (Δt, duration,
// N), the beep, the keyboard quantity, the burette's port with its test and
// dosing settings, the trace switch kept in the settings and OK writing the
// choice into the engine and the plot.
#include "dialogs/TBalayageDlg.h"

#include "acquisition/AcquisitionEngine.h"
#include "acquisition/ModeDialogRules.h"
#include "widgets/PeriodSpinBox.h"
#include "widgets/RadioGroup.h"
#include "acquisition/TCinetiqueMain.h"
#include "acquisition/TypedDuration.h"
#include "widgets/UpDown.h"
#include "dialogs/TBuretteRS232Dlg.h"
#include "instruments/DeviceCatalogue.h"
#include "instruments/DeviceTestLog.h"
#include "platform/Cp1252.h"
#include "platform/FormatSettings.h"
#include "platform/NumberFormat.h"
#include "platform/QtTiming.h"
#include "platform/SerialPort.h"
#include "platform/SettingsStore.h"
#include "shell/GreekKeyFilter.h"
#include "shell/QtShell.h"
#include "units/Durations.h"
#include "units/TimeOfDayText.h"

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QFormLayout>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QSignalBlocker>
#include <QSpinBox>
#include <QStackedWidget>
#include <QStyle>
#include <QToolButton>
#include <QVBoxLayout>

#include <algorithm>
#include <limits>

namespace acq {

namespace {

QString qs(const Text& text) { return QString::fromStdString(text); }
Text tx(const QString& text) { return text.toStdString(); }

constexpr const char* kSectionTrace = "FichierTrace";
constexpr const char* kValeurTrace = "Actif";
constexpr int kAideMode = 4;
constexpr int kAttenteOuverture = 100;  // ms after the burette's port is opened
constexpr const char* kProblemeVoie = QT_TRANSLATE_NOOP("acq::TBalayageDlg", "Problème voie série Burette");

// Bounds of a field of 16 bits.
std::uint16_t enSeizeBits(int valeur) {
  return static_cast<std::uint16_t>(std::clamp<int>(valeur, 0, std::numeric_limits<std::uint16_t>::max()));
}

Text texteDecimal(double valeur) { return formatGeneral(valeur, 15, 1, formatSettings().decimalSeparator); }

QLabel* note(const QString& text, QWidget* parent) {
  auto* label = new QLabel(text, parent);
  label->setWordWrap(true);
  return label;
}

}  // namespace

TBalayageDlg::TBalayageDlg(TCinetiqueMain& main) : QDialog(&main), main_(main) {
  setObjectName("BalayageDlg");
  setWindowTitle(tr("Mode d'acquisition"));
  buildControls();
  connectControls();
  TraceCB->setChecked(main_.settings().readBool(kSectionTrace, kValeurTrace, true));
}

void TBalayageDlg::buildControls() {
  auto* layout = new QVBoxLayout(this);
  ModeAcqRG = new RadioGroup(this, 2);
  ModeAcqRG->setObjectName("ModeAcqRG");
  ModeAcqRG->setTitle(tr("Mode d'acquisition"));
  ModeAcqRG->setItems({tr("Balayage temporel"), tr("Frappe de la barre d'espace"), tr("à chaque envoi de l'appareil"),
                       tr("Entrée clavier"), tr("Burette Schott Titronic")});
  layout->addWidget(ModeAcqRG);

  NoteBook = new QStackedWidget(this);
  NoteBook->setObjectName("NoteBook");
  TempsTS = buildTempsPage();
  BarreTS = buildBarrePage();
  MaitreTS = buildMaitrePage();
  ClavierTS = buildClavierPage();
  BuretteTS = buildBurettePage();
  for (QWidget* page : {TempsTS, BarreTS, MaitreTS, ClavierTS, BuretteTS}) NoteBook->addWidget(page);
  layout->addWidget(NoteBook, 1);

  TraceCB = new QCheckBox(tr("Sauvegarde du dialogue ordinateur-appareil dans des fichiers .TRC et .LOG"), this);
  TraceCB->setObjectName("TraceCB");
  layout->addWidget(TraceCB);

  auto* buttons = new QHBoxLayout;
  OKBtn = new QPushButton("OK", this);
  OKBtn->setObjectName("OKBtn");
  OKBtn->setDefault(true);
  CancelBtn = new QPushButton(tr("Annuler"), this);
  CancelBtn->setObjectName("CancelBtn");
  CancelBtn->setAutoDefault(false);
  HelpBtn = new QPushButton(tr("Aide"), this);
  HelpBtn->setObjectName("HelpBtn");
  HelpBtn->setAutoDefault(false);
  buttons->addStretch(1);
  for (QPushButton* b : {OKBtn, CancelBtn, HelpBtn}) buttons->addWidget(b);
  layout->addLayout(buttons);
}

// "Temps": the group "Balayage" with Δt, the duration and its buttons, and N.
QWidget* TBalayageDlg::buildTempsPage() {
  auto* page = new QWidget;
  page->setObjectName("TempsTS");
  auto* groupe = new QGroupBox(tr("Balayage"), page);
  DeltatLabel = new QLabel("δt(s)=", groupe);
  DeltatLabel->setObjectName("DeltatLabel");
  DeltatSpin = new PeriodSpinBox(groupe);
  DeltatSpin->setObjectName("DeltatSpin");
  DeltatLabel->setBuddy(DeltatSpin);
  auto* dureeLabel = new QLabel(tr("Durée"), groupe);
  Duree = new QLineEdit(groupe);
  marqueChampSansGrec(Duree);
  Duree->setObjectName("Duree");
  dureeLabel->setBuddy(Duree);
  DureeSB = new UpDown(Qt::Vertical, -1000000, 1000000, groupe);
  DureeSB->setObjectName("DureeSB");
  NombreLabel = new QLabel("N=", groupe);
  NombreLabel->setObjectName("NombreLabel");

  auto* grid = new QGridLayout(groupe);
  grid->addWidget(DeltatLabel, 0, 0);
  grid->addWidget(DeltatSpin, 0, 1);
  grid->addWidget(dureeLabel, 1, 0);
  grid->addWidget(Duree, 1, 1);
  grid->addWidget(DureeSB, 1, 2);
  grid->addWidget(NombreLabel, 2, 0, 1, 3);
  grid->setColumnStretch(3, 1);
  auto* layout = new QVBoxLayout(page);
  layout->addWidget(groupe);
  layout->addStretch(1);
  return page;
}

QWidget* TBalayageDlg::buildBarrePage() {
  auto* page = new QWidget;
  page->setObjectName("BarreTS");
  auto* layout = new QVBoxLayout(page);
  layout->addWidget(note(tr("Chaque frappe de la barre d'espace enregistre un point. "
                            "On peut aussi cliquer sur le bouton \"Acquérir\" de la fenêtre principale."),
                         page));
  layout->addStretch(1);
  return page;
}

// "Appareil maitre": the warning, the abscissa and the beep.
QWidget* TBalayageDlg::buildMaitrePage() {
  auto* page = new QWidget;
  page->setObjectName("MaitreTS");
  auto* avertissement = new QPlainTextEdit(page);
  avertissement->setReadOnly(true);
  avertissement->setPlainText(
      tr("Attention, l'appareil doit envoyer de lui-même des données,\n"
         "soit en continu, soit par frappe d'une touche de celui-ci"));
  avertissement->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
  avertissement->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
  avertissement->setFixedHeight(avertissement->fontMetrics().lineSpacing() * 3 + 8);
  AbscisseMaitreRG = new RadioGroup(page, 3);
  AbscisseMaitreRG->setObjectName("AbscisseMaitreRG");
  AbscisseMaitreRG->setTitle(tr("Abscisse"));
  AbscisseMaitreRG->setItems({tr("Temps"), tr("Index"), tr("Appareil")});
  SoundCB = new QComboBox(page);
  SoundCB->setObjectName("SoundCB");
  SoundCB->addItems({tr("Aucun"), tr("Standard "), tr("Asterisque"), tr("Exclamation"), tr("Main"), tr("Question"), tr("Defaut")});
  SoundBtn = new QToolButton(page);
  SoundBtn->setObjectName("SoundBtn");
  SoundBtn->setIcon(style()->standardIcon(QStyle::SP_MediaVolume));
  SoundBtn->setToolTip(tr("Bip"));

  auto* son = new QHBoxLayout;
  son->addWidget(new QLabel(tr("Bip :"), page));
  son->addWidget(SoundCB);
  son->addWidget(SoundBtn);
  son->addStretch(1);
  auto* layout = new QVBoxLayout(page);
  layout->addWidget(avertissement);
  layout->addWidget(AbscisseMaitreRG);
  layout->addLayout(son);
  layout->addStretch(1);
  return page;
}

// "Clavier": the group "Grandeur  physique" of the typed abscissa.
QWidget* TBalayageDlg::buildClavierPage() {
  auto* page = new QWidget;
  page->setObjectName("ClavierTS");
  auto* groupe = new QGroupBox(tr("Grandeur  physique"), page);
  auto* form = new QFormLayout(groupe);
  auto edit = [groupe, form](const char* nom, const QString& label) {
    auto* e = new QLineEdit(groupe);
    e->setObjectName(nom);
    form->addRow(label, e);
    return e;
  };
  EditNom = edit("EditNom", tr("&Nom"));
  EditUnite = edit("EditUnite", tr("&Unité"));
  EditMin = edit("EditMin", tr("Mini"));
  EditMax = edit("EditMax", tr("Maxi"));
  for (QLineEdit* nombre : {EditMin, EditMax}) marqueChampSansGrec(nombre);
  auto* layout = new QVBoxLayout(page);
  layout->addWidget(groupe);
  layout->addStretch(1);
  return page;
}

// "BuretteRS232": the burette's port (rebuilt at each showing), its test and
// the dosing settings.
QWidget* TBalayageDlg::buildBurettePage() {
  auto* page = new QWidget;
  page->setObjectName("BuretteTS");
  ComPortsBuretteRS232 = new RadioGroup(page, 6);
  ComPortsBuretteRS232->setObjectName("ComPortsBuretteRS232");
  ComPortsBuretteRS232->setTitle(tr("Voie série burette Titronic"));
  TestBuretteBtn = new QPushButton(tr("Test"), page);
  TestBuretteBtn->setObjectName("TestBuretteBtn");
  TestBuretteBtn->setAutoDefault(false);
  TestBuretteLabel = new QLabel(tr("Port Com de la burette non testé"), page);
  TestBuretteLabel->setObjectName("TestBuretteLabel");
  configBuretteBtn = new QPushButton(tr("Configuration du dosage"), page);
  configBuretteBtn->setObjectName("configBuretteBtn");
  configBuretteBtn->setAutoDefault(false);
  const QString hint = tr("Réglage des paramètres du dosage (sensibilité ...) ");
  configBuretteBtn->setToolTip(hint);
  configBuretteBtn->setStatusTip(hint);
  auto* test = new QHBoxLayout;
  test->addWidget(TestBuretteBtn);
  test->addWidget(TestBuretteLabel, 1);
  auto* layout = new QVBoxLayout(page);
  layout->addWidget(ComPortsBuretteRS232);
  layout->addLayout(test);
  layout->addWidget(configBuretteBtn, 0, Qt::AlignLeft);
  layout->addStretch(1);
  return page;
}

void TBalayageDlg::connectControls() {
  connect(ModeAcqRG, &RadioGroup::itemIndexChanged, this, [this] { ModeAcqRGClick(); });
  connect(DeltatSpin, &PeriodSpinBox::periodChanged, this, [this] { MajTemps(); });
  connect(DureeSB, &UpDown::changing, this, [this](bool up) { up ? DureeSBUpClick() : DureeSBDownClick(); });
  Duree->installEventFilter(this);
  connect(Duree, &QLineEdit::editingFinished, this, [this] {
    if (Duree->isModified()) DureeLue(true);
  });
  connect(SoundCB, &QComboBox::currentIndexChanged, this, [this](int i) { SoundCBChange(i); });
  connect(SoundBtn, &QToolButton::clicked, this, [this] { SoundBtnClick(); });
  connect(ComPortsBuretteRS232, &RadioGroup::itemIndexChanged, this, [this] { ModificationClick(); });
  connect(TestBuretteBtn, &QPushButton::clicked, this, [this] { TestBuretteBtnClick(); });
  connect(configBuretteBtn, &QPushButton::clicked, this, [this] { ConfigBuretteBtnClick(); });
  connect(HelpBtn, &QPushButton::clicked, this, [this] { HelpBtnClick(); });
  connect(OKBtn, &QPushButton::clicked, this, [this] { OKBtnClick(); });
  connect(CancelBtn, &QPushButton::clicked, this, &QDialog::reject);
}

AcquisitionEngine& TBalayageDlg::engine() const { return main_.engine(); }

TburetteRS232* TBalayageDlg::burette() const { return main_.catalogue().Burette.get(); }

TModeAcq TBalayageDlg::modeChoisi() const {
  return static_cast<TModeAcq>(std::clamp(ModeAcqRG->itemIndex(), 0, static_cast<int>(maBuretteRS232)));
}

void TBalayageDlg::showEvent(QShowEvent* event) {
  QDialog::showEvent(event);
  if (!event->spontaneous()) FormActivate();
}

// The controls loaded from the main window. Runs once per showing: a box shown
// over the dialog and closed again does not reload it in the middle of an edit.
void TBalayageDlg::FormActivate() {
  AcquisitionEngine& e = engine();
  chargement_ = true;
  DeltatLabel->setText("δt(s)=");
  oldDeltat = e.timeBase().DeltatMs;
  oldDuree = e.timeBase().DureeMesure;
  main_.SetRS232RG(*ComPortsBuretteRS232, burette() != nullptr ? burette()->ComNumber : 1);
  Dt = e.timeBase().DeltatMs;
  const Tmonde& x = main_.store().mondeX;
  EditNom->setText(qs(x.Nom));
  EditUnite->setText(qs(x.Unite));
  EditMin->setText(qs(texteDecimal(x.mini)));
  EditMax->setText(qs(texteDecimal(x.maxi)));
  {
    const QSignalBlocker bloque(DeltatSpin);
    DeltatSpin->setMinimumMs(e.scanTimeBase().shortestMs());
    DeltatSpin->setValueMs(Dt);
  }
  ModeAcqRG->setItemIndex(e.mode().ModeAcq);
  MajTemps();
  ModeAcqRGClick();
  {
    const QSignalBlocker bloque(SoundCB);
    SoundCB->setCurrentIndex(e.mode().CodeBeep >= 0 && e.mode().CodeBeep < SoundCB->count() ? e.mode().CodeBeep : 0);
  }
  AbscisseMaitreRG->setItemIndex(main_.store().AbscisseMaitre);
  chargement_ = false;
}

void TBalayageDlg::ModeAcqRGClick() { NoteBook->setCurrentIndex(modeChoisi()); }

// Δt changed: the period, kept within the time base's rules, goes to the main
// window at once (its fields follow).
void TBalayageDlg::MajTemps() {
  engine().setPeriodMs(DeltatSpin->valueMs());
  Dt = engine().timeBase().DeltatMs;
  AfficheBaseDeTemps();
}

// The texts are the time base's own, as the main window shows them.
void TBalayageDlg::AfficheBaseDeTemps() {
  const TimeBase& base = engine().scanTimeBase();
  NbrePointsMax = base.pointCount();
  Duree->setText(qs(base.durationText()));
  NombreLabel->setText(qs(base.pointCountText()));
  const QSignalBlocker bloque(DeltatSpin);
  DeltatSpin->setValueMs(base.periodMs());
}

// The duration buttons step as the main window's do (no run goes on while
// the dialog is open).
void TBalayageDlg::DureeSBUpClick() {
  engine().lengthenDuration();
  AfficheBaseDeTemps();
}

void TBalayageDlg::DureeSBDownClick() {
  engine().shortenDuration();
  AfficheBaseDeTemps();
}

// The duration as typed goes to the main window unchanged (no step rounding,
// no bound on N); a text that is not a duration is refused and the duration
// kept. When the field is left, the refusal is shown once the focus has
// settled, and not at all if that was a click on OK (which says it) or Cancel.
void TBalayageDlg::DureeLue(bool quitte) {
  Duree->setModified(false);
  const Text texte = tx(Duree->text());
  const auto duree = readTypedDuration(texte);
  if (duree) {
    engine().enterDuration(texte);
    AfficheBaseDeTemps();
    return;
  }
  if (!quitte) {
    main_.shell().showMessage(unreadableDurationMessage(texte));
    return;
  }
  refusEnAttente_ = texte;
  QMetaObject::invokeMethod(this, [this] {
    if (refusEnAttente_ && isVisible()) main_.shell().showMessage(unreadableDurationMessage(*refusEnAttente_));
    refusEnAttente_.reset();
  }, Qt::QueuedConnection);
}

// DureeKeyPress: Enter reads the duration; characters outside the field's
// set are dropped (keys without a character, Delete and shortcuts pass).
bool TBalayageDlg::eventFilter(QObject* watched, QEvent* event) {
  if (watched != Duree || event->type() != QEvent::KeyPress) return QDialog::eventFilter(watched, event);
  auto* k = static_cast<QKeyEvent*>(event);
  if (k->key() == Qt::Key_Return || k->key() == Qt::Key_Enter) {
    DureeLue(false);
    return true;
  }
  const QString text = k->text();
  if (text.isEmpty() || (k->modifiers() & Qt::ControlModifier) || k->key() == Qt::Key_Delete) return false;
  return !AcquisitionEngine::durationKeyAccepts(text.toUcs4().value(0));
}

void TBalayageDlg::SoundCBChange(int index) {
  if (!chargement_ && index >= 0) engine().setMode({engine().mode().ModeAcq, index});
}

// The system has one beep here, whichever sound is chosen; "Aucun" plays nothing.
void TBalayageDlg::SoundBtnClick() {
  if (engine().mode().CodeBeep > 0) QApplication::beep();
}

void TBalayageDlg::ModificationClick() {
  if (!chargement_) modification = true;
}

// The port is bound to the burette at once, whatever the dialog's result. A
// port error of any step says "Problème voie série Burette".
void TBalayageDlg::TestBuretteBtnClick() {
  TburetteRS232* b = burette();
  if (b == nullptr) return;
  const int item = ComPortsBuretteRS232->itemIndex();
  if (item < 0) {
    TestBuretteLabel->setText(tr("Pas de voie série sélectionnée"));
    return;
  }
  TestBuretteBtn->setEnabled(false);
  const int n = main_.NumeroCom(item);
  b->ComNumber = enSeizeBits(n);
  PortPool& ports = engine().ports();
  const bool dejaOuverte = ports.isOpen(n);
  // The burette reads its replies itself: no data handler. A port opened here
  // is traced as the dialog's switch says, and given time to settle.
  b->bind(ports.lease(n, b->ligne(), {}, TraceCB->isChecked() ? LeaseTrace::on : LeaseTrace::off));
  if (b->bound() && !dejaOuverte) QtEventPump().waitFor(kAttenteOuverture, {});
  if (!b->bound() || !ports.isOpen(n))
    TestBuretteLabel->setText(tr(kProblemeVoie));
  else if (b->initBurette())
    TestBuretteLabel->setText(qs(cp1252::decode(b->identification)));
  else
    TestBuretteLabel->setText(qs(b->erreurInit));
  TestBuretteBtn->setEnabled(true);
}

void TBalayageDlg::ConfigBuretteBtnClick() {
  TburetteRS232* b = burette();
  if (b == nullptr) return;
  TBuretteRS232Dlg dlg(*b, {main_.catalogue(), main_.shell(), [this](int topic) { main_.AfficheAide(topic); }}, this);
  dlg.appareil = engine().NbreVoies() > 0 ? engine().device(0) : nullptr;
  const SampleStore& store = main_.store();
  if (store.NbreVoies > 0) dlg.voie0 = ChannelRange{store.mondeY[0].mini, store.mondeY[0].maxi};
  dlg.exec();
}

void TBalayageDlg::HelpBtnClick() { main_.AfficheAide(kAideMode); }

// The OK steps. The duration is read first: a text that is not a duration is
// refused with the dialog still open and nothing taken, instead of a choice
// half written.
void TBalayageDlg::OKBtnClick() {
  const Text texte = tx(Duree->text());
  const auto d = readTypedDuration(texte);
  Duree->setModified(false);
  refusEnAttente_.reset();
  if (!d) {
    main_.shell().showMessage(unreadableDurationMessage(texte));
    Duree->setFocus();
    return;
  }
  AcquisitionEngine& e = engine();
  SampleStore& store = main_.store();
  const TModeAcq mode = modeChoisi();
  if (*d != e.timeBase().DureeMesure) e.enterDuration(texte);
  const ModeChoice choix{mode, e.timeBase().DeltatMs, *d};
  modification = modification || choiceNeedsReinit(e.mode().ModeAcq, choix, oldDeltat, oldDuree);
  e.setMode({mode, e.mode().CodeBeep});
  if (TburetteRS232* b = burette()) {
    b->ComNumber = enSeizeBits(main_.NumeroCom(ComPortsBuretteRS232->itemIndex()));
    b->prefixe = "01";
  }
  if (mode == maClavier) {
    store.mondeX.Nom = tx(EditNom->text());
    store.mondeX.Unite = tx(EditUnite->text());
    const AbscissaRange r = keyboardRange(tx(EditMin->text()), tx(EditMax->text()));
    store.mondeX.mini = r.mini;
    store.mondeX.maxi = r.maxi;
  }
  store.AbscisseMaitre = masterAbscissa(mode, AbscisseMaitreRG->itemIndex());
  accept();
}

// FormClose: the trace switch is kept in the settings and given to the
// acquisition (InitAttente reads it), whatever the result.
void TBalayageDlg::done(int result) {
  const bool trace = TraceCB->isChecked();
  main_.settings().writeBool(kSectionTrace, kValeurTrace, trace);
  main_.reglages().TraceActif = trace;
  engine().setTrace(trace);
  QDialog::done(result);
}

}  // namespace acq
