#pragma once
// The properties the fuzz targets check, as plain functions: the libFuzzer
// targets call them on every input they make, and a GoogleTest test replays
// every file of the seed corpus through them in the ordinary build. Each
// returns an empty text when everything held, otherwise what failed first.

#include <cstddef>
#include <cstdint>
#include <string>

namespace fuzz {

// The key decoder. The first byte chooses the decoder (bit 0 set: a Latin-1
// terminal, else UTF-8); the rest is a terminal script (terminal_script.h)
// whose pauses are the decoder's timeouts.
std::string check_key_decoder(const std::uint8_t* data, std::size_t size);

enum class program { ohms, minmax };

// A whole run of the program on the in-memory host, the input a terminal
// script fed through the host's key decoder.
std::string check_program(program which, const std::uint8_t* data, std::size_t size);

}  // namespace fuzz
