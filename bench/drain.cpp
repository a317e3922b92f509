#include "bench/drain.h"

#include <poll.h>
#include <unistd.h>

#include <array>
#include <cerrno>
#include <chrono>

namespace bench {

namespace {

using clock = std::chrono::steady_clock;

// How long nothing must arrive before a step counts as complete. The sender
// has already written everything by then; this only covers the way through
// the pseudo-terminal.
constexpr int quiet_ms = 20;

// Reads what is there within `wait_ms`; false when nothing came.
bool read_into(int master, emulator& shown, std::string& bytes, int wait_ms) {
  pollfd readable{master, POLLIN, 0};
  if (::poll(&readable, 1, wait_ms) <= 0) return false;
  bool any = false;
  std::array<char, 65536> chunk;
  for (;;) {
    const ssize_t got = ::read(master, chunk.data(), chunk.size());
    if (got > 0) {
      bytes.append(chunk.data(), static_cast<std::size_t>(got));
      shown.feed({chunk.data(), static_cast<std::size_t>(got)});
      any = true;
      continue;
    }
    if (got < 0 && errno == EINTR) continue;
    return any;
  }
}

}  // namespace

bool drain_until_shown(int master, emulator& shown, const console::screen& model, std::string& bytes,
                       std::string& why) {
  const auto deadline = clock::now() + std::chrono::seconds(2);
  while (!shown.shows(model)) {
    if (clock::now() >= deadline) {
      shown.shows(model, &why);
      return false;
    }
    read_into(master, shown, bytes, 10);
  }
  drain_quiet(master, shown, bytes);
  if (!shown.shows(model, &why)) return false;
  return true;
}

void drain_quiet(int master, emulator& shown, std::string& bytes) {
  while (read_into(master, shown, bytes, quiet_ms)) {
  }
}

}  // namespace bench
