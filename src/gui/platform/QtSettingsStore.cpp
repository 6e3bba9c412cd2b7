// The settings store on QSettings in INI format. Section and value names are
// plain ASCII, so QSettings' escaping never changes them.
#include "platform/QtSettingsStore.h"
#include "platform/Translate.h"

namespace acq {

namespace {
QString key(const Text& section, const Text& name) {
  return QString::fromStdString(section) + '/' + QString::fromStdString(name);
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
  return Outcome::failure(coreTr("Settings", "Erreur d'écriture de ") + settings_.fileName().toStdString());
}

}  // namespace acq
