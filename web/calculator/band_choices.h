#pragma once
// The drawn resistor of the page's Read panel, as the colour code sees it:
// what each band of a count of bands says, the colours it can take, and the
// same bands laid out in another count.

#include <span>
#include <vector>

#include "codes/colour.h"

namespace calculator {

// A band's place in a code of some count: its role, which digit it is (0
// for the first; only for a digit), and the colours it can take there, in
// the order of the colour code's table from black up, then gold, silver and
// pink.
struct band_place {
  codes::band_role role = codes::band_role::digit;
  int digit = 0;
  std::vector<codes::colour> colours;
};

// The places of 3 to 6 bands; none for any other count. The colours a band
// can take are those the colour code reads there: the code is read with
// each colour in turn at the band, and a colour is left out where the
// reading refuses that band.
std::vector<band_place> places_of(int count);

// The bands of `bands` (colours read in the order given) laid out as
// `count` bands (3 to 6): the same value, and the same tolerance and
// coefficient where the count shows them (the usual ones where it does not);
// where the count cannot show the value, the bands that can stay at their
// places, and the others take the first colour their place can.
std::vector<codes::colour> recounted(std::span<const codes::colour> bands, int count);

}  // namespace calculator
