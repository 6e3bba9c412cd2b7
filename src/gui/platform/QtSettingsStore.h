// The program's settings (the RS232 key) in an INI file of the user's
// configuration folder: ~/.config/Acquilab/RS232.ini on Linux, the same
// sections and value names as the Windows registry key.
#pragma once

#include "platform/SettingsStore.h"

#include <QSettings>

namespace acq {

class QtSettingsStore : public SettingsStore {
 public:
  // The user's store, or the file `path` when it is not empty.
  explicit QtSettingsStore(const QString& path = {});

  Text readString(const Text& section, const Text& name, const Text& defaut) override;
  void writeString(const Text& section, const Text& name, const Text& value) override;
  // "Erreur d'écriture de " + the file's path when it could not be written.
  Outcome flush() override;

  QString fileName() const { return settings_.fileName(); }

 private:
  QSettings settings_;
};

}  // namespace acq
