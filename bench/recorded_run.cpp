#include "bench/recorded_run.h"

#include "console/console.h"
#include "console/testing/memory_host.h"
#include "minmax/minmax.h"
#include "ohms/ohms.h"

namespace bench {

std::vector<console::screen> recorded_updates(program which, std::string_view keys) {
  console::testing::memory_host host;
  host.record_shows(true);
  host.send_terminal_bytes(keys);
  {
    console::host_binding bound(host);
    if (which == program::ohms)
      ohms::run();
    else
      minmax::run();
  }
  return host.history();
}

}  // namespace bench
