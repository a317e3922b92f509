// Draws the ohms screen of a finished calculation as an SVG picture, for the
// README: ohms runs on the in-memory host with the keys 4700, Enter, A, and
// the screen it shows while waiting at "Do another calculation? (Y/n)" is
// written cell for cell.
//
//   ohms_screenshot OUTPUT.svg

#include <array>
#include <cstdint>
#include <cstdio>
#include <fstream>
#include <sstream>
#include <string>
#include <string_view>

#include "console/console.h"
#include "console/cp437.h"
#include "console/palette.h"
#include "console/screen.h"
#include "console/testing/memory_host.h"
#include "console/testing/screen_text.h"
#include "ohms/ohms.h"
#include "tools/screenshot/svg_cells.h"

namespace {

using screenshot::append_escaped;
using screenshot::baseline;
using screenshot::cell_height;
using screenshot::cell_width;
using screenshot::font_family;
using screenshot::font_size;

using console::screen;

// The keys of the calculation, and the number of the key read at the closing
// question: the screen shown before it is the one drawn.
constexpr std::string_view keys = "4700\rAN";
constexpr std::size_t closing_question_read = 6;

constexpr int cursor_height = 2;  // the underline cursor, at the foot of its cell

// The sixteen colours of the text mode as SVG fills, by colour number.
const std::array<std::string, 16>& fills() {
  static const std::array<std::string, 16> by_colour = [] {
    std::array<std::string, 16> f;
    for (std::size_t i = 0; i < f.size(); ++i) {
      char hex[8];
      std::snprintf(hex, sizeof hex, "#%06X", static_cast<unsigned>(console::text_mode_palette[i]));
      f[i] = hex;
    }
    return f;
  }();
  return by_colour;
}

constexpr std::uint8_t full_block = 219;
constexpr std::uint8_t lower_half_block = 220;

std::string_view text_fill(const console::cell& c) {
  return fills()[static_cast<std::size_t>(console::text_colour(c.attr))];
}
std::string_view background_fill(const console::cell& c) {
  return fills()[static_cast<std::size_t>(console::background_colour(c.attr))];
}

bool is_block(std::uint8_t ch) { return ch == full_block || ch == lower_half_block; }
bool is_blank(std::uint8_t ch) { return console::cp437_utf8(ch) == " "; }

void rect(std::ostringstream& svg, int x, int y, int width, int height, std::string_view fill) {
  svg << "<rect x=\"" << x << "\" y=\"" << y << "\" width=\"" << width << "\" height=\"" << height
      << "\" fill=\"" << fill << "\"/>\n";
}

// Each row's background, one rect for each run of cells of one colour.
void draw_backgrounds(std::ostringstream& svg, const screen& s) {
  svg << "<g id=\"background\">\n";
  for (int y = 1; y <= console::rows; ++y) {
    int start = 1;
    for (int x = 2; x <= console::columns + 1; ++x) {
      if (x <= console::columns && background_fill(s.at(x, y)) == background_fill(s.at(start, y))) continue;
      rect(svg, (start - 1) * cell_width, (y - 1) * cell_height, (x - start) * cell_width, cell_height,
           background_fill(s.at(start, y)));
      start = x;
    }
  }
  svg << "</g>\n";
}

// The two block characters as rects in the text colour, a run of equal
// blocks in one colour as one rect, so that they need no font.
void draw_blocks(std::ostringstream& svg, const screen& s) {
  svg << "<g id=\"blocks\">\n";
  for (int y = 1; y <= console::rows; ++y) {
    for (int x = 1; x <= console::columns;) {
      const console::cell& first = s.at(x, y);
      if (!is_block(first.ch)) {
        ++x;
        continue;
      }
      int end = x + 1;
      while (end <= console::columns && s.at(end, y).ch == first.ch &&
             text_fill(s.at(end, y)) == text_fill(first))
        ++end;
      const int top = (y - 1) * cell_height + (first.ch == lower_half_block ? cell_height / 2 : 0);
      const int height = first.ch == lower_half_block ? cell_height / 2 : cell_height;
      rect(svg, (x - 1) * cell_width, top, (end - x) * cell_width, height, text_fill(first));
      x = end;
    }
  }
  svg << "</g>\n";
}

// The other characters as text, each at its own cell. One text element holds
// a run of characters in one colour, with the blanks between them (a blank
// shows no glyph, so its colour does not matter).
void draw_text(std::ostringstream& svg, const screen& s) {
  svg << "<g id=\"text\" font-family=\"" << font_family << "\" font-size=\"" << font_size
      << "\" xml:space=\"preserve\">\n";
  for (int y = 1; y <= console::rows; ++y) {
    for (int x = 1; x <= console::columns;) {
      const console::cell& first = s.at(x, y);
      if (is_blank(first.ch) || is_block(first.ch)) {
        ++x;
        continue;
      }
      // Extend over characters of the same colour and the blanks between them.
      int end = x + 1;  // one past the last character of the run
      for (int next = x + 1; next <= console::columns; ++next) {
        const console::cell& c = s.at(next, y);
        if (is_block(c.ch)) break;
        if (is_blank(c.ch)) continue;
        if (text_fill(c) != text_fill(first)) break;
        end = next + 1;
      }
      std::string positions;
      std::string text;
      for (int i = x; i < end; ++i) {
        if (i > x) positions += ' ';
        positions += std::to_string((i - 1) * cell_width);
        append_escaped(text, console::cp437_utf8(s.at(i, y).ch));
      }
      svg << "<text x=\"" << positions << "\" y=\"" << (y - 1) * cell_height + baseline << "\" fill=\""
          << text_fill(first) << "\">" << text << "</text>\n";
      x = end;
    }
  }
  svg << "</g>\n";
}

void draw_cursor(std::ostringstream& svg, const screen& s) {
  const console::position at = s.cursor;
  if (at.x < 1 || at.x > console::columns || at.y < 1 || at.y > console::rows) return;
  svg << "<g id=\"cursor\">\n";
  rect(svg, (at.x - 1) * cell_width, at.y * cell_height - cursor_height, cell_width, cursor_height,
       text_fill(s.at(at.x, at.y)));
  svg << "</g>\n";
}

std::string svg_of(const screen& s) {
  const int width = console::columns * cell_width;
  const int height = console::rows * cell_height;
  std::ostringstream svg;
  svg << "<svg xmlns=\"http://www.w3.org/2000/svg\" width=\"" << width << "\" height=\"" << height
      << "\" viewBox=\"0 0 " << width << ' ' << height << "\" shape-rendering=\"crispEdges\">\n"
      << "<title>ohms: 4700 ohms at 5%, bands YELLOW, PURPLE, RED, GOLD</title>\n";
  draw_backgrounds(svg, s);
  draw_blocks(svg, s);
  draw_text(svg, s);
  draw_cursor(svg, s);
  svg << "</svg>\n";
  return svg.str();
}

}  // namespace

int main(int argc, char** argv) {
  if (argc != 2) {
    std::fprintf(stderr, "usage: %s OUTPUT.svg\n", argc > 0 ? argv[0] : "ohms_screenshot");
    return 2;
  }

  console::testing::memory_host host;
  host.record_shows(true);
  host.type(keys);
  {
    console::host_binding bound{host};
    ohms::run();
  }

  if (host.history().size() <= closing_question_read) {
    std::fprintf(stderr, "ohms_screenshot: ohms read only %zu keys of \"4700\\rAN\"\n",
                 host.history().size());
    return 1;
  }
  const screen& shot = host.history().at(closing_question_read);
  if (console::testing::row_text(shot, 21).find("Do another calculation? (Y/n)") == std::string::npos) {
    std::fprintf(stderr, "ohms_screenshot: the screen before key %zu is not the closing question:\n%s\n",
                 closing_question_read + 1, console::testing::picture(shot).c_str());
    return 1;
  }

  std::ofstream out(argv[1], std::ios::binary | std::ios::trunc);
  out << svg_of(shot);
  out.close();
  if (!out) {
    std::fprintf(stderr, "ohms_screenshot: cannot write %s\n", argv[1]);
    return 1;
  }
  return 0;
}
