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
  const std::uint32_t c = text_mode_palette[static_cast<std::size_t>(colour & 0x0F)];
  return {static_cast<std::uint8_t>(c >> 16), static_cast<std::uint8_t>(c >> 8),
          static_cast<std::uint8_t>(c)};
}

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
    vterm_screen_get_cell(screen, VTermPos{y - 1, x - 1}, &cell);
    return cell;
  }
  VTermColor shown_foreground(int x, int y) const {
    const VTermScreenCell c = cell_at(x, y);
    return c.attrs.reverse ? c.bg : c.fg;
  }
  VTermColor shown_background(int x, int y) const {
    const VTermScreenCell c = cell_at(x, y);
    return c.attrs.reverse ? c.fg : c.bg;
  }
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
    vterm_state_set_palette_color(impl_->state, ansi_index(colour), &c);
  }
}

void emulator::show_bold_as_bright() { vterm_state_set_bold_highbright(impl_->state, 1); }

std::string emulator::text(int x, int y, int length) const {
  std::string out;
  for (int i = 0; i < length; ++i) out += utf8_of(character(x + i, y));
  return out;
}

std::string emulator::row(int y) const {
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

char32_t emulator::character(int x, int y) const {
  const VTermScreenCell cell = impl_->cell_at(x, y);
  const std::uint32_t c = cell.chars[0];
  return c == 0 || c == static_cast<std::uint32_t>(-1) ? U' ' : static_cast<char32_t>(c);
}

rgb emulator::foreground(int x, int y) const { return impl_->to_rgb(impl_->shown_foreground(x, y)); }

rgb emulator::background(int x, int y) const { return impl_->to_rgb(impl_->shown_background(x, y)); }

bool emulator::default_foreground(int x, int y) const {
  const VTermColor c = impl_->shown_foreground(x, y);
  return (c.type & VTERM_COLOR_DEFAULT_MASK) != 0;
}

bool emulator::default_background(int x, int y) const {
  const VTermColor c = impl_->shown_background(x, y);
  return (c.type & VTERM_COLOR_DEFAULT_MASK) != 0;
}

bool emulator::plain(int x, int y, bool bold_allowed) const {
  const VTermScreenCell c = impl_->cell_at(x, y);
  return (bold_allowed || !c.attrs.bold) && !c.attrs.underline && !c.attrs.italic && !c.attrs.blink;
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
    if (is_default) return '-';
    for (int colour = 0; colour < 16; ++colour)
      if (text_mode_rgb(colour) == c) return "0123456789ABCDEF"[colour];
    return '?';
  };
  const bool hidden = blanks == blank_text::hidden && shown.character(x, y) == U' ';
  return {digit(shown.background(x, y), shown.default_background(x, y)),
          hidden ? '.' : digit(shown.foreground(x, y), shown.default_foreground(x, y))};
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

// The same comparison as the pictures', cell by cell: a wait asks it often.
bool shows(const screen& model, const emulator& shown, blank_text blanks) {
  if (shown.cursor_x() != model.cursor.x || shown.cursor_y() != model.cursor.y) return false;
  for (int y = 1; y <= rows; ++y)
    for (int x = 1; x <= columns; ++x)
      if (utf8_of(shown.character(x, y)) != cp437_utf8(model.at(x, y).ch) ||
          attribute_pair(shown, x, y, blanks) != attribute_pair(model.at(x, y), blanks))
        return false;
  return true;
}

std::string screen_difference(const screen& model, const emulator& shown, blank_text blanks) {
  return screen_pictures_difference({picture(model), attribute_picture(model, blanks)},
                                    {picture(shown), attribute_picture(shown, blanks)});
}

}  // namespace console::testing
