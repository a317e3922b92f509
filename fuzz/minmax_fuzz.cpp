// libFuzzer target: minmax, the whole loop, fed arbitrary terminal input.
// A broken property is reported and the input kept by aborting.

#include <cstdio>
#include <cstdlib>

#include "fuzz/checks.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const std::string failure = fuzz::check_program(fuzz::program::minmax, data, size);
  if (!failure.empty()) {
    std::fprintf(stderr, "minmax: %s\n", failure.c_str());
    std::abort();
  }
  return 0;
}
