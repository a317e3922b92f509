#pragma once
// An answer's labelled lines as data: resistor prints them as padded
// columns, a page lays them out as tables. An answer is a list of sections;
// each has a heading line of its own and lines of a label and cells, laid
// out alike.

#include <optional>
#include <string>
#include <vector>

#include "codes/colour_code.h"
#include "words/answers.h"

namespace words {

struct line {
  // The first column: "value", "bands", an arrangement; empty on a line that
  // goes on from the one above.
  std::string label;
  std::vector<std::string> cells;
  // The head of a table: its cells name the columns of the lines after it.
  bool head = false;
  // The line of one band: its colour, which the first cell names.
  std::optional<codes::colour> colour;
  // The line of a part: its bands, which the last cell names, and where a
  // picture of them goes: before the last cell, or on a line of its own
  // after this one (the value of a reading, whose bands follow).
  std::optional<codes::band_list> bands;
  bool picture_below = false;
};

// A line of a label and cells, and nothing more.
inline line labelled(std::string label, std::vector<std::string> cells) {
  line l;
  l.label = std::move(label);
  l.cells = std::move(cells);
  return l;
}

struct section {
  bool gap_before = false;  // an empty line before it
  std::string heading;      // a line of its own before the lines; none when empty
  // The label's column, in terminal cells; no label column when 0.
  std::size_t label_width = 0;
  // The column of each cell but the last, in cells; with `fitted` each is
  // instead as wide as the widest cell in it and three more.
  std::vector<std::size_t> widths;
  bool fitted = false;
  std::vector<line> lines;
};

// The sections of an answer, as append_lines() prints them.
std::vector<section> sections_of(const answer& a, const glyphs& g);

// Sections as labelled lines, each ending in a line feed, with the style's
// picture of each part's bands where it gives one.
void append_sections(std::string& out, const std::vector<section>& sections, const style& s);

}  // namespace words
