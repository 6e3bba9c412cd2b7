// Sending orders to the analysis program.
#include "link/ClientCurvalis.h"
#include "platform/Translate.h"

namespace acq {

// A value outside the four orders gives an empty macro.
ByteString macroEnvoi(Tenvoi ordre) {
  switch (ordre) {
    case eAdd: return "CLIP|ADD";
    case eLoad: return "CLIP|LOAD";
    case ePlus: return "CLIP|PLUS";
    case eFocus: return "FOCUS";
  }
  return {};
}

Text TrouveCurvalis(SettingsStore& reglagesCurvalis, const Text& dossierProgramme, const Text& surChemin,
                    const std::function<bool(const Text&)>& existe) {
  // Empty names are rejected before existe is ever called.
  auto retenu = [&existe](const Text& nom) { return !nom.empty() && existe(nom); };
  // The "Curvalis" section first, then the top-level one. Path is joined to the name with no
  // separator.
  for (const Text& section : {Text("Curvalis"), Text()}) {
    const Text dossier = reglagesCurvalis.readString(section, "Path", "");
    if (dossier.empty()) continue;
    if (const Text nom = dossier + kExecutableCurvalis; retenu(nom)) return nom;
  }
  if (!dossierProgramme.empty()) {
    if (const Text nom = dossierProgramme + "/" + kExecutableCurvalis; retenu(nom)) return nom;
  }
  return retenu(surChemin) ? surChemin : Text();
}

bool ClientCurvalis::Execute(Tenvoi ordre) {
  // The program is started only when it is not running and an executable is known, and the 2 s
  // wait follows only a successful start.
  if (!liaison_.enMarche() && !executable_.empty() && liaison_.lance(executable_)) liaison_.attend(2000);
  const ByteString macro = macroEnvoi(ordre);
  LiaisonCurvalis::Reponse r = liaison_.execute("CURVALIS", macro);
  if (r == LiaisonCurvalis::Reponse::PasDeServeur) {
    liaison_.attend(1000);
    // The same macro is tried under the second service name after a one-second wait.
    r = liaison_.execute("Curvalis", macro);
  }
  if (r == LiaisonCurvalis::Reponse::PasDeServeur) {
    liaison_.message(coreTr("ClientCurvalis", kImpossibleLancerCurvalis));
    return false;
  }
  if (r == LiaisonCurvalis::Reponse::Refusee) {
    // A refused focus order shows only "?".
    liaison_.message(ordre == eFocus ? Text("?") : coreTr("ClientCurvalis", kTransfertNonExecute));
    return false;
  }
  return true;
}

}  // namespace acq
