// libFuzzer target: the value reader and the band reader of codes/ fed
// arbitrary text. A broken property is reported and the input kept by aborting.

#include <cstdio>
#include <cstdlib>

#include "fuzz/codes_checks.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const std::string failure = fuzz::check_codes_readers(data, size);
  if (!failure.empty()) {
    std::fprintf(stderr, "codes_readers: %s\n", failure.c_str());
    std::abort();
  }
  return 0;
}
