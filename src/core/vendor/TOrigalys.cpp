// Enumeration of the USB meters and the look-ups by product and path.
#include "vendor/TOrigalys.h"

#include <algorithm>
#include <exception>

namespace acq {

TOrigalys::TOrigalys(const OrigalysLibrary* library) : library_(library) {}

TOrigalys::~TOrigalys() { libere(); }

void TOrigalys::libere() {
  for (auto& a : Appareil) a.reset();
  NombreApp = 0;
}

std::vector<Text> TOrigalys::Init() {
  std::vector<Text> erreurs;
  if (!library_) return erreurs;
  libere();
  origalys::Handle enumeration = nullptr;
  try {
    enumeration = library_->OpenFirstCom();
    library_->EnumeHID(enumeration);
    const std::int32_t nombre = std::clamp<std::int32_t>(library_->GetNumberDevice(enumeration), 0, kMaxAppareils);
    for (std::int32_t j = 0; j < nombre; ++j) {
      const std::int32_t ident = library_->GetDeviceProdId(enumeration, j);
      auto a = std::make_unique<TAppareilOrigalys>(*library_, ident, library_->GetDevicePath(enumeration, j));
      if (!a->connecte) erreurs.push_back(a->messageNonConnecte());
      Appareil[static_cast<std::size_t>(j)] = std::move(a);
      NombreApp = j + 1;
    }
  } catch (const std::exception& e) {
    erreurs.push_back(Text(e.what()) + " dans Origalys.Init");
  }
  if (enumeration != nullptr) library_->CloseCom(enumeration);
  return erreurs;
}

TAppareilOrigalys* TOrigalys::getAppareilIdent(std::int32_t ident) const {
  TAppareilOrigalys* trouve = nullptr;
  for (int j = 0; j < NombreApp; ++j)
    if (Appareil[static_cast<std::size_t>(j)]->ident == ident) trouve = Appareil[static_cast<std::size_t>(j)].get();
  return trouve;
}

TAppareilOrigalys* TOrigalys::getAppareilIdentPath(std::int32_t ident, const Text& path) const {
  TAppareilOrigalys* trouve = nullptr;
  for (int j = 0; j < NombreApp; ++j) {
    TAppareilOrigalys* a = Appareil[static_cast<std::size_t>(j)].get();
    if (a->ident == ident && a->path == path) trouve = a;
  }
  return trouve;
}

int TOrigalys::NombreIdent(std::int32_t ident) const {
  int n = 0;
  for (int j = 0; j < NombreApp; ++j)
    if (Appareil[static_cast<std::size_t>(j)]->ident == ident) ++n;
  return n;
}

bool TOrigalys::contient(const TAppareilOrigalys* appareil) const {
  if (appareil == nullptr) return false;
  for (int j = 0; j < NombreApp; ++j)
    if (Appareil[static_cast<std::size_t>(j)].get() == appareil) return true;
  return false;
}

}  // namespace acq
