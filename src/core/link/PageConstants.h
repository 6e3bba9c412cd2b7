// The rules of the page dialog's OK: which experimental constants are filled
// in (a symbol and a value that reads as a number, unit prefixes turned into
// powers of ten), and the comment typed in its multi-line field as lines.
#pragma once

#include "link/PageInfo.h"
#include "platform/Text.h"

#include <vector>

namespace acq {

// OK of the page dialog, on the texts typed in `page`: EditValeur1 and
// EditValeur2 are rewritten by PrefixeVersExposant (2m becomes 2E-3), then
// Const1 := EditNom1 not empty and EditValeur1 reads as a finite number by
// ChaineVersReel (either decimal mark), the same for Const2, and NbreConst :=
// the count of the two. Nothing else of `page` changes.
void validatePageConstants(PageInfo& page);

// The lines of a comment typed in a multi-line field: the text split at its
// line ends ("\n", "\r\n" or "\r"), a line end at the very end starting no
// further line. An empty text has no line; a text of one line end has one
// empty line.
std::vector<Text> commentLines(const Text& texte);

// The lines joined with "\n", as the field shows them again: commentLines of
// the result gives the same lines.
Text commentText(const std::vector<Text>& lignes);

}  // namespace acq
