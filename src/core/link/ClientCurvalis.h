// Sending orders to the analysis program: where its executable is, starting
// it when it does not run, the two service names tried in turn, the macro of
// each order and the message shown when it cannot be reached or refuses.
#pragma once

#include "platform/SettingsStore.h"
#include "platform/Text.h"
#include "platform/Translate.h"

#include <functional>

namespace acq {

enum Tenvoi { eAdd, eLoad, ePlus, eFocus };

// The macro of each order: "CLIP|ADD", "CLIP|LOAD", "CLIP|PLUS", "FOCUS".
ByteString macroEnvoi(Tenvoi ordre);

inline constexpr const char* kExecutableCurvalis = "curvalis";
inline constexpr const char* kImpossibleLancerCurvalis = CORE_TR_NOOP("ClientCurvalis", "Impossible de lancer Curvalis");
inline constexpr const char* kTransfertNonExecute = CORE_TR_NOOP("ClientCurvalis", "Transfert non exécuté");

// The analysis program's executable, the first that exists of: the settings'
// [Curvalis] Path, then the settings' top-level Path (each followed directly
// by the executable's name, so it must end with "/"), the program's own
// folder, and the executable found on the search path (`surChemin`, empty
// when none). Empty when none exists.
Text TrouveCurvalis(SettingsStore& reglagesCurvalis, const Text& dossierProgramme, const Text& surChemin,
                    const std::function<bool(const Text&)>& existe);

// What the client needs of the platform.
class LiaisonCurvalis {
 public:
  enum class Reponse { PasDeServeur, Acceptee, Refusee };
  virtual ~LiaisonCurvalis() = default;
  // Whether the analysis program runs now.
  virtual bool enMarche() = 0;
  // Starts `executable` detached; false when it cannot be started.
  virtual bool lance(const Text& executable) = 0;
  // One conversation with `service` (topic "ServeurDDE", item "ServeurItem").
  virtual Reponse execute(const Text& service, const ByteString& macro) = 0;
  // Waits `millisecondes` (the window does not respond meanwhile).
  virtual void attend(int millisecondes) = 0;
  virtual void message(const Text& texte) = 0;
};

class ClientCurvalis {
 public:
  ClientCurvalis(LiaisonCurvalis& liaison, Text executable) : liaison_(liaison), executable_(std::move(executable)) {}

  // Starts the analysis program when needed (and waits 2 s for it), then
  // executes the order's macro under "CURVALIS", else, a second later, under
  // "Curvalis". Shows "Impossible de lancer Curvalis" when neither answers,
  // the order's message when the macro is refused. True when accepted.
  bool Execute(Tenvoi ordre);

  const Text& executable() const { return executable_; }

 private:
  LiaisonCurvalis& liaison_;
  Text executable_;
};

}  // namespace acq
