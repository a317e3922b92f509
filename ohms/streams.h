#pragma once
// The eighteen colour streams of one ohms calculation.

#include "console/constream.h"

namespace ohms {

// Members are created in this order and destroyed in the reverse order.
struct ohms_streams {
  console::constream out1;  // white on blue: the entry row, the units hint
  console::constream out2;  // light green on blue: MIN and MAX, in fixed notation
  console::constream out3;  // light red on blue: the notice line
  console::constream out4;  // light gray on blue: the resistor picture
  console::constream out5;  // white on blue: band names, the value readout
  console::constream out8;  // yellow on blue: title, quit hint, range label, closing question
  // The band streams paint band blocks only, so their backgrounds never show.
  console::constream BLACK;
  console::constream BROWN;
  console::constream RED;
  console::constream ORANGE;
  console::constream YELLOW;
  console::constream GREEN;
  console::constream BLUE;
  console::constream PURPLE;
  console::constream GRAY;
  console::constream WHITE;
  console::constream GOLD;
  console::constream SILVER;
};

// Gives every stream its colours, in the order the screen is set up: out1's
// background, a clear to blue, then each stream's colours.
void colour_streams(ohms_streams& s);

}  // namespace ohms
