// One open USB meter: commands, replies, value and stability.
#include "vendor/TAppareilOrigalys.h"

#include "units/Kitutil.h"
#include "vendor/OrigalysReply.h"
#include "platform/Translate.h"

#include <limits>
#include <string>

namespace acq {

TAppareilOrigalys::TAppareilOrigalys(const OrigalysLibrary& library, std::int32_t ident_, const Text& path_)
    : ident(ident_), path(path_), library_(library) {
  PointerApp = library_.OpenCom(ident, path);
  connecte = PointerApp != nullptr && library_.FindTheHID(PointerApp);
}

TAppareilOrigalys::~TAppareilOrigalys() {
  if (PointerApp != nullptr) library_.CloseCom(PointerApp);
}

Text TAppareilOrigalys::GetStr(const Text& commande) {
  if (!connecte) return {};
  if (!library_.SendCmd(PointerApp, commande)) {
    Trace("Commande trop longue, non envoyée : " + commande);
    return {};
  }
  return library_.GetResponse(PointerApp);
}

double TAppareilOrigalys::GetValeur(const Text& commande) {
  if (!connecte) return std::numeric_limits<double>::quiet_NaN();
  return ValeurReponseOrigalys(GetStr(commande));
}

bool TAppareilOrigalys::isStable() { return StabiliteOrigalys(GetStr("?measure stab")); }

Text TAppareilOrigalys::messageNonConnecte() const {
  return coreArg(coreTr("TAppareilOrigalys", "%1 ; %2 non connecté"), {std::to_string(ident), path});
}

}  // namespace acq
