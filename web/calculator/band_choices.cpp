#include "web/calculator/band_choices.h"

#include <algorithm>
#include <array>

#include "codes/colour_code.h"

namespace calculator {

namespace {

using codes::colour;

// A code of each count that reads, for the colours to be tried against:
// 1 kΩ ±5 % in four bands, 10 kΩ ±1 % in five, with 100 ppm/K in six.
std::vector<colour> sample_code(int count) {
  switch (count) {
    case 3: return {colour::brown, colour::black, colour::red};
    case 4: return {colour::brown, colour::black, colour::red, colour::gold};
    case 5: return {colour::brown, colour::black, colour::black, colour::red, colour::brown};
    case 6: return {colour::brown, colour::black, colour::black, colour::red, colour::brown, colour::brown};
    default: return {};
  }
}

// The colours in the order a chooser shows them: the digits 0 to 9, then
// the colours of the small multipliers and the tight tolerances.
constexpr std::array<colour, codes::colour_count> shown_order = {
    colour::black,  colour::brown, colour::red,   colour::orange, colour::yellow, colour::green, colour::blue,
    colour::violet, colour::grey,  colour::white, colour::gold,   colour::silver, colour::pink};

// Whether the code reads with `c` at `at`: it may refuse another band, never this one.
bool reads_there(std::vector<colour> code, std::size_t at, colour c) {
  code[at] = c;
  const auto read = codes::read_in_order(code, false);
  if (read) return true;
  const auto* misplaced = std::get_if<codes::misplaced_band>(&read.refused());
  return misplaced == nullptr || misplaced->position != static_cast<int>(at) + 1;
}

}  // namespace

std::vector<band_place> places_of(int count) {
  const std::vector<colour> code = sample_code(count);
  if (code.empty()) return {};
  const auto sample = codes::read_in_order(code, false);
  std::vector<band_place> places;
  int digits = 0;
  for (std::size_t at = 0; at < code.size(); ++at) {
    band_place place;
    place.role = (*sample).bands[at].role;
    if (place.role == codes::band_role::digit) place.digit = digits++;
    for (const colour c : shown_order)
      if (reads_there(code, at, c)) place.colours.push_back(c);
    places.push_back(std::move(place));
  }
  return places;
}

std::vector<colour> recounted(std::span<const colour> bands, int count) {
  const std::vector<band_place> places = places_of(count);
  if (places.empty()) return {bands.begin(), bands.end()};
  if (const auto read = codes::read_in_order(bands, false)) {
    codes::code_request request;
    request.band_count = count;
    if (count != 3 && read->tol != codes::twenty_percent) request.tol = read->tol;
    if (count == 6) request.tcr = read->tcr.value_or(codes::row_of(colour::brown).tcr);
    auto made = codes::bands_of(read->ohms, request);
    if (!made && request.tol) {
      request.tol.reset();
      made = codes::bands_of(read->ohms, request);
    }
    if (made) {
      std::vector<colour> out;
      for (const codes::band& b : made->bands) out.push_back(b.hue);
      return out;
    }
  }
  // Band by band: each colour where its place can take it.
  std::vector<colour> out;
  for (std::size_t at = 0; at < places.size(); ++at) {
    const auto& can = places[at].colours;
    const bool kept = at < bands.size() && std::find(can.begin(), can.end(), bands[at]) != can.end();
    out.push_back(kept ? bands[at] : can.front());
  }
  return out;
}

}  // namespace calculator
