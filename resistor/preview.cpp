#include "resistor/preview.h"

#include <optional>
#include <vector>

namespace resistor {

namespace {

constexpr int lead_cells = 4;
constexpr int band_cells = 2;

// A stretch of the body in one paint.
struct stretch {
  rgb paint;
  int cells;
};

// The body from end to end: a cell of body, then each band and a cell of body
// after it, two more cells before the tolerance band; a three-band code keeps
// room where a tolerance band would be, and a zero-ohm link has its one band
// in the middle.
std::vector<stretch> body_of(const codes::band_list& bands) {
  std::vector<stretch> body;
  const bool link = bands.size() == 1;
  body.push_back({body_paint(), link ? 3 : 1});
  for (const codes::band& b : bands) {
    if (b.role == codes::band_role::tolerance) body.push_back({body_paint(), 2});
    body.push_back({paint_of(b.hue), band_cells});
    body.push_back({body_paint(), link ? 3 : 1});
  }
  if (bands.size() == 3) body.push_back({body_paint(), 2 + band_cells + 1});
  return body;
}

}  // namespace

std::string preview(const codes::band_list& bands, colour_mode mode, const glyphs& g) {
  if (mode == colour_mode::none) return {};
  std::string leads;
  for (int i = 0; i < lead_cells; ++i) leads += g.lead;

  std::string row = leads;
  std::optional<rgb> painted;
  for (const stretch& s : body_of(bands)) {
    if (painted != s.paint) row += background(mode, s.paint);
    painted = s.paint;
    row.append(static_cast<std::size_t>(s.cells), ' ');
  }
  row += reset_colours;
  row += leads;
  return row;
}

}  // namespace resistor
