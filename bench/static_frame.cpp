// The start-up reference: switches the terminal to raw mode, draws one static
// 80 by 25 frame in one write, waits for a key and gives the terminal back.
#include <unistd.h>

#include <cerrno>
#include <string>

#include "bench/raw_terminal.h"
#include "bench/static_frame.h"

namespace {

void write_all(const std::string& bytes) {
  std::size_t done = 0;
  while (done < bytes.size()) {
    const ssize_t put = ::write(STDOUT_FILENO, bytes.data() + done, bytes.size() - done);
    if (put > 0)
      done += static_cast<std::size_t>(put);
    else if (put < 0 && errno != EINTR)
      return;
  }
}

}  // namespace

int main() {
  const bench::raw_terminal raw;
  if (!raw.taken()) return 1;
  write_all(bench::static_frame());
  char key = 0;
  while (::read(STDIN_FILENO, &key, 1) < 0 && errno == EINTR) {
  }
  write_all("\x1b[0m\x1b[H\x1b[2J\x1b[?7h");
  return 0;
}
