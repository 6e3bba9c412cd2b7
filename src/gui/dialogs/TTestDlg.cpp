// The device test window: its start at each showing, the strings sent, the
// measurement and its end, the WTW 3310 replay and the port given back at
// closing.
#include "dialogs/TTestDlg.h"

#include "platform/FormatSettings.h"

#include "instruments/DeviceTestLog.h"
#include "instruments/EscapeNotation.h"
#include "instruments/Tappareil.h"

#include <QTextCursor>
#include <QTimer>

namespace acq {

namespace {

QTimer* makeTimer(QObject* parent, int milliseconds) {
  auto* timer = new QTimer(parent);
  timer->setTimerType(Qt::PreciseTimer);  // the replay must end before the measurement does
  timer->setInterval(milliseconds);
  return timer;
}

}  // namespace

TTestDlg::TTestDlg(PortPool& ports, QWidget* parent) : QDialog(parent), ports_(ports) {
  setupUi(this);
  connect(InitBtn, &QPushButton::clicked, this, &TTestDlg::InitBtnClick);
  connect(FinBtn, &QPushButton::clicked, this, &TTestDlg::FinBtnClick);
  connect(MesureBtn, &QPushButton::clicked, this, &TTestDlg::MesureBtnClick);
  connect(CloseBtn, &QPushButton::clicked, this, &QDialog::accept);
  Timer = makeTimer(this, 1000);
  TimerWTW1 = makeTimer(this, 2000);
  TimerWTW2 = makeTimer(this, 20);
  connect(Timer, &QTimer::timeout, this, &TTestDlg::TimerTimer);
  connect(TimerWTW1, &QTimer::timeout, this, &TTestDlg::TimerWTW1Timer);
  connect(TimerWTW2, &QTimer::timeout, this, &TTestDlg::TimerWTW2Timer);
}

TTestDlg::~TTestDlg() { rendVoie(); }

void TTestDlg::setAppareil(Tappareil* appareil) {
  AppareilCourant = appareil;
  SimulationWTW = appareil != nullptr && isWtw3310(*appareil);
}

// One line more in the log, an empty one included (even as the first line).
void TTestDlg::ajoute(const Text& ligne) {
  QTextCursor curseur(MemoTest->document());
  curseur.movePosition(QTextCursor::End);
  if (lignesMemo_ > 0) curseur.insertBlock();
  curseur.insertText(QString::fromStdString(ligne));
  ++lignesMemo_;
  MemoTest->moveCursor(QTextCursor::End);
  MemoTest->ensureCursorVisible();
}

void TTestDlg::ajoute(const std::vector<Text>& lignes) {
  for (const Text& l : lignes) ajoute(l);
}

void TTestDlg::erreurVoie(const Outcome& echec) { ajoute(tr("Erreur de la voie série : ").toStdString() + echec.message); }

void TTestDlg::showEvent(QShowEvent* event) {
  QDialog::showEvent(event);
  MemoTest->clear();
  lignesMemo_ = 0;
  liste_.clear();
  MesureBtn->setEnabled(true);
  if (AppareilCourant == nullptr) return;
  const Tappareil& a = *AppareilCourant;
  if (SimulationWTW) {
    wtw.restart();
    TimerWTW1->start();
  } else {
    prendVoie();
  }
  InitBtn->setVisible(!a.ChaineInit.empty());
  FinBtn->setVisible(!a.ChaineFin.empty());
  if (!a.ChaineInit.empty())
    InitBtnClick();
  else
    MesureBtnClick();
}

// The device's port, with its line, opened and traced, its data for the test.
void TTestDlg::prendVoie() {
  const Tappareil& a = *AppareilCourant;
  if (a.ComNumber < 1 || a.ComNumber > PortPool::kPortCount) return;
  voie_ = ports_.lease(a.ComNumber, a.ligne(), [this](std::size_t count) { RecoitTest(count); }, LeaseTrace::on);
  if (!voie_) erreurVoie(voie_.outcome());
}

// The port back to whom had it before the test (the editor).
void TTestDlg::rendVoie() { voie_.release(); }

void TTestDlg::done(int result) {
  Timer->stop();
  TimerWTW1->stop();
  TimerWTW2->stop();
  rendVoie();
  QDialog::done(result);
}

void TTestDlg::envoie(const ByteString& chaine) {
  ajoute(testSendLines(chaine));
  if (SimulationWTW || AppareilCourant == nullptr) return;
  const int n = AppareilCourant->ComNumber;
  if (n < 1 || n > PortPool::kPortCount) return;
  if (!voie_) return erreurVoie(voie_.outcome());
  (void)voie_.flushInput();
  if (const Outcome envoye = voie_.send(chaine); !envoye) erreurVoie(envoye);
}

void TTestDlg::InitBtnClick() {
  if (AppareilCourant != nullptr) envoie(AppareilCourant->ChaineInit);
}

void TTestDlg::FinBtnClick() {
  if (AppareilCourant != nullptr) envoie(AppareilCourant->ChaineFin);
}

void TTestDlg::MesureBtnClick() {
  if (AppareilCourant == nullptr) return;
  Tappareil& a = *AppareilCourant;
  prepareMeasurement(mesure_);
  MesureBtn->setEnabled(false);
  ajoute(Text());
  if (!a.EnvoiDirect) envoie(a.Demande);
  Timer->start(measurementInterval(a));
  ajoute(waitingLine(a));
}

void TTestDlg::TimerTimer() {
  Timer->stop();
  if (AppareilCourant == nullptr) return;
  liste_.clear();
  ChaineVersLignes(mesure_.ChaineLue, liste_);
  ajoute(endOfMeasurement(*AppareilCourant, mesure_, formatSettings().decimalSeparator));
  MesureBtn->setEnabled(true);
}

void TTestDlg::RecoitTest(std::size_t count) {
  if (AppareilCourant == nullptr) return;
  for (std::size_t i = 0; i < count; ++i) {
    char c = 0;
    if (SimulationWTW) {
      c = wtw.nextByte();
    } else {
      if (!voie_ || !voie_.charReady()) continue;
      c = voie_.getChar();
    }
    if (acceptedByTest(c)) mesure_.ChaineLue += c;
  }
}

void TTestDlg::TimerWTW1Timer() {
  wtw.restart();
  TimerWTW2->start();
}

void TTestDlg::TimerWTW2Timer() {
  bool finDeLigne = false;
  RecoitTest(wtw.chunkLength(finDeLigne));
  if (finDeLigne && wtw.nextLine()) TimerWTW2->stop();
}

}  // namespace acq
