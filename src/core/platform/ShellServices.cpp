// The shell requests built on the platform's primitives: opening a document
// with a message on failure, and special folders with their trailing separator.
#include "platform/ShellServices.h"

#include "units/Kitutil.h"

namespace acq {

void ShellServices::OuvreDocument(const Text& pathOrAddress) {
  if (!shellOpen(pathOrAddress)) showMessage("Impossible d'accéder à " + pathOrAddress);
}

Text ShellServices::DossierSpecial(SpecialFolder folder) {
  return AjouteSeparateur(specialFolderPath(folder));
}

}  // namespace acq
