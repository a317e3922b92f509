#pragma once
// A test fixture for the core's prompts: a console on the in-memory host with
// the entry stream of both programs, white on blue, on a screen cleared to blue.

#include <gtest/gtest.h>

#include <string>

#include "console/console.h"
#include "console/constream.h"
#include "console/testing/memory_host.h"
#include "console/testing/screen_text.h"
#include "core/entry.h"

namespace core::testing {

class entry_fixture : public ::testing::Test {
 protected:
  entry_fixture() {
    console::window(1, 1, 80, 25);
    out1 << console::setbk(1);
    console::clrscr();
    out1 << console::setclr(15);
  }

  const console::screen& model() const { return console::current_screen(); }

  console::testing::memory_host keys;
  console::host_binding bound{keys};
  console::constream out1;
};

}  // namespace core::testing
