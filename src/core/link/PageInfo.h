// What the page dialog holds for a transfer or a data file: up to two
// experimental constants (symbol, unit, value as typed) and the comment lines.
// The dialog fills it; the clipboard text may rename the constants' symbols.
#pragma once

#include "platform/Text.h"

#include <cstdint>
#include <vector>

namespace acq {

struct PageInfo {
  std::int32_t NbreConst = 0;  // constants filled in, 0 to 2 (Const1 + Const2)
  bool Const1 = false;         // constant 1 has a symbol and a numeric value
  bool Const2 = false;         // the same for constant 2
  Text EditNom1;               // symbol of constant 1
  Text EditUnite1;             // unit of constant 1
  Text EditValeur1;            // value of constant 1, as typed
  Text EditNom2;
  Text EditUnite2;
  Text EditValeur2;
  std::vector<Text> Memo;  // the comment, one entry per line, without line ends
};

}  // namespace acq
