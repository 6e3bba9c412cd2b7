// The acquisition-mode dialog: what its layout cannot say, the load from the
// engine and the plot's store each time it is shown, the time base edited in
// place (Δt, duration, N), the beep, the keyboard quantity, the burette's port
// with its test and dosing settings, the trace switch kept in the settings and
// OK writing the choice into the engine and the store.
#include "dialogs/TBalayageDlg.h"

#include "acquisition/AcquisitionEngine.h"
#include "acquisition/ModeDialogRules.h"
#include "acquisition/TypedDuration.h"
#include "acquisition/WindowSettings.h"
#include "dialogs/TBuretteRS232Dlg.h"
#include "instruments/DeviceCatalogue.h"
#include "instruments/DeviceTestLog.h"
#include "platform/Cp1252.h"
#include "platform/FormatSettings.h"
#include "platform/NumberFormat.h"
#include "platform/QtTiming.h"
#include "platform/SerialPort.h"
#include "platform/SettingsStore.h"
#include "platform/ShellServices.h"
#include "plot/SampleStore.h"
#include "shell/GreekKeyFilter.h"
#include "widgets/FieldKeys.h"
#include "units/Durations.h"
#include "units/TimeOfDayText.h"

#include <QAbstractButton>
#include <QApplication>
#include <QKeyEvent>
#include <QSignalBlocker>
#include <QStyle>

#include <algorithm>
#include <limits>
#include <utility>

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

}  // namespace

TBalayageDlg::TBalayageDlg(ModeDialogServices services, QWidget* parent)
    : QDialog(parent), services_(std::move(services)), ports_(services_.ports) {
  setupUi(this);
  for (QLineEdit* champ : {Duree, EditMin, EditMax}) marqueChampSansGrec(champ);
  AvertissementMemo->setFixedHeight(AvertissementMemo->fontMetrics().lineSpacing() * 3 + 8);
  SoundBtn->setIcon(style()->standardIcon(QStyle::SP_MediaVolume));
  connectControls();
  TraceCB->setChecked(services_.settings.readBool(kSectionTrace, kValeurTrace, true));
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

TburetteRS232* TBalayageDlg::burette() const { return services_.catalogue.Burette.get(); }

TModeAcq TBalayageDlg::modeChoisi() const {
  return static_cast<TModeAcq>(std::clamp(ModeAcqRG->itemIndex(), 0, static_cast<int>(maBuretteRS232)));
}

void TBalayageDlg::showEvent(QShowEvent* event) {
  QDialog::showEvent(event);
  if (!event->spontaneous()) FormActivate();
}

// The controls loaded from the engine and the store. Runs once per showing: a box shown
// over the dialog and closed again does not reload it in the middle of an edit.
void TBalayageDlg::FormActivate() {
  AcquisitionEngine& e = engine();
  chargement_ = true;
  DeltatLabel->setText("δt(s)=");
  oldDeltat = e.timeBase().DeltatMs;
  oldDuree = e.timeBase().DureeMesure;
  ports_.fill(*ComPortsBuretteRS232, burette() != nullptr ? burette()->ComNumber : 1);
  Dt = e.timeBase().DeltatMs;
  const Tmonde& x = services_.store.mondeX;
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
  AbscisseMaitreRG->setItemIndex(services_.store.AbscisseMaitre);
  // The mode's item has the focus at the first showing; later showings keep
  // the control that had it.
  if (focusWidget() == nullptr)
    if (QAbstractButton* item = ModeAcqRG->button(ModeAcqRG->itemIndex())) item->setFocus();
  chargement_ = false;
}

void TBalayageDlg::ModeAcqRGClick() { NoteBook->setCurrentIndex(modeChoisi()); }

// Δt changed: the period, kept within the time base's rules, goes to the
// engine at once (the main window's fields follow).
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

// The duration as typed goes to the engine unchanged (no step rounding,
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
    services_.shell.showMessage(unreadableDurationMessage(texte));
    return;
  }
  refusEnAttente_ = texte;
  QMetaObject::invokeMethod(this, [this] {
    if (refusEnAttente_ && isVisible()) services_.shell.showMessage(unreadableDurationMessage(*refusEnAttente_));
    refusEnAttente_.reset();
  }, Qt::QueuedConnection);
}

// DureeKeyPress: Enter reads the duration; characters outside the field's
// set are dropped (keys without a character, Delete, shortcuts, Tab and
// Escape pass).
bool TBalayageDlg::eventFilter(QObject* watched, QEvent* event) {
  if (watched != Duree || event->type() != QEvent::KeyPress) return QDialog::eventFilter(watched, event);
  auto* k = static_cast<QKeyEvent*>(event);
  if (k->key() == Qt::Key_Return || k->key() == Qt::Key_Enter) {
    DureeLue(false);
    return true;
  }
  const QString text = k->text();
  if (text.isEmpty() || (k->modifiers() & Qt::ControlModifier) || k->key() == Qt::Key_Delete || leavesTheField(*k))
    return false;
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
  const int n = ports_.numero(item);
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
  TBuretteRS232Dlg dlg(*b, {services_.catalogue, services_.shell, services_.aide}, this);
  dlg.appareil = engine().NbreVoies() > 0 ? engine().device(0) : nullptr;
  dlg.voie0 = plageVoie0(services_.store);
  dlg.exec();
}

void TBalayageDlg::HelpBtnClick() {
  if (services_.aide) services_.aide(kAideMode);
}

// The OK steps. The duration is read first: a text that is not a duration is
// refused with the dialog still open and nothing taken, instead of a choice
// half written.
void TBalayageDlg::OKBtnClick() {
  const Text texte = tx(Duree->text());
  const auto d = readTypedDuration(texte);
  Duree->setModified(false);
  refusEnAttente_.reset();
  if (!d) {
    services_.shell.showMessage(unreadableDurationMessage(texte));
    Duree->setFocus();
    return;
  }
  AcquisitionEngine& e = engine();
  SampleStore& store = services_.store;
  const TModeAcq mode = modeChoisi();
  if (*d != e.timeBase().DureeMesure) e.enterDuration(texte);
  const ModeChoice choix{mode, e.timeBase().DeltatMs, *d};
  modification = modification || choiceNeedsReinit(e.mode().ModeAcq, choix, oldDeltat, oldDuree);
  e.setMode({mode, e.mode().CodeBeep});
  if (TburetteRS232* b = burette()) {
    b->ComNumber = enSeizeBits(ports_.numero(ComPortsBuretteRS232->itemIndex()));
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
  services_.settings.writeBool(kSectionTrace, kValeurTrace, trace);
  services_.reglages.TraceActif = trace;
  engine().setTrace(trace);
  QDialog::done(result);
}

}  // namespace acq
