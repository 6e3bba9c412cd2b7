// What the window tests share: the built-in device catalogue loaded for a
// test (its journal in the test's folder), instruments played by
// instrument-sim on pseudo-terminals, and the radio button of a group found
// by its caption.
#pragma once

#include "instruments/BuiltinCatalogue.h"
#include "instruments/DeviceCatalogue.h"
#include "platform/MemIniFile.h"
#include "shell/QtShell.h"

#include <QApplication>
#include <QDebug>
#include <QDeadlineTimer>
#include <QDir>
#include <QFileInfo>
#include <QProcess>
#include <QStringList>
#include <QTest>
#include <QRadioButton>
#include <QString>
#include <QWidget>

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

// With ACQUILAB_SHOT_DIR set, `widget` as drawn now, saved there as
// `name`.png (pictures of a window for a person to look at); true otherwise.
inline bool saveShot(QWidget* widget, const QString& name) {
  const QString folder = qEnvironmentVariable("ACQUILAB_SHOT_DIR");
  return folder.isEmpty() || widget->grab().save(QDir(folder).filePath(name + ".png"));
}

inline QString objectNameOf(const QWidget* w) { return w->objectName(); }

// A radio button as "group: caption" (the buttons of every group share
// their object names), any other control by its object name.
inline QString controlName(const QWidget* w) {
  const auto* b = qobject_cast<const QRadioButton*>(w);
  return b != nullptr && b->parentWidget() != nullptr ? b->parentWidget()->objectName() + ": " + b->text()
                                                      : w->objectName();
}

// The names of the widgets that Tab moves the focus to, pressed `count`
// times from the widget that has the focus; object names unless `nameOf`
// says otherwise.
inline QStringList tabChain(int count, QString (*nameOf)(const QWidget*) = objectNameOf) {
  QStringList names;
  for (int i = 0; i < count && QApplication::focusWidget() != nullptr; ++i) {
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
    names << (QApplication::focusWidget() != nullptr ? nameOf(QApplication::focusWidget()) : QString());
  }
  return names;
}

// A program a test runs beside itself; terminated when the test ends.
class ChildProcess {
 public:
  ~ChildProcess() { stop(); }
  void stop() {
    if (process_.state() == QProcess::NotRunning) return;
    process_.terminate();
    process_.waitForFinished(10000);
  }

 protected:
  // Starts `program` with `arguments`; false when it did not start.
  bool startProgram(const QString& program, const QStringList& arguments) {
    process_.setProgram(program);
    process_.setArguments(arguments);
    process_.start();
    return process_.waitForStarted(10000);
  }
  QProcess process_;
};

#ifdef INSTRUMENT_SIM
// instrument-sim for the length of a test program; stopped when destroyed.
class SimulatedInstruments : public ChildProcess {
 public:
  // Starts it with `arguments` and waits until every "--link" path exists;
  // false when it did not start or a link did not appear within 10 s.
  bool start(const QStringList& arguments) {
    if (!startProgram(QStringLiteral(INSTRUMENT_SIM), arguments)) return false;
    QDeadlineTimer deadline(10000);
    for (qsizetype i = arguments.indexOf("--link"); i >= 0 && i + 1 < arguments.size();
         i = arguments.indexOf("--link", i + 1)) {
      while (!QFileInfo::exists(arguments[i + 1])) {
        if (deadline.hasExpired()) return false;
        QTest::qWait(20);
      }
    }
    return true;
  }
};
#endif
