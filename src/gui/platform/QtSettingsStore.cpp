// The settings store on QSettings in INI format. Section and value names are
// plain ASCII, so QSettings' escaping never changes them.
#include "platform/QtSettingsStore.h"
#include "platform/Translate.h"

#include "platform/FileIo.h"

#include <cerrno>
#include <cstdio>
#include <filesystem>

namespace acq {

namespace {
QString key(const Text& section, const Text& name) {
  return QString::fromStdString(section) + '/' + QString::fromStdString(name);
}

// Why the settings file could not be written, as far as the system says:
// QSettings only reports that it failed. Opening it to append (which changes
// nothing) gives the reason of a folder or file refused; a folder whose disk
// has no room left is a full disk.
int settingsWriteError(const Text& file) {
  errno = 0;
  if (std::FILE* f = std::fopen(file.c_str(), "ab")) {
    std::fclose(f);
    std::error_code ec;
    const auto room = std::filesystem::space(std::filesystem::path(file).parent_path(), ec);
    return !ec && room.available == 0 ? ENOSPC : 0;
  }
  return errno;
}
}  // namespace

QtSettingsStore::QtSettingsStore(const QString& path)
    : settings_(path.isEmpty() ? QSettings(QSettings::IniFormat, QSettings::UserScope, "Acquilab", "RS232").fileName()
                               : path,
                QSettings::IniFormat) {}

Text QtSettingsStore::readString(const Text& section, const Text& name, const Text& defaut) {
  const QVariant v = settings_.value(key(section, name));
  return v.isValid() ? v.toString().toStdString() : defaut;
}

void QtSettingsStore::writeString(const Text& section, const Text& name, const Text& value) {
  settings_.setValue(key(section, name), QString::fromStdString(value));
}

Outcome QtSettingsStore::flush() {
  settings_.sync();
  if (settings_.status() == QSettings::NoError) return Outcome::success();
  const Text file = settings_.fileName().toStdString();
  return Outcome::failure(writeErrorMessage(file, settingsWriteError(file)));
}

}  // namespace acq
