#pragma once
// Writing bytes to the terminal: all of them, or none once it is gone. Safe to
// call from a signal handler.

#include <cstddef>

namespace console {

enum class write_outcome {
  written,  // every byte went out
  gone,     // the terminal refuses output for good (hangup, broken pipe, bad fd)
  stalled,  // the terminal took no byte within the wait allowed
};

// Writes `size` bytes to `fd`, going on after short writes and interruptions.
// When the descriptor is non-blocking and full, waits up to `wait_ms` for room
// each time (-1: as long as it takes). Uses only async-signal-safe calls.
write_outcome write_all(int fd, const char* data, std::size_t size, int wait_ms = -1);

}  // namespace console
