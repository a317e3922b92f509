// The latency reference: the terminal in raw mode, every byte read written
// straight back, until q. It says "ready" once raw mode is on, so that no
// key reaches the terminal's own echo first.
#include <unistd.h>

#include <cerrno>

#include "bench/raw_terminal.h"

int main() {
  const bench::raw_terminal raw;
  if (!raw.taken()) return 1;
  if (::write(STDOUT_FILENO, "ready", 5) != 5) return 1;
  char buffer[256];
  for (;;) {
    const ssize_t got = ::read(STDIN_FILENO, buffer, sizeof buffer);
    if (got < 0 && errno == EINTR) continue;
    if (got <= 0) break;
    if (::write(STDOUT_FILENO, buffer, static_cast<std::size_t>(got)) != got) break;
    if (buffer[got - 1] == 'q') break;
  }
  return 0;
}
