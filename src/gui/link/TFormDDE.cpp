// The window's side of the link with the analysis program.
#include "link/TFormDDE.h"

#include "acquisition/TCinetiqueMain.h"
#include "link/ClipboardText.h"
#include "platform/QtSettingsStore.h"
#include "shell/QtShell.h"

#include <QCoreApplication>
#include <QFileInfo>
#include <QGuiApplication>
#include <QProcess>
#include <QStandardPaths>
#include <QThread>

#include <exception>

namespace acq {

namespace {

constexpr const char* kTopic = "ServeurDDE";
constexpr const char* kItem = "ServeurItem";

// The analysis program's settings (its key "Software\Curvalis").
QString reglagesCurvalis() {
  return QStandardPaths::writableLocation(QStandardPaths::GenericConfigLocation) + "/Curvalis/Curvalis.conf";
}

}  // namespace

class TFormDDE::Liaison : public LiaisonCurvalis {
 public:
  explicit Liaison(TCinetiqueMain& main) : main_(main) {}
  bool enMarche() override { return linkServiceRunning("CURVALIS") || linkServiceRunning("Curvalis"); }
  bool lance(const Text& executable) override {
    return QProcess::startDetached(QString::fromStdString(executable), {});
  }
  Reponse execute(const Text& service, const ByteString& macro) override {
    switch (linkExecute(service, kTopic, kItem, macro)) {
      case LinkResult::NoServer: return Reponse::PasDeServeur;
      case LinkResult::Accepted: return Reponse::Acceptee;
      case LinkResult::Refused: return Reponse::Refusee;
    }
    return Reponse::Refusee;
  }
  void attend(int millisecondes) override { QThread::msleep(static_cast<unsigned long>(millisecondes)); }
  void message(const Text& texte) override { main_.showMessage(texte); }

 private:
  TCinetiqueMain& main_;
};

TFormDDE::TFormDDE(TCinetiqueMain& main, const Text& service)
    : QObject(&main), main_(main), liaison_(std::make_unique<Liaison>(main)) {
  QtSettingsStore reglages(reglagesCurvalis());
  const Text dossier = QCoreApplication::applicationDirPath().toStdString();
  const Text surChemin = QStandardPaths::findExecutable(kExecutableCurvalis).toStdString();
  const Text executable = TrouveCurvalis(reglages, dossier, surChemin, [](const Text& nom) {
    const QFileInfo f(QString::fromStdString(nom));
    return f.isFile() && f.isExecutable();
  });
  client_ = std::make_unique<ClientCurvalis>(*liaison_, executable);
  if (service.empty()) return;
  if (!serveur_.listen(service, [this](const Text& topic, const Text&, const ByteString& macro) {
        return recoit(topic, macro);
      })) {
    const Text message = tr(kLiaisonImpossible).toStdString() + serveur_.probleme();
    QMetaObject::invokeMethod(this, [this, message] { main_.showMessage(message); }, Qt::QueuedConnection);
  }
}

TFormDDE::~TFormDDE() = default;

bool TFormDDE::serveurActif() const { return serveur_.isListening(); }

void TFormDDE::EnvoieDonnees(bool DDE, bool NouvellePage) {
  QGuiApplication::setOverrideCursor(Qt::WaitCursor);
  QtShell::setClipboardText(clipboardText(main_.donnees(), main_.page,
                                          QCoreApplication::applicationFilePath().toStdString()));
  if (DDE) Execute(NouvellePage ? eAdd : eLoad);
  QGuiApplication::restoreOverrideCursor();
}

bool TFormDDE::Execute(Tenvoi ordre) { return client_->Execute(ordre); }

// A macro for our topic is accepted at once and carried out after the
// conversation, so that its boxes never hold the other program waiting.
// Macros are carried out one at a time: those that come while a box is open
// wait their turn, and past the queue's bound they are refused.
bool TFormDDE::recoit(const Text& topic, const ByteString& macro) {
  if (topic != kTopic || !macros_.offer(macro)) return false;
  QMetaObject::invokeMethod(
      this, [this] { macros_.run([this](const ByteString& m) { ExecuteMacro(m); }); }, Qt::QueuedConnection);
  return true;
}

void TFormDDE::ExecuteMacro(const ByteString& texte) {
  try {
    const MacroRecue macro = AnalyseMacro(texte);
    switch (macro.ordre) {
      case OrdreMacro::ChargeConfig:
        main_.LitConfig(macro.argument);
        break;
      case OrdreMacro::SauveConfig:
        main_.SauveConfig(macro.argument);
        break;
      case OrdreMacro::Focus:
        main_.PagePermise = false;
        main_.prendFocus();
        break;
      case OrdreMacro::DemandeDonnees:
        main_.PagePermise = true;
        main_.postDemandeDonnees();
        break;
      case OrdreMacro::PlusieursLignes:
      case OrdreMacro::Inconnu:
      case OrdreMacro::CheminInvalide:
        main_.showMessage(messageMacro(macro));
        break;
    }
  } catch (const std::exception&) {
    main_.showMessage(kErreurSyntaxeMacro);
  }
}

}  // namespace acq
