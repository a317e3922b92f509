// Runs many scripted calculations on the in-memory host, for an instruction
// count under callgrind:
//
//   bench_calculations ohms|minmax COUNT
//
// Every calculation keys 4700, Enter and A, and answers the closing question
// with Y, the last one with N. It prints the keys read and the screens shown,
// which the benchmark checks against COUNT, so that a count of instructions
// is never taken from a run that stopped early.
#include <cstdio>
#include <cstdlib>
#include <string_view>

#include "console/console.h"
#include "console/testing/memory_host.h"
#include "minmax/minmax.h"
#include "ohms/ohms.h"

int main(int argc, char** argv) {
  if (argc != 3) {
    std::fprintf(stderr, "usage: %s ohms|minmax COUNT\n", argv[0]);
    return 2;
  }
  const std::string_view which = argv[1];
  const long count = std::strtol(argv[2], nullptr, 10);
  if ((which != "ohms" && which != "minmax") || count < 1) {
    std::fprintf(stderr, "usage: %s ohms|minmax COUNT\n", argv[0]);
    return 2;
  }
  console::testing::memory_host host;
  for (long i = 0; i < count; ++i) host.type(i + 1 < count ? "4700\rAY" : "4700\rAN");
  int status = 0;
  {
    console::host_binding bound(host);
    status = which == "ohms" ? ohms::run() : minmax::run();
  }
  std::printf("%d keys read, %d screens shown, %zu keys left\n", host.keys_read(), host.shows(),
              host.keys_left());
  return status;
}
