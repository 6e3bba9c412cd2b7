// Loading the vendor libraries with QLibrary.
#include "platform/QtLibraryLoader.h"

#include <QDir>
#include <QFileInfo>
#include <QLibrary>
#include <QLibraryInfo>

#include <memory>

namespace acq {

namespace {

// A library loaded by QLibrary. Releasing it does not unload the library, so
// its entry points stay valid until the program ends.
class QtSharedLibrary : public SharedLibrary {
 public:
  // Takes ownership of a QLibrary that has already loaded.
  explicit QtSharedLibrary(std::unique_ptr<QLibrary> library) : library_(std::move(library)) {}
  // QLibrary gives a null entry point when the name is not found.
  EntryPoint resolve(const char* name) override { return library_->resolve(name); }

 private:
  std::unique_ptr<QLibrary> library_;
};

}  // namespace

// Folders are added in this order: the environment's entries (empty ones skipped, each made
// absolute), the program folder when given, Qt's library folder, then the two system folders
// outside Windows.
std::vector<Text> QtLibraryLoader::defaultFolders(const Text& programFolder) {
  std::vector<Text> folders;
  const QString extra = qEnvironmentVariable("ACQUILAB_VENDOR_PATH");
  for (const QString& f : extra.split(QDir::listSeparator(), Qt::SkipEmptyParts))
    folders.push_back(QDir(f).absolutePath().toStdString());
  if (!programFolder.empty()) folders.push_back(programFolder);
  folders.push_back(QLibraryInfo::path(QLibraryInfo::LibrariesPath).toStdString());
#ifndef Q_OS_WIN
  folders.push_back("/usr/local/lib");
  folders.push_back("/usr/lib");
#endif
  return folders;
}

// For example, base name "OrigaMeterUSB64" gives "libOrigaMeterUSB64.so" on Linux.
Text QtLibraryLoader::libraryFileName(const Text& baseName) const {
#if defined(Q_OS_WIN)
  return baseName + ".dll";
#elif defined(Q_OS_DARWIN)
  return "lib" + baseName + ".dylib";
#else
  return "lib" + baseName + ".so";
#endif
}

// False for a folder or a missing path, so only regular files count as candidates.
bool QtLibraryLoader::exists(const Text& path) const { return QFileInfo(QString::fromStdString(path)).isFile(); }

LoadResult QtLibraryLoader::load(const Text& path) {
  auto library = std::make_unique<QLibrary>(QString::fromStdString(path));
  // On failure the result has no library and carries Qt's error text; on success the message is
  // empty.
  if (!library->load()) return {nullptr, library->errorString().toStdString()};
  return {std::make_unique<QtSharedLibrary>(std::move(library)), {}};
}

}  // namespace acq
