// Finding a vendor library: the candidates in sorted order without
// duplicates, the first that exists, loads and has every entry point, and
// the steps told to the trace, never to the user.
#include "units/Kitutil.h"
#include "vendor/OrigalysLibrary.h"
#include "vendor/SysamLibrary.h"
#include "vendor/VendorLibrarySearch.h"

#include <gtest/gtest.h>

#include <map>
#include <set>
#include <string>

namespace acq {
namespace {

// A single function whose address is returned for every name found; the tests only check whether
// an entry point is present.
void anyEntry() {}

class FakeSharedLibrary : public SharedLibrary {
 public:
  explicit FakeSharedLibrary(std::set<std::string> names) : names_(std::move(names)) {}
  // Any name outside the set resolves to null, which the search reports as a missing entry point.
  EntryPoint resolve(const char* name) override { return names_.count(name) ? &anyEntry : nullptr; }

 private:
  std::set<std::string> names_;
};

// Files in folders; a file maps to the entry points it exports, or is
// absent from `exports` when it does not load.
class FakeLoader : public LibraryLoader {
 public:
  std::vector<Text> searchFolders() const override { return folders; }
  Text libraryFileName(const Text& base) const override { return "lib" + base + ".so"; }
  bool exists(const Text& path) const override { return files.count(path) > 0; }
  // Each attempt is recorded in order, even a failed one. A path with no exports entry fails with
  // a loader error message.
  LoadResult load(const Text& path) override {
    loaded.push_back(path);
    const auto it = exports.find(path);
    if (it == exports.end()) return {nullptr, "invalid ELF header"};
    return {std::make_unique<FakeSharedLibrary>(it->second), {}};
  }

  std::vector<Text> folders;
  std::set<Text> files;
  std::map<Text, std::set<std::string>> exports;
  std::vector<Text> loaded;
};

// Builds the set of names a fake library exports from a list of entry point names.
std::set<std::string> all(std::span<const char* const> names) { return {names.begin(), names.end()}; }

class LibrarySearch : public ::testing::Test {
 protected:
  void SetUp() override {
    // Collects every trace message so the tests can compare the exact steps taken.
    setTraceSink([this](const Text& m) { trace.push_back(m); });
  }
  // Clears the sink so that no later message reaches the trace vector of this fixture after it is
  // destroyed.
  void TearDown() override { setTraceSink(nullptr); }
  std::vector<Text> trace;
};

TEST_F(LibrarySearch, CandidatesAreSortedWithoutRegardToCaseAndKeptOnce) {
  // "/opt/Acquilab/" and "/OPT/acquilab" differ only by case and a trailing slash, so only the
  // first spelling is kept. The empty folder adds nothing, and the result is sorted.
  EXPECT_EQ(libraryCandidates({"/usr/lib", "/opt/Acquilab/", "", "/OPT/acquilab", "/usr/lib/"}, "libX.so"),
            (std::vector<Text>{"/opt/Acquilab/libX.so", "/usr/lib/libX.so"}));
}

// Folders are given out of order, but the candidates are tried as a, b, c. a fails to load and b
// lacks SP5_Ux, so c is kept. /d is never tried.
TEST_F(LibrarySearch, TheFirstCandidateThatLoadsWithAllItsEntryPointsIsKept) {
  FakeLoader loader;
  loader.folders = {"/c", "/b", "/a", "/d"};
  const Text a = "/a/libProgrammationSYSAM_SP5.so", b = "/b/libProgrammationSYSAM_SP5.so",
             c = "/c/libProgrammationSYSAM_SP5.so";
  loader.files = {a, b, c};
  auto missing = all(sysam::kNoms);
  missing.erase("SP5_Ux");
  loader.exports = {{b, missing}, {c, all(sysam::kNoms)}};  // a does not load
  const auto found = findVendorLibrary(loader, kSysamLibrary, sysam::kNoms);
  ASSERT_TRUE(found);
  EXPECT_EQ(found->path, c);
  EXPECT_EQ(found->entries.size(), 9U);
  EXPECT_EQ(loader.loaded, (std::vector<Text>{a, b, c}));
  EXPECT_EQ(trace, (std::vector<Text>{a + " trouvée", "Erreur LoadLibray invalid ELF header", b + " trouvée",
                                      b + " : point d'entrée SP5_Ux absent", c + " trouvée"}));
}

// Neither library file exists, so nothing is loaded. The four trace lines are two folders times
// two libraries.
TEST_F(LibrarySearch, AnAbsentLibraryIsOnlyTraced) {
  FakeLoader loader;
  loader.folders = {"/prog", "/usr/lib"};
  EXPECT_EQ(OrigalysLibrary::charge(loader, kOrigalysLibrary64), nullptr);
  EXPECT_EQ(SysamLibrary::charge(loader), nullptr);
  EXPECT_TRUE(loader.loaded.empty());
  EXPECT_EQ(trace.front(), "/prog/libOrigaMeterUSB64.so non trouvée");
  EXPECT_EQ(trace.size(), 4U);
}

// The 64-bit build looks for libOrigaMeterUSB64.so, so only the 32-bit search finds the file
// present.
TEST_F(LibrarySearch, EachBuildLooksForItsOwnMeterLibrary) {
  FakeLoader loader;
  loader.folders = {"/prog"};
  loader.files = {"/prog/libOrigaMeterUSB.so"};
  loader.exports = {{"/prog/libOrigaMeterUSB.so", all(origalys::kNoms)}};
  EXPECT_EQ(OrigalysLibrary::charge(loader, kOrigalysLibrary64), nullptr);
  EXPECT_NE(OrigalysLibrary::charge(loader, kOrigalysLibrary32), nullptr);
}

}  // namespace
}  // namespace acq
