// Both programs in one WebAssembly module for the page (web/page/page.js):
// web_run starts one of them on the browser host and returns when it ends.
// A key read suspends the module through Asyncify, so the page's event loop
// goes on while a program waits for a key.

#include <emscripten.h>

#include <cstdint>

#include "console/console.h"
#include "minmax/minmax.h"
#include "ohms/ohms.h"
#include "web/browser_host.h"

namespace {

// The page's side of the link, given to the module as Module.terminal when
// the page creates it: write(bytes), and read(capacity, wait_ms), a promise of
// a Uint8Array, empty when the wait passed, or null at the end of input.
// The bodies are JavaScript, which clang-format would take for C++.
// clang-format off
EM_JS(void, page_write, (const char* bytes, int length), {
  Module.terminal.write(HEAPU8.slice(bytes, bytes + length));
});

EM_ASYNC_JS(int, page_read, (std::uint8_t* into, int capacity, int wait_ms), {
  const bytes = await Module.terminal.read(capacity, wait_ms);
  if (bytes === null) return -1;
  HEAPU8.set(bytes, into);
  return bytes.length;
});
// clang-format on

class script_link final : public web::page_link {
 public:
  void write(std::string_view bytes) override { page_write(bytes.data(), static_cast<int>(bytes.size())); }
  int read(std::span<std::uint8_t> into, int wait_ms) override {
    return page_read(into.data(), static_cast<int>(into.size()), wait_ms);
  }
};

}  // namespace

// Runs program 0 (ohms) or 1 (minmax) until it ends and returns its exit
// status; any other number runs nothing and returns 2.
extern "C" EMSCRIPTEN_KEEPALIVE int web_run(int program) {
  int (*const programs[])() = {ohms::run, minmax::run};
  if (program < 0 || program >= static_cast<int>(std::size(programs))) return 2;
  script_link link;
  web::browser_host host(link);
  // The binding shows the final screen when it ends, before the host resets the colours.
  console::host_binding bound(host);
  return programs[program]();
}
