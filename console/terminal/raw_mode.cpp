/*
 * Arms the restore record with the descriptors, settings and sequences, then takes the terminal;
 * the destructor gives it back before disarming.
 */
#include "console/terminal/raw_mode.h"

#include <string>

#include "console/terminal/terminal_modes.h"
#include "console/terminal/terminal_restore.h"

namespace console {

raw_mode::raw_mode(int input_fd, int output_fd, const termios& saved, const terminal_caps& caps,
                   int wake_fd) {
  const std::string enter = enter_sequence(caps);
  const std::string leave = leave_sequence(caps);
  const std::string leave_below = leave_below_sequence(caps);
  const restore_plan plan{input_fd, output_fd, wake_fd,    saved, raw_settings(saved),
                          enter,    leave,     leave_below};
  // The short circuit leaves the terminal alone when arming fails. The destructor still makes both
  // its calls then.
  taken_ = arm_terminal_restore(plan) && take_terminal();
}

raw_mode::~raw_mode() {
  give_back_terminal(give_back_reason::normal_end);
  disarm_terminal_restore();
}

}  // namespace console
