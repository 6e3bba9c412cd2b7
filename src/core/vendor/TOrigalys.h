// The USB meters found through the vendor library: enumerated once when the
// main window first shows, looked up by product and path when a channel or
// the test window needs its meter. One instance for the whole run.
#pragma once

#include "vendor/TAppareilOrigalys.h"

#include <array>
#include <memory>
#include <vector>

namespace acq {

class TOrigalys {
 public:
  static constexpr int kMaxAppareils = 5;

  // Create: no meters. `library` (not owned, outlives this object) is null
  // when the library was not loaded: then every operation finds nothing.
  explicit TOrigalys(const OrigalysLibrary* library);
  // Destroy: releases the meters (closing their handles).
  ~TOrigalys();
  TOrigalys(const TOrigalys&) = delete;
  TOrigalys& operator=(const TOrigalys&) = delete;

  bool charge() const { return library_ != nullptr; }

  // Re-enumerates the meters (at most five), releasing those found before.
  // Returns the texts of the error boxes to show, in order: one
  // "%d ; %s non connecté" per meter that does not answer, or the message of
  // a failed enumeration + " dans Origalys.Init". Nothing when not loaded.
  std::vector<Text> Init();

  // The last meter with product `ident`, or null.
  TAppareilOrigalys* getAppareilIdent(std::int32_t ident) const;
  // The last meter with product `ident` and exactly `path`, or null.
  TAppareilOrigalys* getAppareilIdentPath(std::int32_t ident, const Text& path) const;
  // How many meters have product `ident`.
  int NombreIdent(std::int32_t ident) const;
  // Whether `appareil` is one of the meters of the current enumeration.
  bool contient(const TAppareilOrigalys* appareil) const;

  std::int32_t NombreApp = 0;  // meters found, 0..5
  std::array<std::unique_ptr<TAppareilOrigalys>, kMaxAppareils> Appareil;  // indices 0..NombreApp-1; owned

 private:
  void libere();
  const OrigalysLibrary* library_;
};

}  // namespace acq
