// The serial terminal: orders typed and sent, bytes received shown line by
// line, the instrument's help lines beside them.
#include "dialogs/TTerminalForm.h"

#include "acquisition/TCinetiqueMain.h"
#include "instruments/Tappareil.h"
#include "shell/GreekKeyFilter.h"

#include <QGridLayout>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QVBoxLayout>

namespace acq {

TTerminalForm::TTerminalForm(TCinetiqueMain& main, QWidget* parent) : QDialog(parent), main_(main) {
  buildControls();
}

TTerminalForm::~TTerminalForm() { rendVoie(); }

void TTerminalForm::buildControls() {
  setWindowTitle(tr("Dialogue avec appareil RS232"));
  resize(560, 400);
  auto* layout = new QGridLayout(this);
  Memo1 = new QPlainTextEdit(this);
  Memo1->setReadOnly(true);
  layout->addWidget(Memo1, 0, 0);
  MemoAide = new QPlainTextEdit(this);
  MemoAide->setReadOnly(true);
  MemoAide->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
  layout->addWidget(MemoAide, 0, 1);
  auto* ordre = new QVBoxLayout;
  ordre->addWidget(new QLabel(tr("Ordre à envoyer"), this));
  OrdreEdit = new QLineEdit(this);
  marqueChampSansGrec(OrdreEdit);  // bytes for the instrument
  OrdreEdit->installEventFilter(this);
  ordre->addWidget(OrdreEdit);
  layout->addLayout(ordre, 1, 0, 1, 2);
  auto* boutons = new QHBoxLayout;
  Envoi = new QPushButton(tr("Envoyer"), this);
  EnvoiCR = new QPushButton(tr("Envoyer + CR"), this);
  EnvoiCRLF = new QPushButton(tr("Envoyer + CR + LF"), this);
  ClearBtn = new QPushButton(tr("&RàZ"), this);
  AideBtn = new QPushButton(tr("Aide"), this);
  CloseBtn = new QPushButton(tr("Fermer"), this);
  for (QPushButton* b : {Envoi, EnvoiCR, EnvoiCRLF, ClearBtn, AideBtn, CloseBtn}) {
    b->setAutoDefault(false);  // Enter in the order field sends nothing
    boutons->addWidget(b);
  }
  layout->addLayout(boutons, 2, 0, 1, 2);
  connect(Envoi, &QPushButton::clicked, this, [this] { envoie(LineEnd::None); });
  connect(EnvoiCR, &QPushButton::clicked, this, [this] { envoie(LineEnd::Cr); });
  connect(EnvoiCRLF, &QPushButton::clicked, this, [this] { envoie(LineEnd::CrLf); });
  connect(ClearBtn, &QPushButton::clicked, Memo1, &QPlainTextEdit::clear);
  connect(AideBtn, &QPushButton::clicked, this, [this] { main_.AfficheAide(); });
  connect(CloseBtn, &QPushButton::clicked, this, &QDialog::accept);
}

Tappareil* TTerminalForm::appareil() const {
  if (voieApp < 0 || voieApp >= static_cast<int>(main_.engine().channels().size())) return nullptr;
  return main_.engine().device(voieApp);
}

void TTerminalForm::showEvent(QShowEvent* event) {
  QDialog::showEvent(event);
  rendVoie();
  Tappareil* a = appareil();
  if (a == nullptr) return;
  QStringList aide;
  for (int i = 1; i <= kLignesAide; ++i) aide << QString::fromStdString(a->AidePilotage[static_cast<std::size_t>(i)]);
  MemoAide->setPlainText(aide.join('\n'));
  MemoAide->moveCursor(QTextCursor::Start);
  // A replayed instrument (WTW 3310) has no port: orders are only logged.
  if (isWtw3310(*a)) return;
  voieSerieLoc = main_.engine().ports().lease(a->ComNumber, a->ligne(),
                                              [this](std::size_t count) { TriggerAvail(count); });
}

void TTerminalForm::rendVoie() { voieSerieLoc.release(); }

void TTerminalForm::done(int result) {
  rendVoie();
  QDialog::done(result);
}

bool TTerminalForm::eventFilter(QObject* watched, QEvent* event) {
  if (watched == OrdreEdit && event->type() == QEvent::KeyPress) {
    const int key = static_cast<QKeyEvent*>(event)->key();
    if (key == Qt::Key_Return || key == Qt::Key_Enter) return true;
  }
  return QDialog::eventFilter(watched, event);
}

// The order goes out unchanged; without a port (a replayed instrument)
// nothing goes out but the line is still logged.
void TTerminalForm::envoie(LineEnd fin) {
  const ByteString octets = terminalOrder(OrdreEdit->text().toStdString(), fin);
  if (voieSerieLoc) {
    if (const Outcome envoye = voieSerieLoc.send(octets); !envoye) {
      Memo1->appendPlainText(tr("Erreur de la voie série : ") + QString::fromStdString(envoye.message));
      return;
    }
  }
  Memo1->appendPlainText(QString::fromStdString(terminalSendLine(octets)));
}

void TTerminalForm::TriggerAvail(std::size_t count) {
  if (!voieSerieLoc) return;
  for (std::size_t i = 0; i < count; ++i) {
    if (!voieSerieLoc.charReady()) continue;
    if (auto ligne = reception_.receive(voieSerieLoc.getChar()))
      Memo1->appendPlainText(QString::fromStdString(*ligne));
  }
}

}  // namespace acq
