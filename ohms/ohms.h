#pragma once
// ohms: a resistance and a tolerance class in; the resistor with its four
// colour bands, the value and its tolerance range out.

namespace ohms {

// Runs calculations until N at the closing question or Q at a prompt, then
// leaves a cleared light gray on black screen. Returns the exit status, 0.
int run();

}  // namespace ohms
