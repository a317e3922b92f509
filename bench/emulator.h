#pragma once
// A terminal emulator (libvterm) that plays the bytes a terminal receives, to
// check that a byte stream really shows a given screen: every character, text
// colour, background and the cursor. Both streams compared in a benchmark row
// must pass this check at every update, or their byte counts mean nothing.

#include <memory>
#include <string>
#include <string_view>

#include "console/screen.h"

namespace bench {

class emulator {
 public:
  emulator();  // 80 by 25, its 16 ANSI colours those of the text mode
  ~emulator();
  emulator(const emulator&) = delete;
  emulator& operator=(const emulator&) = delete;

  void feed(std::string_view bytes);

  // Whether the emulator shows `model` exactly; if not, `why` names the
  // first difference.
  bool shows(const console::screen& model, std::string* why = nullptr) const;

 private:
  struct impl;
  std::unique_ptr<impl> impl_;
};

}  // namespace bench
