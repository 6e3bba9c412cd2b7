// The link with the analysis program on the window's side: the data put on
// the clipboard and the order sent to load them (starting the analysis
// program when needed), and this program's own service, on which the analysis
// program or the desktop's launcher loads or saves a configuration, brings
// the window forward or asks for a new acquisition.
#pragma once

#include "link/ClientCurvalis.h"
#include "link/MacroQueue.h"
#include "link/MacroServeur.h"
#include "platform/LocalLink.h"

#include <QObject>

#include <memory>

namespace acq {

class TCinetiqueMain;

class TFormDDE : public QObject {
  Q_OBJECT
 public:
  // Finds the analysis program's executable; serves `service` (topic
  // "ServeurDDE") unless it is empty. When it cannot be served, the window
  // says so once it shows. The window outlives this object.
  TFormDDE(TCinetiqueMain& main, const Text& service);
  ~TFormDDE() override;

  // Whether this program's service is being served.
  bool serveurActif() const;
  // The analysis program's executable; empty when none was found.
  const Text& executableCurvalis() const { return client_->executable(); }

  // The data as text on the clipboard; with `DDE` the analysis program is told
  // to load them as a new file, or as a new page with `NouvellePage`.
  void EnvoieDonnees(bool DDE, bool NouvellePage);
  bool Execute(Tenvoi ordre);

  // Carries out one macro received (the lines as they arrived).
  void ExecuteMacro(const ByteString& macro);

  // The message shown when this program's service cannot be served.
  static constexpr const char* kLiaisonImpossible = QT_TRANSLATE_NOOP("acq::TFormDDE", "La liaison avec Curvalis ne peut pas démarrer : ");

 private:
  class Liaison;
  bool recoit(const Text& topic, const ByteString& macro);

  TCinetiqueMain& main_;
  std::unique_ptr<Liaison> liaison_;
  std::unique_ptr<ClientCurvalis> client_;
  MacroQueue macros_;  // received, carried out one at a time
  LinkServer serveur_;
};

}  // namespace acq
