#pragma once
// The frame that the start-up reference draws, shared with the benchmark so
// that it knows when the frame is complete: an 80 by 25 screen in white on
// blue, a double border and a title, sent in one write.

#include <string>

namespace bench {

inline std::string static_frame() {
  std::string f = "\x1b[?7l\x1b[0;97;44m\x1b[H\x1b[2J";
  auto line = [&f](int y, const char* left, const char* fill, const char* right) {
    f += "\x1b[" + std::to_string(y) + ";1H";
    f += left;
    for (int x = 2; x < 80; ++x) f += fill;
    f += right;
  };
  line(1, "╔", "═", "╗");
  for (int y = 2; y < 25; ++y) line(y, "║", " ", "║");
  line(25, "╚", "═", "╝");
  f += "\x1b[2;32HA STATIC 80 BY 25 FRAME\x1b[13;40H";
  return f;
}

}  // namespace bench
