// The program's main routine, built twice: Acquilab64 ("Acquisition Chimie
// RS232") and Acquilab ("Acquisition RS232"), which differ only in the title,
// the USB meter library they look for and the dialogs made at start. It reads
// no command-line argument (a second copy only hands its first one to the
// running copy): files reach a running program through its link.
#include "acquisition/TCinetiqueMain.h"
#include "instruments/BuiltinCatalogue.h"
#include "instruments/DeviceCatalogue.h"
#include "platform/FormatSettings.h"
#include "platform/InstalledLayout.h"
#include "platform/PortTable.h"
#include "platform/QtLibraryLoader.h"
#include "platform/QtSettingsStore.h"
#include "platform/QtTiming.h"
#include "platform/SingleInstance.h"
#include "shell/GreekKeyFilter.h"
#include "shell/QtShell.h"
#include "shell/QtTranslations.h"
#include "units/Kitutil.h"
#include "vendor/VendorLibraries.h"
#include "vendor/VendorLibrarySearch.h"

#include <QApplication>
#include <QFileInfo>
#include <QIcon>

#include <map>
#include <optional>

#ifndef ACQUILAB_TITLE
#error "ACQUILAB_TITLE names the build"
#endif

#if ACQUILAB_64BIT
constexpr const char* kOrigalysLibrary = acq::kOrigalysLibrary64;
constexpr bool kVendorDialogsAtStart = true;
#else
constexpr const char* kOrigalysLibrary = acq::kOrigalysLibrary32;
constexpr bool kVendorDialogsAtStart = false;
#endif

namespace {

// COM ports mapped to device paths: the settings' section "Ports" (values
// "COM1".."COM50" holding a path), then ACQUILAB_PORTS ("1=/dev/ttyUSB0;2=...")
// for a session, e.g. simulated instruments.
std::map<int, acq::Text> portMappings(acq::SettingsStore& settings) {
  std::map<int, acq::Text> mappings;
  for (int n = acq::PortTable::kFirstPort; n <= acq::PortTable::kLastPort; ++n) {
    const acq::Text path = settings.readString("Ports", "COM" + std::to_string(n), "");
    if (!path.empty()) mappings[n] = path;
  }
  const QString env = qEnvironmentVariable("ACQUILAB_PORTS");
  for (const QString& entry : env.split(';', Qt::SkipEmptyParts))
    if (const auto m = acq::PortTable::parseMapping(entry.trimmed().toStdString())) mappings[m->first] = m->second;
  return mappings;
}

}  // namespace

int main(int argc, char* argv[]) {
  QApplication app(argc, argv);
  QApplication::setApplicationName("Acquilab");
  QApplication::setApplicationDisplayName(ACQUILAB_TITLE);
  QIcon icone;
  for (const int size : {16, 32, 48, 256}) icone.addFile(QStringLiteral(":/icon/%1/acquilab.png").arg(size));
  QApplication::setWindowIcon(icone);
#ifdef ACQUILAB_DESKTOP_ID
  QGuiApplication::setDesktopFileName(QStringLiteral(ACQUILAB_DESKTOP_ID));  // the menu entry of this build
#endif
  acq::setFormatSettings(acq::FormatSettings::fromSystem());  // the user's decimal separator
  // The windows, the core's messages, Qt's buttons and file dialogs in the
  // language of the settings or of the system.
  acq::QtSettingsStore settings;
  const acq::Language langue = acq::langueDuSysteme(settings);
  acq::installeTraductions(langue);

  // One copy per user: a second one hands its first argument to the running
  // copy, which comes forward, and ends before any window.
  acq::SingleInstance instance;
  std::optional<acq::Text> argument;
  if (argc > 1) argument = QString::fromLocal8Bit(argv[1]).toStdString();
  if (instance.claim("CURSERIE", argument) == acq::SingleInstance::Role::Second) return 0;

  acq::QtShell shell;
  acq::initDataFolder(shell);
  // The help and RS232.INI beside the program in its build folder, or in the
  // installed tree's data folder; the journal and a saved catalogue go to the
  // user's data folder when that folder is not to be written.
  const acq::ProgramFolders folders = acq::programFoldersHere();
  const acq::Text& programFolder = folders.programFolder;
  acq::DeviceCatalogue catalogue;
  // A catalogue without index has been said ("Impossible : ... non trouvé"): no window.
  if (!catalogue.ChargeCatalogue({folders.dataFolder, folders.userFolder, folders.dataFolderWritable},
                                 acq::builtinCatalogue(), shell))
    return 1;

  acq::GreekKeyFilter greek;
  app.installEventFilter(&greek);

  // The link's service is the executable's name up to its first "."; the
  // desktop hands .rs2 files to it through acquilab-open beside the program.
  const acq::Text service = QFileInfo(QCoreApplication::applicationFilePath()).fileName().section('.', 0, 0).toStdString();
  const acq::Text lanceur = programFolder + "/acquilab-open";
  // The vendor libraries, looked for once (silently absent); made before the
  // window and released after it, which ends the analog interface's use.
  acq::QtClock vendorClock;
  acq::QtLibraryLoader loader(acq::QtLibraryLoader::defaultFolders(programFolder));
  acq::VendorLibraries vendor(loader, kOrigalysLibrary, vendorClock);
  acq::TCinetiqueMain window({catalogue, settings, shell, portMappings(settings), acq::dossierAide(QString::fromStdString(folders.helpFolder()), langue).toStdString(), service,
                              lanceur, &vendor, kVendorDialogsAtStart});
  window.show();
  instance.setRestoreOrder([&window](const std::optional<acq::Text>& arg) {
    window.prendFocus();
    if (arg) acq::QtShell::setClipboardText(*arg);
  });
  return QApplication::exec();
}
