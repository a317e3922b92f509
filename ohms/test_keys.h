#pragma once
// Keys typed into the value entry on the in-memory host, for the ohms tests.

#include <string_view>

#include "console/console.h"
#include "console/constream.h"
#include "console/testing/memory_host.h"
#include "core/entry.h"
#include "core/value_entry.h"

namespace ohms::testing {

// What `size` holds after `typed` at the value entry (which must accept it).
inline core::entry_text keyed(std::string_view typed) {
  console::testing::memory_host keys;
  console::host_binding bound(keys);
  console::constream out1;
  keys.type(typed);
  core::entry_text size{};
  core::read_value(20, out1, size);
  return size;
}

}  // namespace ohms::testing
