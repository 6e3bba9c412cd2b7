// The shell requests built on the platform's primitives: opening a document
// with a message on failure, and special folders with their trailing separator.
#include "platform/ShellServices.h"

#include "units/Kitutil.h"
#include "platform/Translate.h"

namespace acq {

void ShellServices::OuvreDocument(const Text& pathOrAddress) {
  if (!shellOpen(pathOrAddress)) showMessage(coreArg(coreTr("ShellServices", "Impossible d'accéder à %1"), {pathOrAddress}));
}

Text ShellServices::DossierSpecial(SpecialFolder folder) {
  return AjouteSeparateur(specialFolderPath(folder));
}

}  // namespace acq
