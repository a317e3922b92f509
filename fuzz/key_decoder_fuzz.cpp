// libFuzzer target: The key decoder fed arbitrary bytes and pauses.
// A broken property is reported and the input kept by aborting.

#include <cstdio>
#include <cstdlib>

#include "fuzz/checks.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const std::string failure = fuzz::check_key_decoder(data, size);
  if (!failure.empty()) {
    std::fprintf(stderr, "key_decoder: %s\n", failure.c_str());
    std::abort();
  }
  return 0;
}
