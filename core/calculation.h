#pragma once
// The loop both programs run: one calculation after another, each on newly
// created colour streams, until one of them ends the program.

#include "core/closing.h"

namespace core {

// Runs `calculation` on a newly created `Streams` (a struct of colour streams,
// created in member order and destroyed in reverse, `out1` among them) until
// it returns outcome::end. Every way out ends the same way: the screen cleared
// for the exit through `out1`, the streams destroyed, exit status 0 returned.
template <typename Streams, typename Calculation>
int run_calculations(Calculation calculation) {
  for (;;) {
    Streams s;
    if (calculation(s) == outcome::end) {
      clear_for_exit(s.out1);
      return 0;
    }
  }
}

}  // namespace core
