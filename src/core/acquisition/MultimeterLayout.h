// The "Multimètre" view: how the channels' tiles share the place of the plot
// (columns and rows for n tiles), what a tile shows of a value label (the
// number and its unit apart), and which channels a silent instrument leaves
// without a fresh value.
#pragma once

#include "platform/Text.h"

#include <array>

namespace acq {

struct TileGrid {
  int columns = 1;
  int rows = 1;
};

// The grid for `n` tiles (1..9) in an area of `width` x `height` pixels that
// gives each tile the largest digits: a value is about five characters wide
// for one high, so tiles wider than tall read best.
TileGrid multimeterGrid(int n, int width, int height);

struct TileValue {
  Text valeur;  // the number as the channel's label shows it ("?" without value)
  Text unite;   // the unit with its prefix ("mS/cm"); empty without unit
};

// The number and the unit of a value label "symbole=valeur unité" (the
// channel's NomValeurUniteCourante); a label without its symbol gives the
// whole text as the number.
TileValue splitValueLabel(const Text& label, const Text& symbole);

// What a tile shows of its channel's reading.
enum class EtatVoie {
  aJour,       // the last reading is fresh
  sansValeur,  // the instrument gave no value yet (or an unreadable one)
  ancienne,    // the instrument was not asked in the last cycle: an old value
  muette,      // the instrument did not answer: "Pas de réponse"
};

// After a polling period without a full cycle: the channel that was asked and
// did not answer (`voieMuette`) is silent; the other channels that did not
// answer in that cycle (waiting behind it on its port, or silent too) keep old
// values; those that answered (on other ports, asked side by side) keep
// their states.
void marqueSilence(std::array<EtatVoie, 9>& etats, int nbreVoies, int voieMuette,
                   const std::array<bool, 9>& repondues);

}  // namespace acq
