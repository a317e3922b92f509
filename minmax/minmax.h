#pragma once
// minmax: a resistance and a tolerance class in, the value and its tolerance
// range out, one calculation after another.

namespace minmax {

// Runs calculations until N at the closing question or Q at a prompt, then
// leaves a cleared light gray on black screen. Returns the exit status, 0.
int run();

}  // namespace minmax
