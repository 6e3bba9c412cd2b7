// What the window tests share: the built-in device catalogue loaded for a
// test (its journal in the test's folder) and the radio button of a group
// found by its caption.
#pragma once

#include "instruments/BuiltinCatalogue.h"
#include "instruments/DeviceCatalogue.h"
#include "platform/MemIniFile.h"
#include "shell/QtShell.h"

#include <QDebug>
#include <QDir>
#include <QRadioButton>
#include <QString>

// The catalogue compiled into the program, with RS232.txt in `folder`.
inline bool loadBuiltinCatalogue(acq::DeviceCatalogue& catalogue, acq::QtShell& shell, const QString& folder) {
  acq::MemIniFile ini;
  ini.setBytes(acq::builtinCatalogue());
  if (!catalogue.loadFrom(ini, shell)) return false;
  catalogue.NomFichierTexte = QDir(folder).filePath("RS232.txt").toStdString();
  return true;
}

// The radio button captioned `text` in `group`; null (with a warning) when
// there is none.
inline QRadioButton* radio(QWidget* group, const QString& text) {
  for (QRadioButton* b : group->findChildren<QRadioButton*>())
    if (b->text() == text) return b;
  qWarning() << "no radio button" << text;
  return nullptr;
}
