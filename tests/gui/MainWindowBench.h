// The main window of a test, made as the program makes it: the built-in
// catalogue, the settings in the test's folder, the spectrophotometer on COM1
// and the pH meter on COM2 played by instrument-sim, a pseudo-terminal where
// no instrument answers on COM7, and the Greek-letter hook on the
// application. One window per test function: make() in init(), reset() in
// cleanup().
#pragma once

#include "WindowTestKit.h"
#include "../integration/PseudoTerminal.h"
#include "acquisition/ChannelPanel.h"
#include "acquisition/TCinetiqueMain.h"
#include "widgets/UpDown.h"
#include "instruments/DeviceCatalogue.h"
#include "platform/FormatSettings.h"
#include "platform/QtSettingsStore.h"
#include "shell/GreekKeyFilter.h"
#include "shell/QtShell.h"

#include <QAbstractButton>
#include <QApplication>
#include <QLineEdit>
#include <QMessageBox>
#include <QPushButton>
#include <QPixmap>
#include <QScreen>
#include <QTemporaryDir>
#include <QTest>

#include <memory>
#include <vector>

class MainWindowBench {
 public:
  // Once per test program: the catalogue and the instruments.
  bool start() {
    if (!dir.isValid() || !silent.ok() || !loadBuiltinCatalogue(catalogue, shell, dir.path())) return false;
    qApp->installEventFilter(&greek_);
    return sim_.start({"--device", "Jenway IC 7300 (A)", "--value", "ramp:0.5:0.01", "--link", dir.filePath("com1"),
                       "--device", "Hanna pH 30x (pH)", "--value", "constant:4.01", "--link", dir.filePath("com2")});
  }
  void stop() { sim_.stop(); }

  // A new window on the settings file `settingsFile` of the test's folder,
  // shown; `helpFolder` empty: no help.
  acq::TCinetiqueMain& make(const QString& settingsFile = "RS232.ini", const QString& helpFolder = {}) {
    settings = std::make_unique<acq::QtSettingsStore>(dir.filePath(settingsFile));
    window = std::make_unique<acq::TCinetiqueMain>(acq::MainWindowServices{
        catalogue, *settings, shell,
        {{1, dir.filePath("com1").toStdString()},
         {2, dir.filePath("com2").toStdString()},
         {7, silent.slavePath().toStdString()}},
        helpFolder.toStdString()});
    window->show();
    if (!QTest::qWaitForWindowExposed(window.get())) qWarning("the window did not show");
    return *window;
  }

  // The window closed without question and its settings kept.
  void reset() {
    if (window) window->engine().setDataSaved(true);
    window.reset();
    settings.reset();
  }

  // With ACQUILAB_SHOT_DIR set (scripts/screenshots.sh), the whole screen as
  // it stands, saved there as `name` followed by the scale factor.
  static void shot(const QString& name) {
    const QString folder = qEnvironmentVariable("ACQUILAB_SHOT_DIR");
    if (folder.isEmpty()) return;
    const QString scale = qEnvironmentVariable("QT_SCALE_FACTOR", "1");
    QCoreApplication::processEvents();
    const QPixmap screen = QGuiApplication::primaryScreen()->grabWindow(0);
    QVERIFY(screen.save(QString("%1/%2-x%3.png").arg(folder, name, scale)));
  }

  // The spectrophotometer on COM1, the pH meter on COM2.
  acq::Tappareil* spectro() { return device("Jenway IC 7300 (A)", 1); }
  acq::Tappareil* pH() { return device("Hanna pH 30x (pH)", 2); }
  // The same meter read as a potential (E, mV) on COM7, where nothing answers.
  acq::Tappareil* muet() { return device("Hanna pH 30x (mV)", 7); }

  // Three keyboard points (abscissae 0, 5 and 10) with the pH meter, within
  // the range 0..20 mL; false when they were not all recorded.
  bool troisPointsClavier() {
    acq::TCinetiqueMain& w = *window;
    w.setAppareils({pH()}, acq::maClavier);
    w.store().mondeX.Nom = "V";
    w.store().mondeX.Unite = "mL";
    w.store().mondeX.SetMinMax(0, 20);
    if (!QTest::qWaitFor([&] { return w.groupBoxs[0]->labelWidget()->text() == "pH=4.01 "; }, 10000)) return false;
    for (const char* v : {"0", "5", "10"}) {
      QTest::keyClicks(w.ClavierEdit, v);
      QTest::keyClick(w.ClavierEdit, Qt::Key_Return);
    }
    return w.store().NbrePoints == 3 && !w.engine().dataSaved();
  }

  QTemporaryDir dir;
  PseudoTerminal silent;
  acq::QtShell shell;
  acq::DeviceCatalogue catalogue;
  std::unique_ptr<acq::QtSettingsStore> settings;
  std::unique_ptr<acq::TCinetiqueMain> window;

 private:
  acq::Tappareil* device(const char* name, int com) {
    acq::Tappareil* a = catalogue.TrouveAppareil(name);
    if (a != nullptr) a->ComNumber = static_cast<std::uint16_t>(com);
    return a;
  }

  acq::ScopedFormatSettings format_{'.'};
  acq::GreekKeyFilter greek_;
  SimulatedInstruments sim_;
};

// Every message box shown while it lives: its text, and it is answered with
// the button captioned `reponse` (the default button when empty) as soon as it
// shows. Boxes opened inside a call are answered before the call returns.
class BoxWatcher : public QObject {
 public:
  explicit BoxWatcher(QString reponse = {}) : reponse_(std::move(reponse)) { qApp->installEventFilter(this); }
  ~BoxWatcher() override { qApp->removeEventFilter(this); }
  QStringList texts;

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override {
    auto* box = qobject_cast<QMessageBox*>(watched);
    if (box == nullptr || event->type() != QEvent::Show) return false;
    texts << box->text();
    QMetaObject::invokeMethod(box, [box, r = reponse_] {
      for (QAbstractButton* b : box->buttons())
        if (!r.isEmpty() && box->buttonRole(b) != QMessageBox::InvalidRole && b->text().remove('&') == r) return b->click();
      if (QAbstractButton* d = box->defaultButton()) return d->click();
      box->reject();
    }, Qt::QueuedConnection);
    return false;
  }

 private:
  QString reponse_;
};
