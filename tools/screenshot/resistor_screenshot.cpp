// Draws resistor's answers on a terminal as an SVG picture, for the README
// (docs/resistor.svg, `make screenshot`). Each command line runs the built
// program on a pseudo-terminal that takes truecolour; what the terminal then
// shows (read back cell by cell through libvterm) is drawn under a prompt
// line, one command after the other.
//
//   resistor_screenshot RESISTOR OUTPUT.svg

#include <cstdio>
#include <fstream>
#include <sstream>
#include <string>
#include <string_view>
#include <vector>

#include "console/testing/pty_terminal.h"
#include "tools/screenshot/svg_cells.h"

namespace {

using screenshot::append_escaped;
using screenshot::baseline;
using screenshot::cell_height;
using screenshot::cell_width;
using screenshot::font_family;
using screenshot::font_size;

using console::testing::pty_terminal;
using console::testing::rgb;

// The command lines the picture shows.
const std::vector<std::vector<std::string>> command_lines = {
    {"4k7"},
    {"bands", "10k", "--tcr", "50"},
};

constexpr int columns = 80;

// The terminal's own colours, where the program sets none: a dark theme.
constexpr rgb default_background{0x1E, 0x1E, 0x1E};
constexpr rgb default_foreground{0xD4, 0xD4, 0xD4};
constexpr rgb prompt_colour{0x6A, 0xC4, 0x6A};

struct cell {
  std::string ch;  // UTF-8; " " for a blank
  rgb fg;
  rgb bg;
};
using row = std::vector<cell>;

std::string hex(rgb c) {
  char text[8];
  std::snprintf(text, sizeof text, "#%02X%02X%02X", c.r, c.g, c.b);
  return text;
}

row text_row(const std::string& text, rgb fg) {
  row r;
  for (std::size_t i = 0; i < text.size();) {
    std::size_t n = 1;
    while (i + n < text.size() && (static_cast<unsigned char>(text[i + n]) & 0xC0) == 0x80) ++n;
    r.push_back({text.substr(i, n), fg, default_background});
    i += n;
  }
  return r;
}

// The rows the program's answer filled on its terminal, as the terminal shows them.
std::vector<row> answer_rows(const std::string& program, const std::vector<std::string>& arguments,
                             std::string& why) {
  std::vector<std::string> argv = {program};
  argv.insert(argv.end(), arguments.begin(), arguments.end());
  pty_terminal t(argv, columns, 25, {"TERM=xterm-256color", "COLORTERM=truecolor", "LANG=C.UTF-8"});
  const auto end = t.wait_exit();
  if (!end || !end->exited || end->status != 0) {
    why = "the program did not answer with status 0";
    return {};
  }
  std::vector<row> rows;
  for (int y = 1; y <= t.cursor_y() - 1; ++y) {
    row r;
    for (int x = 1; x <= columns; ++x) {
      r.push_back({t.text(x, y, 1), t.default_foreground(x, y) ? default_foreground : t.foreground(x, y),
                   t.default_background(x, y) ? default_background : t.background(x, y)});
    }
    while (!r.empty() && r.back().ch == " " && r.back().bg == default_background) r.pop_back();
    rows.push_back(r);
  }
  return rows;
}

std::string svg_of(const std::vector<row>& rows) {
  std::size_t width_cells = 0;
  for (const row& r : rows) width_cells = std::max(width_cells, r.size());
  width_cells += 2;
  const auto width = static_cast<int>(width_cells) * cell_width;
  const int height = static_cast<int>(rows.size()) * cell_height;
  std::ostringstream svg;
  svg << "<svg xmlns=\"http://www.w3.org/2000/svg\" width=\"" << width << "\" height=\"" << height
      << "\" viewBox=\"0 0 " << width << ' ' << height << "\" shape-rendering=\"crispEdges\">\n"
      << "<title>resistor on a truecolour terminal: 4k7 gives yellow, violet, red, gold; 10k with --tcr 50 "
         "gives brown, black, black, red, brown, red</title>\n"
      << "<rect x=\"0\" y=\"0\" width=\"" << width << "\" height=\"" << height << "\" fill=\""
      << hex(default_background) << "\"/>\n";

  // Backgrounds other than the terminal's, one rect for each run of one colour.
  svg << "<g id=\"background\">\n";
  for (std::size_t y = 0; y < rows.size(); ++y) {
    const row& r = rows[y];
    for (std::size_t x = 0; x < r.size();) {
      std::size_t end = x + 1;
      while (end < r.size() && r[end].bg == r[x].bg) ++end;
      if (!(r[x].bg == default_background))
        svg << "<rect x=\"" << (x + 1) * cell_width << "\" y=\"" << y * cell_height << "\" width=\""
            << (end - x) * cell_width << "\" height=\"" << cell_height << "\" fill=\"" << hex(r[x].bg)
            << "\"/>\n";
      x = end;
    }
  }
  svg << "</g>\n";

  // The characters, a run of one colour in one text element, each at its cell.
  svg << "<g id=\"text\" font-family=\"" << font_family << "\" font-size=\"" << font_size
      << "\" xml:space=\"preserve\">\n";
  for (std::size_t y = 0; y < rows.size(); ++y) {
    const row& r = rows[y];
    for (std::size_t x = 0; x < r.size();) {
      if (r[x].ch == " ") {
        ++x;
        continue;
      }
      std::size_t end = x + 1;
      while (end < r.size() && r[end].ch != " " && r[end].fg == r[x].fg) ++end;
      std::string positions, text;
      for (std::size_t i = x; i < end; ++i) {
        if (i > x) positions += ' ';
        positions += std::to_string((i + 1) * cell_width);
        append_escaped(text, r[i].ch);
      }
      svg << "<text x=\"" << positions << "\" y=\"" << y * cell_height + baseline << "\" fill=\""
          << hex(r[x].fg) << "\">" << text << "</text>\n";
      x = end;
    }
  }
  svg << "</g>\n</svg>\n";
  return svg.str();
}

}  // namespace

int main(int argc, char** argv) {
  if (argc != 3) {
    std::fprintf(stderr, "usage: %s RESISTOR OUTPUT.svg\n", argc > 0 ? argv[0] : "resistor_screenshot");
    return 2;
  }
  std::vector<row> rows;
  for (const auto& arguments : command_lines) {
    std::string line = "resistor";
    for (const std::string& a : arguments) line += " " + a;
    row prompt = text_row("$ ", prompt_colour);
    for (const cell& c : text_row(line, default_foreground)) prompt.push_back(c);
    rows.push_back(prompt);
    std::string why;
    const std::vector<row> answer = answer_rows(argv[1], arguments, why);
    if (answer.empty()) {
      std::fprintf(stderr, "resistor_screenshot: %s: %s\n", line.c_str(), why.c_str());
      return 1;
    }
    rows.insert(rows.end(), answer.begin(), answer.end());
    rows.push_back({});
  }
  rows.pop_back();

  std::ofstream out(argv[2], std::ios::binary | std::ios::trunc);
  out << svg_of(rows);
  out.close();
  if (!out) {
    std::fprintf(stderr, "resistor_screenshot: cannot write %s\n", argv[2]);
    return 1;
  }
  return 0;
}
