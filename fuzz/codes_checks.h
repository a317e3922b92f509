#pragma once
// The properties the codes_readers fuzz target checks, as a plain function:
// the libFuzzer target calls it on every input it makes, and a GoogleTest
// test replays every file of its seed corpus through it in the ordinary
// build. It returns an empty text when everything held, otherwise what failed
// first.

#include <cstddef>
#include <cstdint>
#include <string>

namespace fuzz {

// The value reader on the whole input, and the band reader on its words.
std::string check_codes_readers(const std::uint8_t* data, std::size_t size);

}  // namespace fuzz
