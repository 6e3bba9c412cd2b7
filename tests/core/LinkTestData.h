// Recorded data shared by the tests of the data files and the clipboard text:
// a time scan of a pH meter and a conductimeter, three points, the last one
// without a pH value, and two markers.
#pragma once

#include "link/AcquiredData.h"

#include <array>
#include <limits>
#include <memory>
#include <span>

namespace acq::testdata {

struct Recording {
  std::unique_ptr<SampleStore> store = std::make_unique<SampleStore>();
  Tappareil ph, conductimetre;
  std::array<Tappareil*, 9> appareils{&ph, &conductimetre};
  std::array<Trepere, 2> reperes{{{12.5, "équivalence"}, {20.25, ""}}};
  bool avecReperes = false;

  Recording() {
    constexpr double nan = std::numeric_limits<double>::quiet_NaN();
    store->mondeX.Nom = "t";
    store->mondeX.Unite = "s";
    store->mondeX.Signif = "temps";
    store->NbreVoies = 2;
    store->NbrePoints = 3;
    ph.SymboleGrandeur = "pH";
    ph.UniteGrandeur = "";
    ph.nomGrandeur = "pH";
    ph.Precision = 3;
    conductimetre.SymboleGrandeur = "G";
    conductimetre.UniteGrandeur = "µS/cm";
    conductimetre.nomGrandeur = "Conductance";
    conductimetre.Precision = 4;
    const double x[] = {0, 12.5, 25}, y0[] = {4.012, 7, nan}, y1[] = {1234.4, 1.2e-6, 1500};
    for (int k = 0; k < 3; ++k) {
      store->mondeX.valeur[k] = x[k];
      store->mondeY[0].valeur[k] = y0[k];
      store->mondeY[1].valeur[k] = y1[k];
    }
  }

  AcquiredData data() const {
    return {*store, appareils,
            avecReperes ? std::span<const Trepere>(reperes) : std::span<const Trepere>()};
  }
};

}  // namespace acq::testdata
