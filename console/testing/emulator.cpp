/*
 * Plays terminal output through libvterm and reads the result back as characters, colours and
 * cursor, to draw it or compare it with a model screen. feed() hands the bytes to libvterm, which
 * keeps the cells itself and reports cursor style, scrolled lines and bells through callbacks into
 * impl. Most cell queries go through look(), which fetches a cell and resolves reverse video and
 * palette. The attribute picture and shows() recognise a colour number by its exact RGB value, so
 * use_text_mode_palette() must be called before colours set by ANSI index are read back as
 * numbers.
 */
#include "console/testing/emulator.h"

#include <vterm.h>

#include <cstdio>
#include <ostream>

#include "console/cp437.h"
#include "console/palette.h"

namespace console::testing {

namespace {

struct vterm_free_deleter {
  void operator()(VTerm* vt) const { vterm_free(vt); }
};

VTermColor vterm_rgb(rgb c) {
  VTermColor colour;
  vterm_color_rgb(&colour, c.r, c.g, c.b);
  return colour;
}

}  // namespace

void PrintTo(cursor_shape shape, std::ostream* out) {
  *out << (shape == cursor_shape::block ? "block" : shape == cursor_shape::underline ? "underline" : "bar");
}

rgb text_mode_rgb(int colour) {
  // Only the low four bits count, which keeps the index inside the table. Red is packed highest:
  // 0xAA5500 gives AA, 55, 00.
  const std::uint32_t c = text_mode_palette[static_cast<std::size_t>(colour & 0x0F)];
  return {static_cast<std::uint8_t>(c >> 16), static_cast<std::uint8_t>(c >> 8),
          static_cast<std::uint8_t>(c)};
}

// Lives on the heap because libvterm keeps the addresses of `callbacks` and of the impl, which
// must not move while `vt` exists.
struct emulator::impl {
  std::unique_ptr<VTerm, vterm_free_deleter> vt;
  VTermScreen* screen = nullptr;
  VTermState* state = nullptr;
  VTermScreenCallbacks callbacks{};
  bool cursor_visible = true;
  bool cursor_blinking = true;
  cursor_shape shape = cursor_shape::block;
  int scrolled = 0;
  int bells = 0;

  static int on_termprop(VTermProp prop, VTermValue* value, void* user) {
    // `value` is a union whose valid member depends on `prop`, so the property is checked before a
    // member is read.
    auto* self = static_cast<impl*>(user);
    if (prop == VTERM_PROP_CURSORVISIBLE) self->cursor_visible = value->boolean;
    if (prop == VTERM_PROP_CURSORBLINK) self->cursor_blinking = value->boolean;
    if (prop == VTERM_PROP_CURSORSHAPE) {
      self->shape = value->number == VTERM_PROP_CURSORSHAPE_UNDERLINE  ? cursor_shape::underline
                    : value->number == VTERM_PROP_CURSORSHAPE_BAR_LEFT ? cursor_shape::bar
                                                                       : cursor_shape::block;
    }
    return 1;
  }
  static int on_pushline(int, const VTermScreenCell*, void* user) {
    ++static_cast<impl*>(user)->scrolled;
    return 1;
  }
  static int on_bell(void* user) {
    ++static_cast<impl*>(user)->bells;
    return 1;
  }
  // The programs send no queries; whatever the emulator would answer is
  // dropped rather than typed back at them.
  static void on_emulator_output(const char*, size_t, void*) {}

  VTermScreenCell cell_at(int x, int y) const {
    VTermScreenCell cell{};
    // Positions here count from 1, while VTermPos takes the row first and counts from 0: x 80, y
    // 25 becomes {24, 79}. Outside the screen the zeroed cell remains, and its character 0 reads
    // as a blank.
    vterm_screen_get_cell(screen, VTermPos{y - 1, x - 1}, &cell);
    return cell;
  }
  cell_look look(int x, int y) const {
    const VTermScreenCell c = cell_at(x, y);
    const std::uint32_t ch = c.chars[0];
    // libvterm keeps the colours as set and the reverse flag beside them, so they are swapped
    // here. The default flags follow the swap: in reverse video default_foreground describes the
    // background that was set.
    const VTermColor& fg = c.attrs.reverse ? c.bg : c.fg;
    const VTermColor& bg = c.attrs.reverse ? c.fg : c.bg;
    cell_look shown;
    // libvterm marks the right half of a wide character with -1 in place of a code point.
    shown.continuation = ch == static_cast<std::uint32_t>(-1);
    shown.character = ch == 0 || shown.continuation ? U' ' : static_cast<char32_t>(ch);
    shown.foreground = to_rgb(fg);
    shown.background = to_rgb(bg);
    shown.default_foreground = (fg.type & VTERM_COLOR_DEFAULT_MASK) != 0;
    shown.default_background = (bg.type & VTERM_COLOR_DEFAULT_MASK) != 0;
    shown.bold = c.attrs.bold;
    shown.underline = c.attrs.underline != 0;
    shown.italic = c.attrs.italic;
    shown.blink = c.attrs.blink;
    shown.reverse = c.attrs.reverse;
    shown.strike = c.attrs.strike;
    return shown;
  }
  // The conversion overwrites its argument, so it works on a copy and look() can still read the
  // default flags afterwards.
  rgb to_rgb(VTermColor colour) const {
    vterm_screen_convert_color_to_rgb(screen, &colour);
    return {colour.rgb.red, colour.rgb.green, colour.rgb.blue};
  }
};

emulator::emulator(int columns, int rows) : impl_(std::make_unique<impl>()) {
  impl_->vt.reset(vterm_new(rows, columns));
  vterm_set_utf8(impl_->vt.get(), 1);
  vterm_output_set_callback(impl_->vt.get(), impl::on_emulator_output, nullptr);
  impl_->screen = vterm_obtain_screen(impl_->vt.get());
  impl_->state = vterm_obtain_state(impl_->vt.get());
  impl_->callbacks.settermprop = impl::on_termprop;
  impl_->callbacks.sb_pushline = impl::on_pushline;
  impl_->callbacks.bell = impl::on_bell;
  vterm_screen_set_callbacks(impl_->screen, &impl_->callbacks, impl_.get());
  // The callbacks are in place before this hard reset, so the cursor properties it sets reach impl
  // as well.
  vterm_screen_reset(impl_->screen, 1);
}

emulator::~emulator() = default;

void emulator::feed(std::string_view bytes) {
  vterm_input_write(impl_->vt.get(), bytes.data(), bytes.size());
}

void emulator::set_size(int columns, int rows) { vterm_set_size(impl_->vt.get(), rows, columns); }

void emulator::use_text_mode_palette() {
  for (int colour = 0; colour < 16; ++colour) {
    VTermColor c = vterm_rgb(text_mode_rgb(colour));
    // Text mode and ANSI number blue and red the other way round (colour 1 is blue, ANSI 1 red),
    // so each colour goes to the slot ansi_index() names.
    vterm_state_set_palette_color(impl_->state, ansi_index(colour), &c);
  }
}

void emulator::show_bold_as_bright() { vterm_state_set_bold_highbright(impl_->state, 1); }

std::string emulator::text(int x, int y, int length) const {
  std::string out;
  // A wide character gives its UTF-8 bytes and then a space for its right half, so `length` counts
  // cells, not bytes.
  for (int i = 0; i < length; ++i) out += utf8_of(character(x + i, y));
  return out;
}

std::string emulator::row(int y) const {
  // These locals hide the constants of the same names: the row is as wide as the emulator is now,
  // where picture() draws 80 columns.
  int rows = 0, columns = 0;
  vterm_get_size(impl_->vt.get(), &rows, &columns);
  return text(1, y, columns);
}

std::string emulator::screen_text() const {
  int rows = 0, columns = 0;
  vterm_get_size(impl_->vt.get(), &rows, &columns);
  std::string out;
  for (int y = 1; y <= rows; ++y) out += row(y) + "\n";
  out += "cursor at " + std::to_string(cursor_x()) + "," + std::to_string(cursor_y()) + "\n";
  return out;
}

char32_t emulator::character(int x, int y) const { return impl_->look(x, y).character; }

cell_look emulator::look(int x, int y) const { return impl_->look(x, y); }

rgb emulator::foreground(int x, int y) const { return impl_->look(x, y).foreground; }

rgb emulator::background(int x, int y) const { return impl_->look(x, y).background; }

bool emulator::default_foreground(int x, int y) const { return impl_->look(x, y).default_foreground; }

bool emulator::default_background(int x, int y) const { return impl_->look(x, y).default_background; }

set_colour emulator::background_as_set(int x, int y) const {
  // Takes the raw cell because look() has already turned indices into RGB. Defaults are ruled out
  // first, since a default colour also carries an index or RGB value. SGR 44 gives palette index
  // 4, and 48;2;0;0;170 the exact value {0, 0, 170}.
  const VTermScreenCell c = impl_->cell_at(x, y);
  const VTermColor& bg = c.attrs.reverse ? c.fg : c.bg;
  set_colour set;
  if ((bg.type & VTERM_COLOR_DEFAULT_MASK) != 0) return set;
  if (VTERM_COLOR_IS_INDEXED(&bg)) {
    set.how = set_colour::kind::palette;
    set.index = bg.indexed.idx;
  } else {
    set.how = set_colour::kind::exact;
    set.value = {bg.rgb.red, bg.rgb.green, bg.rgb.blue};
  }
  return set;
}

bool emulator::plain(int x, int y, bool bold_allowed) const {
  const cell_look c = impl_->look(x, y);
  return (bold_allowed || !c.bold) && !c.underline && !c.italic && !c.blink;
}

rgb emulator::palette(int index) const {
  VTermColor colour{};
  vterm_state_get_palette_color(impl_->state, index, &colour);
  return impl_->to_rgb(colour);
}

int emulator::cursor_x() const {
  VTermPos pos{};
  vterm_state_get_cursorpos(impl_->state, &pos);
  return pos.col + 1;
}

int emulator::cursor_y() const {
  VTermPos pos{};
  vterm_state_get_cursorpos(impl_->state, &pos);
  return pos.row + 1;
}

bool emulator::cursor_visible() const { return impl_->cursor_visible; }
cursor_shape emulator::cursor_style() const { return impl_->shape; }
bool emulator::cursor_blinking() const { return impl_->cursor_blinking; }
int emulator::scrolled_lines() const { return impl_->scrolled; }
int emulator::bells() const { return impl_->bells; }

std::string picture(const emulator& shown) {
  std::string text = "\n";
  for (int y = 1; y <= rows; ++y) text += row_label(y) + shown.text(1, y, columns) + "|\n";
  char cursor[40];
  std::snprintf(cursor, sizeof cursor, "cursor at (%d, %d)\n", shown.cursor_x(), shown.cursor_y());
  return text + cursor;
}

std::array<char, 2> attribute_pair(const emulator& shown, int x, int y, blank_text blanks) {
  // The hexadecimal digit of the colour number that shows as `c`.
  auto digit = [](rgb c, bool is_default) {
    // Tested before the colours, as a default black would otherwise pass for colour 0.
    if (is_default) return '-';
    for (int colour = 0; colour < 16; ++colour)
      if (text_mode_rgb(colour) == c) return "0123456789ABCDEF"[colour];
    return '?';
  };
  const cell_look c = shown.look(x, y);
  const bool hidden = blanks == blank_text::hidden && c.character == U' ';
  return {digit(c.background, c.default_background),
          hidden ? '.' : digit(c.foreground, c.default_foreground)};
}

std::string attribute_picture(const emulator& shown, blank_text blanks) {
  std::string text = "\n";
  for (int y = 1; y <= rows; ++y) {
    text += row_label(y);
    for (int x = 1; x <= columns; ++x) {
      const std::array<char, 2> pair = attribute_pair(shown, x, y, blanks);
      text.append(pair.data(), pair.size());
    }
    text += "|\n";
  }
  return text;
}

// The same comparison as the pictures', cell by cell and without drawing
// them: a wait asks it often. Two cells draw the same digit exactly when they
// show the same colour, the sixteen colours being distinct, and the same
// character when they show the same code point.
bool shows(const screen& model, const emulator& shown, blank_text blanks) {
  if (shown.cursor_x() != model.cursor.x || shown.cursor_y() != model.cursor.y) return false;
  for (int y = 1; y <= rows; ++y) {
    for (int x = 1; x <= columns; ++x) {
      const cell wanted = model.at(x, y);
      const cell_look c = shown.look(x, y);
      const char32_t ch = cp437_to_unicode(wanted.ch);
      if (c.character != ch) return false;
      // The attribute's high four bits are the background and its low four the text: 0x1F asks for
      // colour 15 on colour 1. A default background is a mismatch even where its RGB value is the
      // same.
      if (c.default_background || c.background != text_mode_rgb(wanted.attr >> 4)) return false;
      // A space shows no text colour, so with blanks hidden it is not compared, just as
      // attribute_pair() draws '.' there; the two functions have to change together.
      const bool hidden = blanks == blank_text::hidden && ch == U' ';
      if (!hidden && (c.default_foreground || c.foreground != text_mode_rgb(wanted.attr & 0x0F)))
        return false;
    }
  }
  return true;
}

std::string screen_difference(const screen& model, const emulator& shown, blank_text blanks) {
  // `blanks` must be the same for both sides, or a '.' would face a digit.
  return screen_pictures_difference({picture(model), attribute_picture(model, blanks)},
                                    {picture(shown), attribute_picture(shown, blanks)});
}

}  // namespace console::testing
