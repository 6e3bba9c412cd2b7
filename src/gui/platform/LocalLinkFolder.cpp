// Finding the link's private folder and saying why when there is none.
#include "platform/LocalLinkFolder.h"
#include "platform/Translate.h"

#include <QDir>
#include <QFile>
#include <QStandardPaths>

#include <cerrno>
#include <cstring>

#include <sys/stat.h>
#include <unistd.h>

namespace acq {

namespace {

Text quoted(const QString& path) { return "« " + path.toStdString() + " »"; }

// Whether `path` is a folder of this user's that nobody else may enter: how
// XDG_RUNTIME_DIR must be. The session sets it, so a link to it is followed.
bool isPrivateFolder(const QString& path) {
  struct stat info {};
  if (::stat(QFile::encodeName(path).constData(), &info) != 0) return false;
  return S_ISDIR(info.st_mode) && info.st_uid == ::geteuid() && (info.st_mode & 077) == 0;
}

// Makes `path` a folder of this user's with mode 0700; why not, otherwise.
Text makePrivateFolder(const QString& path) {
  const QByteArray native = QFile::encodeName(path);
  if (::mkdir(native.constData(), 0700) != 0 && errno != EEXIST)
    return coreTr("LocalLink", "le dossier ") + quoted(path) + coreTr("LocalLink", " ne peut pas être créé : ") + std::strerror(errno);
  struct stat info {};
  if (::lstat(native.constData(), &info) != 0)
    return coreTr("LocalLink", "le dossier ") + quoted(path) + coreTr("LocalLink", " est inaccessible : ") + std::strerror(errno);
  if (!S_ISDIR(info.st_mode)) return quoted(path) + coreTr("LocalLink", " n'est pas un dossier");
  if (info.st_uid != ::geteuid()) return coreTr("LocalLink", "le dossier ") + quoted(path) + coreTr("LocalLink", " appartient à un autre utilisateur");
  if ((info.st_mode & 07777) != 0700 && ::chmod(native.constData(), 0700) != 0)
    return coreTr("LocalLink", "le dossier ") + quoted(path) + coreTr("LocalLink", " n'est pas privé et ses droits ne peuvent pas être changés");
  return {};
}

}  // namespace

LocalLinkFolder LocalLinkFolder::find() {
  QString base = qEnvironmentVariable("XDG_RUNTIME_DIR");
  if (base.isEmpty() || !isPrivateFolder(base)) {
    base = QStandardPaths::writableLocation(QStandardPaths::GenericCacheLocation);
    if (base.isEmpty()) return {{}, coreTr("LocalLink", "aucun dossier personnel (HOME) pour la liaison")};
    if (!QDir().mkpath(base)) return {{}, coreTr("LocalLink", "le dossier ") + quoted(base) + coreTr("LocalLink", " ne peut pas être créé")};
  }
  const QString folder = base + QStringLiteral("/acquilab-link");
  if (Text probleme = makePrivateFolder(folder); !probleme.empty()) return {{}, std::move(probleme)};
  return {folder, {}};
}

}  // namespace acq
