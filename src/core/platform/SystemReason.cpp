// French texts for the errno values a user meets when saving or reading.
#include "platform/SystemReason.h"

#include <cerrno>
#include <system_error>

namespace acq {

Text systemReason(int errnum) {
  switch (errnum) {
    case ENOSPC: return "disque plein";
#ifdef EDQUOT
    case EDQUOT: return "quota de disque dépassé";
#endif
    case EACCES:
    case EPERM: return "permission refusée";
    case ENOENT: return "fichier ou dossier inexistant";
    case EROFS: return "disque en lecture seule";
    case EISDIR: return "c'est un dossier";
    case ENOTDIR: return "un élément du chemin n'est pas un dossier";
    case EIO: return "erreur d'entrée-sortie du disque";
    case EFBIG: return "fichier trop grand";
    case ENAMETOOLONG: return "nom trop long";
    case EMFILE:
    case ENFILE: return "trop de fichiers ouverts";
    case EBUSY: return "fichier occupé";
    case 0: return "cause inconnue";
    default: return std::generic_category().message(errnum);
  }
}

}  // namespace acq
