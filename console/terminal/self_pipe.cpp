/*
 * Makes the wake-up pipe and empties it, returning the queued bytes in order.
 */
#include "console/terminal/self_pipe.h"

#include <fcntl.h>
#include <unistd.h>

#include <array>
#include <cerrno>

namespace console {

self_pipe::self_pipe() {
  int ends[2];
  // On failure both ends stay empty, which valid() reports.
  if (::pipe2(ends, O_NONBLOCK | O_CLOEXEC) != 0) return;
  read_end_ = unique_fd(ends[0]);
  write_end_ = unique_fd(ends[1]);
}

std::string self_pipe::drain() {
  std::string reasons;
  std::array<char, 64> chunk;
  for (;;) {
    const ssize_t got = ::read(read_end_.get(), chunk.data(), chunk.size());
    if (got > 0) {
      reasons.append(chunk.data(), static_cast<std::size_t>(got));
      continue;
    }
    if (got < 0 && errno == EINTR) continue;
    // Reached on an empty pipe, end of file or another error.
    return reasons;
  }
}

}  // namespace console
