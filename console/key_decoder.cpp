#include "console/key_decoder.h"

#include "console/cp437.h"

#include <cstddef>

namespace console {
namespace {

// ---------------------------------------------------------------------------
// Key codes: a character key gives one code, an extended key 0 and its scan code.

struct code {
  std::uint8_t value;
  bool extended;
};

constexpr code chr(int c) { return {static_cast<std::uint8_t>(c), false}; }
constexpr code ext(int scan) { return {static_cast<std::uint8_t>(scan), true}; }

void put(code c, std::vector<std::uint8_t>& codes) {
  if (c.extended) codes.push_back(0);
  codes.push_back(c.value);
}

// ---------------------------------------------------------------------------
// Keys as the sequence tables name them: a character (0-255) that comes out as
// it is, or a named key (from 256 up) whose codes depend on the modifiers held.

using key = int;
constexpr key no_key = -1;

// clang-format off
enum named_key : key {
  up = 256, down, left, right, home, end, page_up, page_down, insert, del,
  f1, f2, f3, f4, f5, f6, f7, f8, f9, f10, f11, f12,
  back_tab, enter, tab, backspace, escape,
  after_last_named_key
};
// clang-format on

constexpr bool is_named(key k) { return k >= up; }

// Modifier bits as xterm counts them: the parameter m is 1 + these.
constexpr std::uint8_t no_modifier = 0, shift = 1, alt = 2, ctrl = 4;

constexpr std::uint8_t modifiers_of(std::uint32_t parameter) {
  return parameter <= 1 ? no_modifier : static_cast<std::uint8_t>((parameter - 1) & 7);
}

// kitty counts Super, Hyper, Meta and the lock keys above Ctrl; a parameter
// beyond all of them is no modifier at all.
constexpr std::uint32_t largest_modifier_parameter = 256;

// ---------------------------------------------------------------------------
// The PC's codes of each named key with Shift, Ctrl or Alt. When several are
// held, Alt counts before Ctrl and Ctrl before Shift; a combination the PC has
// no code for gives the plain key's code.

struct modified_codes {
  named_key k;
  code plain, with_shift, with_ctrl, with_alt;
};

// clang-format off
constexpr modified_codes modifier_table[] = {
    // key         plain     shift     ctrl      alt
    {up,         ext(72),  ext(72),  ext(141), ext(152)},
    {down,       ext(80),  ext(80),  ext(145), ext(160)},
    {left,       ext(75),  ext(75),  ext(115), ext(155)},
    {right,      ext(77),  ext(77),  ext(116), ext(157)},
    {home,       ext(71),  ext(71),  ext(119), ext(151)},
    {end,        ext(79),  ext(79),  ext(117), ext(159)},
    {page_up,    ext(73),  ext(73),  ext(132), ext(153)},
    {page_down,  ext(81),  ext(81),  ext(118), ext(161)},
    {insert,     ext(82),  ext(82),  ext(146), ext(162)},
    {del,        ext(83),  ext(83),  ext(147), ext(163)},
    {f1,         ext(59),  ext(84),  ext(94),  ext(104)},
    {f2,         ext(60),  ext(85),  ext(95),  ext(105)},
    {f3,         ext(61),  ext(86),  ext(96),  ext(106)},
    {f4,         ext(62),  ext(87),  ext(97),  ext(107)},
    {f5,         ext(63),  ext(88),  ext(98),  ext(108)},
    {f6,         ext(64),  ext(89),  ext(99),  ext(109)},
    {f7,         ext(65),  ext(90),  ext(100), ext(110)},
    {f8,         ext(66),  ext(91),  ext(101), ext(111)},
    {f9,         ext(67),  ext(92),  ext(102), ext(112)},
    {f10,        ext(68),  ext(93),  ext(103), ext(113)},
    {f11,        ext(133), ext(135), ext(137), ext(139)},
    {f12,        ext(134), ext(136), ext(138), ext(140)},
    {back_tab,   ext(15),  ext(15),  ext(15),  ext(15)},
    {enter,      chr(13),  chr(13),  chr(13),  ext(28)},
    {tab,        chr(9),   ext(15),  chr(9),   ext(165)},
    {backspace,  chr(8),   chr(8),   chr(8),   ext(14)},
    {escape,     chr(27),  chr(27),  chr(27),  chr(27)},
};
// clang-format on

static_assert(std::size(modifier_table) == after_last_named_key - up, "a row for every named key");
constexpr bool rows_in_key_order() {
  for (std::size_t i = 0; i < std::size(modifier_table); ++i)
    if (modifier_table[i].k != up + static_cast<key>(i)) return false;
  return true;
}
static_assert(rows_in_key_order(), "the modifier table is indexed by the key");

code modified(named_key k, std::uint8_t modifiers) {
  const modified_codes& row = modifier_table[k - up];
  if (modifiers & alt) return row.with_alt;
  if (modifiers & ctrl) return row.with_ctrl;
  if (modifiers & shift) return row.with_shift;
  return row.plain;
}

void put_key(key k, std::uint8_t modifiers, std::vector<std::uint8_t>& codes) {
  if (k == no_key) return;
  if (is_named(k))
    put(modified(static_cast<named_key>(k), modifiers), codes);
  else
    codes.push_back(static_cast<std::uint8_t>(k));
}

// ---------------------------------------------------------------------------
// Alt with a character key: Escape and then the character.

struct alt_row {
  char character;
  std::uint8_t scan;
};

// clang-format off
constexpr alt_row alt_table[] = {
    {'Q', 16}, {'W', 17}, {'E', 18}, {'R', 19}, {'T', 20}, {'Y', 21}, {'U', 22}, {'I', 23}, {'O', 24}, {'P', 25},
    {'A', 30}, {'S', 31}, {'D', 32}, {'F', 33}, {'G', 34}, {'H', 35}, {'J', 36}, {'K', 37}, {'L', 38},
    {'Z', 44}, {'X', 45}, {'C', 46}, {'V', 47}, {'B', 48}, {'N', 49}, {'M', 50},
    {'1', 120}, {'2', 121}, {'3', 122}, {'4', 123}, {'5', 124},
    {'6', 125}, {'7', 126}, {'8', 127}, {'9', 128}, {'0', 129},
    {'-', 130}, {'=', 131}, {'[', 26}, {']', 27}, {';', 39}, {'\'', 40}, {'`', 41}, {'\\', 43},
    {',', 51}, {'.', 52}, {'/', 53},
};
// clang-format on

// The Alt scan code of each ASCII character, 0 for none; letters in either case.
constexpr auto alt_scan = [] {
  std::array<std::uint8_t, 128> scans{};
  for (const alt_row& row : alt_table) {
    scans[static_cast<std::uint8_t>(row.character)] = row.scan;
    if (row.character >= 'A' && row.character <= 'Z')
      scans[static_cast<std::uint8_t>(row.character - 'A' + 'a')] = row.scan;
  }
  return scans;
}();

constexpr std::uint8_t alt_scan_of(char32_t c) { return c < 128 ? alt_scan[c] : 0; }

// ---------------------------------------------------------------------------
// Escape sequences. Each row: the byte or number that names the key, the key,
// and modifiers the form itself implies; commented with who sends it.

struct final_row {
  char final_byte;
  key k;
  std::uint8_t implied = no_modifier;
};

// CSI X, and xterm's CSI 1;m X with modifiers.
// clang-format off
constexpr final_row csi_finals[] = {
    {'A', up},                // CSI A: xterm, VTE, kitty, rxvt, linux, tmux, screen
    {'B', down},              // CSI B: xterm, VTE, kitty, rxvt, linux, tmux, screen
    {'C', right},             // CSI C: xterm, VTE, kitty, rxvt, linux, tmux, screen
    {'D', left},              // CSI D: xterm, VTE, kitty, rxvt, linux, tmux, screen
    {'H', home},              // CSI H: xterm, VTE, kitty, tmux
    {'F', end},               // CSI F: xterm, VTE, kitty, tmux
    {'P', f1},                // CSI P, CSI 1;m P: xterm, VTE, kitty with modifiers; some without
    {'Q', f2},                // CSI Q, CSI 1;m Q: xterm, VTE, kitty with modifiers; some without
    {'R', f3},                // CSI R, CSI 1;m R: xterm, VTE with modifiers; some without
    {'S', f4},                // CSI S, CSI 1;m S: xterm, VTE, kitty with modifiers; some without
    {'Z', back_tab},          // CSI Z: xterm, VTE, kitty, rxvt, linux, tmux, screen
    {'a', up, shift},         // CSI a: rxvt Shift+Up
    {'b', down, shift},       // CSI b: rxvt Shift+Down
    {'c', right, shift},      // CSI c: rxvt Shift+Right
    {'d', left, shift},       // CSI d: rxvt Shift+Left
};
// clang-format on

// SS3 X (application cursor and keypad modes), and SS3 m X with modifiers.
// clang-format off
constexpr final_row ss3_finals[] = {
    {'A', up},                // SS3 A: xterm, VTE, kitty, rxvt, tmux, screen (application cursor)
    {'B', down},              // SS3 B: xterm, VTE, kitty, rxvt, tmux, screen (application cursor)
    {'C', right},             // SS3 C: xterm, VTE, kitty, rxvt, tmux, screen (application cursor)
    {'D', left},              // SS3 D: xterm, VTE, kitty, rxvt, tmux, screen (application cursor)
    {'H', home},              // SS3 H: xterm, VTE, kitty, tmux (application cursor)
    {'F', end},               // SS3 F: xterm, VTE, kitty, tmux (application cursor)
    {'P', f1},                // SS3 P: xterm, VTE, kitty, tmux, screen
    {'Q', f2},                // SS3 Q: xterm, VTE, kitty, tmux, screen
    {'R', f3},                // SS3 R: xterm, VTE, tmux, screen
    {'S', f4},                // SS3 S: xterm, VTE, kitty, tmux, screen
    {'a', up, ctrl},          // SS3 a: rxvt Ctrl+Up
    {'b', down, ctrl},        // SS3 b: rxvt Ctrl+Down
    {'c', right, ctrl},       // SS3 c: rxvt Ctrl+Right
    {'d', left, ctrl},        // SS3 d: rxvt Ctrl+Left
    {'M', '\r'},              // SS3 M: keypad Enter, application keypad: xterm, VTE, rxvt
    {'X', '='},               // SS3 X: keypad =, application keypad: xterm
    {'j', '*'},               // SS3 j-y: keypad keys, application keypad: xterm, VTE, rxvt
    {'k', '+'},
    {'l', ','},
    {'m', '-'},
    {'n', '.'},
    {'o', '/'},
    {'p', '0'}, {'q', '1'}, {'r', '2'}, {'s', '3'}, {'t', '4'},
    {'u', '5'}, {'v', '6'}, {'w', '7'}, {'x', '8'}, {'y', '9'},
};
// clang-format on

// The Linux console's function keys: ESC [ [ and one letter.
// clang-format off
constexpr final_row linux_finals[] = {
    {'A', f1},  // CSI [A: linux
    {'B', f2},  // CSI [B: linux
    {'C', f3},  // CSI [C: linux
    {'D', f4},  // CSI [D: linux
    {'E', f5},  // CSI [E: linux
};
// clang-format on

struct number_row {
  std::uint8_t number;
  key k;
  std::uint8_t implied = no_modifier;
};

// CSI n ~, xterm's CSI n;m ~, and rxvt's CSI n $, CSI n ^ and CSI n @.
// clang-format off
constexpr number_row csi_numbers[] = {
    {1, home},                // CSI 1~: linux, screen, tmux
    {2, insert},              // CSI 2~: xterm, VTE, kitty, rxvt, linux, tmux, screen
    {3, del},                 // CSI 3~: xterm, VTE, kitty, rxvt, linux, tmux, screen
    {4, end},                 // CSI 4~: linux, screen, tmux
    {5, page_up},             // CSI 5~: xterm, VTE, kitty, rxvt, linux, tmux, screen
    {6, page_down},           // CSI 6~: xterm, VTE, kitty, rxvt, linux, tmux, screen
    {7, home},                // CSI 7~: rxvt
    {8, end},                 // CSI 8~: rxvt
    {11, f1},                 // CSI 11~: rxvt, xterm (vt220 keys)
    {12, f2},                 // CSI 12~: rxvt, xterm (vt220 keys)
    {13, f3},                 // CSI 13~: rxvt, kitty, xterm (vt220 keys)
    {14, f4},                 // CSI 14~: rxvt, xterm (vt220 keys)
    {15, f5},                 // CSI 15~: xterm, VTE, kitty, rxvt, tmux, screen
    {17, f6},                 // CSI 17~: xterm, VTE, kitty, rxvt, linux, tmux, screen
    {18, f7},                 // CSI 18~: xterm, VTE, kitty, rxvt, linux, tmux, screen
    {19, f8},                 // CSI 19~: xterm, VTE, kitty, rxvt, linux, tmux, screen
    {20, f9},                 // CSI 20~: xterm, VTE, kitty, rxvt, linux, tmux, screen
    {21, f10},                // CSI 21~: xterm, VTE, kitty, rxvt, linux, tmux, screen
    {23, f11},                // CSI 23~: xterm, VTE, kitty, rxvt, linux, tmux, screen
    {24, f12},                // CSI 24~: xterm, VTE, kitty, rxvt, linux, tmux, screen
    {25, f3, shift},          // CSI 25~: rxvt, linux Shift+F3 (as F13)
    {26, f4, shift},          // CSI 26~: rxvt, linux Shift+F4 (as F14)
    {28, f5, shift},          // CSI 28~: rxvt, linux Shift+F5 (as F15)
    {29, f6, shift},          // CSI 29~: rxvt, linux Shift+F6 (as F16)
    {31, f7, shift},          // CSI 31~: rxvt, linux Shift+F7 (as F17)
    {32, f8, shift},          // CSI 32~: rxvt, linux Shift+F8 (as F18)
    {33, f9, shift},          // CSI 33~: rxvt, linux Shift+F9 (as F19)
    {34, f10, shift},         // CSI 34~: rxvt, linux Shift+F10 (as F20)
};
// clang-format on

// The rxvt finals after a number, and the modifiers each stands for.
// clang-format off
constexpr std::uint8_t rxvt_shift_final = '$';      // CSI n $: rxvt Shift+key
constexpr std::uint8_t rxvt_ctrl_final = '^';       // CSI n ^: rxvt Ctrl+key
constexpr std::uint8_t rxvt_ctrl_shift_final = '@'; // CSI n @: rxvt Ctrl+Shift+key
// clang-format on

// Tables turned into direct look-ups, so that a key costs one index.
struct entry {
  key k = no_key;
  std::uint8_t implied = no_modifier;
};

template <std::size_t size, std::size_t rows>
constexpr std::array<entry, size> by_final(const final_row (&table)[rows]) {
  std::array<entry, size> index{};
  for (const final_row& row : table) index[static_cast<std::uint8_t>(row.final_byte)] = {row.k, row.implied};
  return index;
}

constexpr auto csi_by_final = by_final<128>(csi_finals);
constexpr auto ss3_by_final = by_final<128>(ss3_finals);
constexpr auto linux_by_final = by_final<128>(linux_finals);

constexpr auto csi_by_number = [] {
  std::array<entry, 35> index{};
  for (const number_row& row : csi_numbers) index[row.number] = {row.k, row.implied};
  return index;
}();

constexpr entry numbered(std::uint32_t n) { return n < csi_by_number.size() ? csi_by_number[n] : entry{}; }

// ---------------------------------------------------------------------------
// Characters named by code point, from kitty (CSI code;m u) and xterm's
// modifyOtherKeys (CSI 27;m;code ~).

constexpr char32_t code_enter = 13, code_tab = 9, code_backspace = 127, code_escape = 27;

void put_character(std::uint32_t c, std::uint8_t modifiers, std::vector<std::uint8_t>& codes) {
  switch (c) {
    case code_enter: put_key(enter, modifiers, codes); return;
    case code_tab: put_key(tab, modifiers, codes); return;
    case code_backspace: put_key(backspace, modifiers, codes); return;
    case code_escape: put_key(escape, modifiers, codes); return;
    default: break;
  }
  const bool letter = (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z');
  if (modifiers & alt) {
    if (const std::uint8_t scan = alt_scan_of(c)) put(ext(scan), codes);
    return;
  }
  if (modifiers & ctrl) {
    if (letter) codes.push_back(static_cast<std::uint8_t>(c & 0x1F));
    return;
  }
  if (c < 0x20) return;
  // kitty names a letter by its lower case and reports Shift beside it.
  if ((modifiers & shift) && c >= 'a' && c <= 'z') c -= 'a' - 'A';
  const int byte = unicode_to_cp437(static_cast<char32_t>(c));
  if (byte > 0) codes.push_back(static_cast<std::uint8_t>(byte));
}

// ---------------------------------------------------------------------------
// Limits that keep every sequence bounded whatever arrives.

// Longest sequence, ESC and introducer included, that can still mean a key;
// a longer one is swallowed up to its final byte.
constexpr std::uint8_t longest_sequence = 32;
constexpr std::uint8_t longest_after_introducer = longest_sequence - 2;

// Parameters stop growing here: just past the largest Unicode code point.
constexpr std::uint32_t parameter_ceiling = 0x110000;

constexpr bool is_parameter_byte(std::uint8_t b) { return b >= 0x30 && b <= 0x3F; }
constexpr bool is_intermediate_byte(std::uint8_t b) { return b >= 0x20 && b <= 0x2F; }
constexpr bool is_final_byte(std::uint8_t b) { return b >= 0x40 && b <= 0x7E; }

constexpr std::uint8_t esc = 0x1B;

}  // namespace

key_decoder::key_decoder(bool utf8) : utf8_(utf8) {}

bool key_decoder::pending() const { return state_ != state::ground; }

void key_decoder::feed(std::uint8_t byte, std::vector<std::uint8_t>& codes) {
  switch (state_) {
    case state::ground: feed_ground(byte, codes); break;
    case state::escape: feed_escape(byte, codes); break;
    case state::csi:
    case state::ss3: feed_sequence(byte, codes); break;
    case state::linux_function: feed_linux_function(byte, codes); break;
    case state::utf8_tail: feed_utf8_tail(byte, codes); break;
  }
}

void key_decoder::timeout(std::vector<std::uint8_t>& codes) {
  switch (state_) {
    case state::escape: codes.push_back(esc); break;
    // Alt+[ and Alt+O begin sequences; only silence tells them apart.
    case state::csi:
      if (sequence_.length == 0) put(ext(alt_scan_of('[')), codes);
      break;
    case state::ss3:
      if (sequence_.length == 0) put(ext(alt_scan_of('O')), codes);
      break;
    // A half-read sequence or character means nothing.
    case state::ground:
    case state::linux_function:
    case state::utf8_tail: break;
  }
  state_ = state::ground;
}

// Between keys: a byte is a key of its own, or begins a sequence or character.
void key_decoder::feed_ground(std::uint8_t byte, std::vector<std::uint8_t>& codes) {
  if (byte == esc) {
    state_ = state::escape;
  } else if (byte == 0) {
    put(ext(3), codes);  // Ctrl+@ and Ctrl+Space: the PC's code for Ctrl+2
  } else if (byte == 0x7F || byte == 0x08) {
    put_key(backspace, no_modifier, codes);
  } else if (byte < 0x80) {
    codes.push_back(byte);
  } else if (!utf8_) {
    const int c = unicode_to_cp437(byte);  // Latin-1: the byte is the code point
    if (c > 0) codes.push_back(static_cast<std::uint8_t>(c));
  } else if (byte >= 0xC2 && byte <= 0xDF) {
    code_point_ = byte & 0x1F, tail_left_ = 1, tail_low_ = 0x80, tail_high_ = 0xBF;
    state_ = state::utf8_tail;
  } else if (byte >= 0xE0 && byte <= 0xEF) {
    code_point_ = byte & 0x0F, tail_left_ = 2;
    tail_low_ = byte == 0xE0 ? 0xA0 : 0x80;   // shorter forms exist below
    tail_high_ = byte == 0xED ? 0x9F : 0xBF;  // surrogates above
    state_ = state::utf8_tail;
  } else if (byte >= 0xF0 && byte <= 0xF4) {
    code_point_ = byte & 0x07, tail_left_ = 3;
    tail_low_ = byte == 0xF0 ? 0x90 : 0x80;   // shorter forms exist below
    tail_high_ = byte == 0xF4 ? 0x8F : 0xBF;  // beyond U+10FFFF above
    state_ = state::utf8_tail;
  }
  // Any other byte from 0x80 up cannot begin a character: dropped.
}

// After Escape: a sequence, Alt with a key, or Escape itself.
void key_decoder::feed_escape(std::uint8_t byte, std::vector<std::uint8_t>& codes) {
  state_ = state::ground;
  switch (byte) {
    case '[': begin_sequence(state::csi); return;
    case 'O': begin_sequence(state::ss3); return;
    case esc:
      codes.push_back(esc);
      state_ = state::escape;
      return;
    case '\r': put_key(enter, alt, codes); return;
    case '\t': put_key(tab, alt, codes); return;
    case 0x7F:
    case 0x08: put_key(backspace, alt, codes); return;
    default: break;
  }
  if (const std::uint8_t scan = alt_scan_of(byte)) {
    put(ext(scan), codes);
    return;
  }
  codes.push_back(esc);
  feed_ground(byte, codes);
}

void key_decoder::begin_sequence(state introduced) {
  state_ = introduced;
  sequence_ = sequence{};
}

// Inside CSI or SS3: parameter bytes, then intermediate bytes, then one final
// byte. Anything else breaks the sequence off and counts afresh.
void key_decoder::feed_sequence(std::uint8_t byte, std::vector<std::uint8_t>& codes) {
  sequence& s = sequence_;
  if (byte == esc) {
    state_ = state::escape;
    return;
  }
  if (byte < 0x20 || byte >= 0x7F) {
    state_ = state::ground;
    feed_ground(byte, codes);
    return;
  }
  if (state_ == state::csi && byte == '[' && s.length == 0) {
    state_ = state::linux_function;
    return;
  }
  const bool first_byte = s.length == 0;
  if (s.length < longest_after_introducer)
    ++s.length;
  else
    s.unknown = true;

  if (is_parameter_byte(byte)) {
    if (s.intermediate) s.unknown = true;  // parameters come before intermediates
    read_parameter_byte(byte);
  } else if (is_intermediate_byte(byte)) {
    // rxvt ends a numbered key with '$', which the grammar counts as an
    // intermediate byte; right after a bare number it is taken as final.
    if (byte == rxvt_shift_final && state_ == state::csi && !first_byte && s.only_digits && !s.intermediate) {
      state_ = state::ground;
      finish_csi(byte, codes);
      return;
    }
    s.intermediate = true;
  } else if (is_final_byte(byte)) {
    const state introduced = state_;
    state_ = state::ground;
    if (introduced == state::csi)
      finish_csi(byte, codes);
    else
      finish_ss3(byte, codes);
  }
}

void key_decoder::read_parameter_byte(std::uint8_t byte) {
  sequence& s = sequence_;
  if (s.parameter_count == 0) s.parameter_count = 1;
  if (byte >= '0' && byte <= '9') {
    const std::uint32_t digit = byte - '0';
    std::uint32_t* target = nullptr;
    const int index = s.parameter_count - 1;
    if (s.sub_parameter == 0 && index < sequence::max_parameters)
      target = &s.parameters[static_cast<std::size_t>(index)];
    else if (s.sub_parameter == 1 && index == 1)
      target = &s.event;
    if (target) {
      *target = *target * 10 + digit;
      if (*target > parameter_ceiling) *target = parameter_ceiling;
    }
    return;
  }
  s.only_digits = false;
  if (byte == ';') {
    if (s.parameter_count > sequence::max_parameters)
      s.unknown = true;
    else
      ++s.parameter_count;
    s.sub_parameter = 0;
  } else if (byte == ':') {
    if (s.sub_parameter < 2) ++s.sub_parameter;
  } else {
    s.unknown = true;  // '<', '=', '>', '?': private sequences are replies, not keys
  }
}

void key_decoder::finish_csi(std::uint8_t final_byte, std::vector<std::uint8_t>& codes) const {
  const sequence& s = sequence_;
  if (s.unknown || s.parameter_count > sequence::max_parameters) return;
  if (s.event == 3) return;  // kitty's key release
  const std::uint32_t first = s.parameters[0];
  const std::uint32_t second = s.parameters[1];
  if (second > largest_modifier_parameter) return;

  if (final_byte == rxvt_shift_final || final_byte == rxvt_ctrl_final ||
      final_byte == rxvt_ctrl_shift_final) {
    if (s.parameter_count != 1 || !s.only_digits || s.intermediate) return;
    const std::uint8_t modifiers = final_byte == rxvt_shift_final  ? shift
                                   : final_byte == rxvt_ctrl_final ? ctrl
                                                                   : ctrl | shift;
    const entry e = numbered(first);
    put_key(e.k, e.implied | modifiers, codes);
    return;
  }
  if (s.intermediate) return;

  if (final_byte == '~') {
    if (first == 27 && s.parameter_count == 3) {  // xterm modifyOtherKeys
      put_character(s.parameters[2], modifiers_of(second), codes);
      return;
    }
    if (s.parameter_count > 2) return;
    const entry e = numbered(first);
    put_key(e.k, e.implied | modifiers_of(second), codes);
    return;
  }
  if (final_byte == 'u') {  // kitty: the code, the modifiers, maybe the text
    if (s.parameter_count == 0 || s.parameter_count > 3) return;
    put_character(first, modifiers_of(second), codes);
    return;
  }
  // A letter: bare, or xterm's 1;m form.
  if (s.parameter_count > 2 || first > 1) return;
  const entry e = csi_by_final[final_byte];
  put_key(e.k, e.implied | modifiers_of(second), codes);
}

void key_decoder::finish_ss3(std::uint8_t final_byte, std::vector<std::uint8_t>& codes) const {
  const sequence& s = sequence_;
  if (s.unknown || s.intermediate || s.parameter_count > 2) return;
  // SS3 m X from older xterms, or SS3 1;m X like CSI.
  const std::uint32_t modifier =
      s.parameter_count == 0 ? 1 : s.parameters[static_cast<std::size_t>(s.parameter_count - 1)];
  if (modifier > largest_modifier_parameter) return;
  if (s.parameter_count == 2 && s.parameters[0] > 1) return;
  const entry e = ss3_by_final[final_byte];
  put_key(e.k, e.implied | modifiers_of(modifier), codes);
}

// After ESC [ [: one more byte names the function key.
void key_decoder::feed_linux_function(std::uint8_t byte, std::vector<std::uint8_t>& codes) {
  if (byte == esc) {
    state_ = state::escape;
    return;
  }
  state_ = state::ground;
  if (byte < 0x20 || byte >= 0x7F) {
    feed_ground(byte, codes);
    return;
  }
  const entry e = linux_by_final[byte];
  put_key(e.k, e.implied, codes);
}

// Inside a UTF-8 character: a byte outside the expected range ends it
// unfinished, and is read afresh.
void key_decoder::feed_utf8_tail(std::uint8_t byte, std::vector<std::uint8_t>& codes) {
  if (byte < tail_low_ || byte > tail_high_) {
    state_ = state::ground;
    feed_ground(byte, codes);
    return;
  }
  code_point_ = (code_point_ << 6) | (byte & 0x3F);
  tail_low_ = 0x80, tail_high_ = 0xBF;
  if (--tail_left_ > 0) return;
  state_ = state::ground;
  const int c = unicode_to_cp437(code_point_);
  if (c > 0) codes.push_back(static_cast<std::uint8_t>(c));
}

}  // namespace console
