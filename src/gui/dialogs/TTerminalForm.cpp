// The serial terminal: orders typed and sent, bytes received shown line by
// line, the instrument's help lines beside them.
#include "dialogs/TTerminalForm.h"

#include "instruments/Tappareil.h"
#include "shell/GreekKeyFilter.h"

#include <QKeyEvent>

namespace acq {

TTerminalForm::TTerminalForm(PortPool& ports, HelpRequest aide, QWidget* parent)
    : QDialog(parent), ports_(ports), aide_(std::move(aide)) {
  setupUi(this);
  marqueChampSansGrec(OrdreEdit);  // bytes for the instrument
  OrdreEdit->installEventFilter(this);  // Enter in the order field sends nothing
  connect(Envoi, &QPushButton::clicked, this, [this] { envoie(LineEnd::None); });
  connect(EnvoiCR, &QPushButton::clicked, this, [this] { envoie(LineEnd::Cr); });
  connect(EnvoiCRLF, &QPushButton::clicked, this, [this] { envoie(LineEnd::CrLf); });
  connect(ClearBtn, &QPushButton::clicked, Memo1, &QPlainTextEdit::clear);
  connect(AideBtn, &QPushButton::clicked, this, [this] {
    if (aide_) aide_(0);
  });
  connect(CloseBtn, &QPushButton::clicked, this, &QDialog::accept);
}

TTerminalForm::~TTerminalForm() { rendVoie(); }

void TTerminalForm::showEvent(QShowEvent* event) {
  QDialog::showEvent(event);
  rendVoie();
  Tappareil* a = Appareil;
  if (a == nullptr) return;
  QStringList aide;
  for (int i = 1; i <= kLignesAide; ++i) aide << QString::fromStdString(a->AidePilotage[static_cast<std::size_t>(i)]);
  MemoAide->setPlainText(aide.join('\n'));
  MemoAide->moveCursor(QTextCursor::Start);
  // A replayed instrument (WTW 3310) has no port: orders are only logged.
  if (isWtw3310(*a)) return;
  voieSerieLoc = ports_.lease(a->ComNumber, a->ligne(), [this](std::size_t count) { TriggerAvail(count); });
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
