#include "bench/emulator.h"

#include <vterm.h>

#include <array>
#include <cstdint>

#include "console/cp437.h"
#include "console/palette.h"

namespace bench {

namespace {

// A colour that no cell of a screen can have: what was never painted shows it.
constexpr std::uint32_t unpainted = 0x123456;

VTermColor rgb_colour(std::uint32_t rgb) {
  VTermColor c;
  vterm_color_rgb(&c, static_cast<uint8_t>(rgb >> 16), static_cast<uint8_t>(rgb >> 8),
                  static_cast<uint8_t>(rgb));
  return c;
}

}  // namespace

struct emulator::impl {
  VTerm* vt = nullptr;
  VTermScreen* screen = nullptr;
  std::string held;  // the start of a control sequence whose end has not come yet

  std::uint32_t rgb_of(VTermColor c) const {
    vterm_screen_convert_color_to_rgb(screen, &c);
    return (std::uint32_t{c.rgb.red} << 16) | (std::uint32_t{c.rgb.green} << 8) | c.rgb.blue;
  }
};

emulator::emulator() : impl_(std::make_unique<impl>()) {
  impl_->vt = vterm_new(25, 80);
  vterm_set_utf8(impl_->vt, 1);
  impl_->screen = vterm_obtain_screen(impl_->vt);
  VTermState* state = vterm_obtain_state(impl_->vt);
  for (int colour = 0; colour < 16; ++colour) {
    VTermColor c = rgb_colour(console::text_mode_palette[static_cast<std::size_t>(colour)]);
    vterm_state_set_palette_color(state, console::ansi_index(colour), &c);
  }
  VTermColor fg = rgb_colour(unpainted), bg = rgb_colour(unpainted);
  vterm_state_set_default_colors(state, &fg, &bg);
  vterm_screen_reset(impl_->screen, 1);
}

emulator::~emulator() { vterm_free(impl_->vt); }

// libvterm reads direct colour as 38:2:r:g:b but not in the ITU form with
// the empty colour space, 38:2::r:g:b, that TERM=xterm-direct gives ncurses;
// the emulator is handed the form it reads. Only what is shown is changed
// here, never what is counted. A control sequence cut by a read is held back
// until its end arrives, so that the form is always seen whole.
void emulator::feed(std::string_view bytes) {
  std::string& text = impl_->held;
  text.append(bytes);
  std::size_t complete = text.size();
  if (const auto escape = text.rfind('\x1b'); escape != std::string::npos) {
    std::size_t end = escape + 1;
    if (end < text.size() && text[end] == '[') {
      ++end;
      while (end < text.size() && !(text[end] >= 0x40 && text[end] <= 0x7E)) ++end;
      if (end >= text.size()) complete = escape;
    } else if (end >= text.size()) {
      complete = escape;
    }
  }
  std::string ready = text.substr(0, complete);
  text.erase(0, complete);
  for (std::size_t at; (at = ready.find(":2::")) != std::string::npos;) ready.erase(at + 3, 1);
  vterm_input_write(impl_->vt, ready.data(), ready.size());
}

bool emulator::shows(const console::screen& model, std::string* why) const {
  // A screen cleared light gray on black, as the programs leave it, may be
  // shown as the terminal cleared in its own default colours: the renderer
  // sends it so, and ncurses paints it.
  bool cleared = true;
  for (int y = 1; y <= console::rows && cleared; ++y)
    for (int x = 1; x <= console::columns && cleared; ++x) cleared = model.at(x, y) == console::cell{};
  auto differs = [&](int x, int y, const char* what) {
    if (why) *why = std::string(what) + " at " + std::to_string(x) + "," + std::to_string(y);
    return false;
  };
  for (int y = 1; y <= console::rows; ++y) {
    for (int x = 1; x <= console::columns; ++x) {
      VTermScreenCell shown{};
      vterm_screen_get_cell(impl_->screen, VTermPos{y - 1, x - 1}, &shown);
      const console::cell& want = model.at(x, y);
      const char32_t ch = shown.chars[0] == 0 ? U' ' : static_cast<char32_t>(shown.chars[0]);
      if (ch != console::cp437_to_unicode(want.ch)) return differs(x, y, "character");
      const VTermColor fg = shown.attrs.reverse ? shown.bg : shown.fg;
      const VTermColor bg = shown.attrs.reverse ? shown.fg : shown.bg;
      if (cleared && VTERM_COLOR_IS_DEFAULT_FG(&fg) && VTERM_COLOR_IS_DEFAULT_BG(&bg) && !shown.attrs.bold &&
          !shown.attrs.underline && !shown.attrs.blink)
        continue;
      if (impl_->rgb_of(fg) !=
          console::text_mode_palette[static_cast<std::size_t>(console::text_colour(want.attr))])
        return differs(x, y, "text colour");
      if (impl_->rgb_of(bg) !=
          console::text_mode_palette[static_cast<std::size_t>(console::background_colour(want.attr))])
        return differs(x, y, "background");
      if (shown.attrs.bold || shown.attrs.underline || shown.attrs.blink)
        return differs(x, y, "an attribute");
    }
  }
  VTermPos cursor{};
  vterm_state_get_cursorpos(vterm_obtain_state(impl_->vt), &cursor);
  if (cursor.col + 1 != model.cursor.x || cursor.row + 1 != model.cursor.y) {
    if (why) *why = "cursor at " + std::to_string(cursor.col + 1) + "," + std::to_string(cursor.row + 1);
    return false;
  }
  return true;
}

}  // namespace bench
