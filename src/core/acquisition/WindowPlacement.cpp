// The main window's size and place: the first start, a remembered place kept
// on the screen, and the "Fenetre" section of the settings.
#include "acquisition/WindowPlacement.h"

#include <algorithm>

namespace acq {

namespace {

// The settings section shared by read and write; the keys inside it are Gauche, Haut, Largeur,
// Hauteur and Maximisee.
constexpr const char* kSection = "Fenetre";
constexpr int kSmallest = 100;  // a remembered side below this is not a window

// Centres by halving the spare room on each axis: in a free area {0, 0, 1920, 1040}, a 1200 × 760
// window gets x = 360 and y = 140.
ScreenRect centred(int width, int height, const ScreenRect& libre) {
  return {libre.x + (libre.width - width) / 2, libre.y + (libre.height - height) / 2, width, height};
}

}  // namespace

WindowPlacement WindowPlacement::premiereFois(const ScreenRect& libre) {
  // On a free area 1000 × 700, the width becomes min(1200, 950) = 950 and the height min(760, 644)
  // = 644, centred at x = 25, y = 28.
  const int width = std::min(kDesignWidth, libre.width * 95 / 100);
  const int height = std::min(kDesignHeight, libre.height * 92 / 100);
  return {centred(width, height, libre), false};
}

WindowPlacement WindowPlacement::surEcran(const WindowPlacement& retenue, const ScreenRect& libre) {
  ScreenRect r = retenue.cadre;
  // The lower bound is min(100, free side), so std::clamp keeps lo ≤ hi even on a free area
  // narrower than 100 pixels.
  r.width = std::clamp(r.width, std::min(kSmallest, libre.width), libre.width);
  r.height = std::clamp(r.height, std::min(kSmallest, libre.height), libre.height);
  // The size is already no larger than the free area, so this range is never empty; with free {0,
  // 0, 1280, 720} and a remembered {1900, 100, 1200, 760}, the result is {80, 0, 1200, 720}.
  r.x = std::clamp(r.x, libre.x, libre.x + libre.width - r.width);
  r.y = std::clamp(r.y, libre.y, libre.y + libre.height - r.height);
  return {r, retenue.maximisee};
}

std::optional<WindowPlacement> WindowPlacement::read(SettingsStore& store) {
  WindowPlacement p;
  p.cadre.width = store.readInteger(kSection, "Largeur", 0);
  p.cadre.height = store.readInteger(kSection, "Hauteur", 0);
  // The size is checked before the place is read; missing keys read as 0, which fails this test.
  if (p.cadre.width < kSmallest || p.cadre.height < kSmallest) return std::nullopt;
  p.cadre.x = store.readInteger(kSection, "Gauche", 0);
  p.cadre.y = store.readInteger(kSection, "Haut", 0);
  p.maximisee = store.readBool(kSection, "Maximisee", false);
  return p;
}

void WindowPlacement::write(SettingsStore& store) const {
  store.writeInteger(kSection, "Gauche", cadre.x);
  store.writeInteger(kSection, "Haut", cadre.y);
  store.writeInteger(kSection, "Largeur", cadre.width);
  store.writeInteger(kSection, "Hauteur", cadre.height);
  store.writeBool(kSection, "Maximisee", maximisee);
}

}  // namespace acq
