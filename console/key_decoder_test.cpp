// The key decoder: what terminals send for keys, and the console's key codes.

#include "console/key_decoder.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cstdint>
#include <random>
#include <string>
#include <vector>

namespace console {
namespace {

using codes_t = std::vector<std::uint8_t>;

// One input and the codes it must give. The bytes come in pieces: a split
// strictly inside a piece falls inside a sequence or character, so the
// decoder must be holding bytes there; between pieces it must hold none.
struct decoder_case {
  // Goes to SCOPED_TRACE, so a failure inside the shared loops names the row it came from.
  const char* label;
  // Where a piece ends is part of what is tested. "\303A" is one piece because \303 is held until
  // the A shows that the character is broken; "\340\200" is one piece because \340 waits for the
  // byte that rules it out. Regrouping the bytes leaves the expected codes alone but changes the
  // expected pending().
  std::vector<std::string> pieces;
  // A key without a character takes two entries, so Up is {0, 72}. Entries are narrowed to bytes
  // before comparing and must stay within 0 to 255. Rows that expect input to be swallowed mostly
  // end with an "x" key: a decoder still inside the sequence would eat that x, and the row would
  // fail instead of passing on an empty result.
  std::vector<int> codes;
  // Only the Latin-1 rows set this to false. Such rows are left out of the pasted burst, which
  // runs through a single UTF-8 decoder.
  bool utf8 = true;
};

// ESC is written as \033 throughout: an octal escape stops after three digits,
// where "\x1b" would run on into a following hex letter.
const std::vector<decoder_case> decoder_cases = {
    // Character keys and control bytes.
    {"printable ASCII",
     {"1", "2", ".", "5", "k", " ", "~", "[", "O", "$", "^", "@"},
     {'1', '2', '.', '5', 'k', ' ', '~', '[', 'O', '$', '^', '@'}},
    {"Enter (CR)", {"\r"}, {13}},
    {"Ctrl-J (LF)", {"\n"}, {10}},
    {"Backspace as DEL", {"\177"}, {8}},
    {"Backspace as BS", {"\010"}, {8}},
    {"Tab", {"\t"}, {9}},
    {"Ctrl+letters", {"\001", "\003", "\032"}, {1, 3, 26}},
    {"bytes 28-31", {"\034", "\035", "\036", "\037"}, {28, 29, 30, 31}},
    {"Ctrl+Space (NUL)", {std::string(1, '\0')}, {0, 3}},

    // Cursor and editing keys, xterm, VTE, kitty, tmux, screen.
    {"CSI arrows", {"\033[A", "\033[B", "\033[C", "\033[D"}, {0, 72, 0, 80, 0, 77, 0, 75}},
    {"CSI Home End", {"\033[H", "\033[F"}, {0, 71, 0, 79}},
    {"SS3 arrows (application cursor)",
     {"\033OA", "\033OB", "\033OC", "\033OD"},
     {0, 72, 0, 80, 0, 77, 0, 75}},
    {"SS3 Home End", {"\033OH", "\033OF"}, {0, 71, 0, 79}},
    {"CSI Ins Del PgUp PgDn", {"\033[2~", "\033[3~", "\033[5~", "\033[6~"}, {0, 82, 0, 83, 0, 73, 0, 81}},
    {"CSI 1~ 4~ Home End (linux, screen, tmux)", {"\033[1~", "\033[4~"}, {0, 71, 0, 79}},
    {"CSI 7~ 8~ Home End (rxvt)", {"\033[7~", "\033[8~"}, {0, 71, 0, 79}},
    {"CSI Z Shift+Tab", {"\033[Z"}, {0, 15}},
    {"leading zeros in a parameter", {"\033[0003~"}, {0, 83}},

    // Function keys.
    {"SS3 F1-F4", {"\033OP", "\033OQ", "\033OR", "\033OS"}, {0, 59, 0, 60, 0, 61, 0, 62}},
    {"CSI F1-F4 without parameters", {"\033[P", "\033[Q", "\033[R", "\033[S"}, {0, 59, 0, 60, 0, 61, 0, 62}},
    {"CSI 11~-15~ F1-F5 (rxvt)",
     {"\033[11~", "\033[12~", "\033[13~", "\033[14~", "\033[15~"},
     {0, 59, 0, 60, 0, 61, 0, 62, 0, 63}},
    {"CSI 17~-21~ F6-F10",
     {"\033[17~", "\033[18~", "\033[19~", "\033[20~", "\033[21~"},
     {0, 64, 0, 65, 0, 66, 0, 67, 0, 68}},
    {"CSI 23~ 24~ F11 F12", {"\033[23~", "\033[24~"}, {0, 133, 0, 134}},
    {"linux console F1-F5",
     {"\033[[A", "\033[[B", "\033[[C", "\033[[D", "\033[[E"},
     {0, 59, 0, 60, 0, 61, 0, 62, 0, 63}},
    {"rxvt Shift+F3, Shift+F10 as F13, F20", {"\033[25~", "\033[34~"}, {0, 86, 0, 93}},

    // xterm modifiers: CSI 1;m X and CSI n;m ~.
    {"Shift+F1-F4", {"\033[1;2P", "\033[1;2Q", "\033[1;2R", "\033[1;2S"}, {0, 84, 0, 85, 0, 86, 0, 87}},
    {"Ctrl+F2, Alt+F3", {"\033[1;5Q", "\033[1;3R"}, {0, 95, 0, 106}},
    {"Shift+F5, Ctrl+F6, Alt+F10", {"\033[15;2~", "\033[17;5~", "\033[21;3~"}, {0, 88, 0, 99, 0, 113}},
    {"Shift, Ctrl, Alt with F11 and F12",
     {"\033[23;2~", "\033[24;2~", "\033[23;5~", "\033[24;5~", "\033[23;3~", "\033[24;3~"},
     {0, 135, 0, 136, 0, 137, 0, 138, 0, 139, 0, 140}},
    {"Ctrl+arrows", {"\033[1;5A", "\033[1;5B", "\033[1;5C", "\033[1;5D"}, {0, 141, 0, 145, 0, 116, 0, 115}},
    {"Ctrl+editing keys",
     {"\033[1;5H", "\033[1;5F", "\033[5;5~", "\033[6;5~", "\033[2;5~", "\033[3;5~"},
     {0, 119, 0, 117, 0, 132, 0, 118, 0, 146, 0, 147}},
    {"Alt+arrows", {"\033[1;3A", "\033[1;3B", "\033[1;3C", "\033[1;3D"}, {0, 152, 0, 160, 0, 157, 0, 155}},
    {"Alt+editing keys",
     {"\033[1;3H", "\033[1;3F", "\033[5;3~", "\033[6;3~", "\033[2;3~", "\033[3;3~"},
     {0, 151, 0, 159, 0, 153, 0, 161, 0, 162, 0, 163}},
    {"Shift with editing keys gives the plain code",
     {"\033[1;2A", "\033[1;2H", "\033[3;2~"},
     {0, 72, 0, 71, 0, 83}},
    {"Alt before Ctrl before Shift",
     {"\033[1;7A", "\033[1;6D", "\033[1;8C", "\033[15;6~"},
     {0, 152, 0, 115, 0, 157, 0, 98}},
    {"modified Shift+Tab keeps its code", {"\033[1;5Z"}, {0, 15}},
    {"SS3 with a modifier (older xterm)", {"\033O5A", "\033O2P", "\033O1;5D"}, {0, 141, 0, 84, 0, 115}},

    // rxvt's own forms.
    {"rxvt Shift+arrows", {"\033[a", "\033[b", "\033[c", "\033[d"}, {0, 72, 0, 80, 0, 77, 0, 75}},
    {"rxvt Ctrl+arrows", {"\033Oa", "\033Ob", "\033Oc", "\033Od"}, {0, 141, 0, 145, 0, 116, 0, 115}},
    {"rxvt CSI n $ Shift", {"\033[7$", "\033[11$", "\033[23$", "\033[24$"}, {0, 71, 0, 84, 0, 135, 0, 136}},
    {"rxvt CSI n ^ Ctrl",
     {"\033[7^", "\033[8^", "\033[5^", "\033[6^", "\033[2^", "\033[3^", "\033[11^", "\033[24^"},
     {0, 119, 0, 117, 0, 132, 0, 118, 0, 146, 0, 147, 0, 94, 0, 138}},
    {"rxvt CSI n @ Ctrl+Shift", {"\033[2@", "\033[11@"}, {0, 146, 0, 94}},

    // Application keypad.
    {"keypad Enter and signs",
     {"\033OM", "\033Oj", "\033Ok", "\033Ol", "\033Om", "\033On", "\033Oo", "\033OX"},
     {13, '*', '+', ',', '-', '.', '/', '='}},
    {"keypad digits",
     {"\033Op", "\033Oq", "\033Or", "\033Os", "\033Ot", "\033Ou", "\033Ov", "\033Ow", "\033Ox", "\033Oy"},
     {'0', '1', '2', '3', '4', '5', '6', '7', '8', '9'}},

    // Alt as an Escape prefix.
    {"Alt+top letter row",
     {"\033q", "\033w", "\033e", "\033r", "\033t", "\033y", "\033u", "\033i", "\033o", "\033p"},
     {0, 16, 0, 17, 0, 18, 0, 19, 0, 20, 0, 21, 0, 22, 0, 23, 0, 24, 0, 25}},
    {"Alt+middle letter row",
     {"\033a", "\033s", "\033d", "\033f", "\033g", "\033h", "\033j", "\033k", "\033l"},
     {0, 30, 0, 31, 0, 32, 0, 33, 0, 34, 0, 35, 0, 36, 0, 37, 0, 38}},
    {"Alt+bottom letter row",
     {"\033z", "\033x", "\033c", "\033v", "\033b", "\033n", "\033m"},
     {0, 44, 0, 45, 0, 46, 0, 47, 0, 48, 0, 49, 0, 50}},
    {"Alt+capital letters",
     {"\033Q", "\033A", "\033Z", "\033M", "\033P"},
     {0, 16, 0, 30, 0, 44, 0, 50, 0, 25}},
    {"Alt+digits",
     {"\0331", "\0332", "\0333", "\0334", "\0335", "\0336", "\0337", "\0338", "\0339", "\0330"},
     {0, 120, 0, 121, 0, 122, 0, 123, 0, 124, 0, 125, 0, 126, 0, 127, 0, 128, 0, 129}},
    {"Alt+signs",
     {"\033-", "\033=", "\033]", "\033;", "\033'", "\033`", "\033\\", "\033,", "\033.", "\033/"},
     {0, 130, 0, 131, 0, 27, 0, 39, 0, 40, 0, 41, 0, 43, 0, 51, 0, 52, 0, 53}},
    {"Alt+Backspace, Enter, Tab",
     {"\033\177", "\033\010", "\033\r", "\033\t"},
     {0, 14, 0, 14, 0, 28, 0, 165}},
    {"Escape then a sign without Alt code", {"\033!", "\033 "}, {27, '!', 27, ' '}},
    {"Escape then a control byte", {"\033\001"}, {27, 1}},
    {"Escape then NUL", {std::string("\033") + '\0'}, {27, 0, 3}},
    {"Escape Escape, then Alt+x", {"\033\033x"}, {27, 0, 45}},
    {"Escape Escape, then Up", {"\033\033[A"}, {27, 0, 72}},
    {"Escape then a UTF-8 character", {"\033\303\251"}, {27, 130}},

    // kitty and xterm's modifyOtherKeys.
    {"kitty plain and shifted letter", {"\033[97u", "\033[97;2u"}, {'a', 'A'}},
    {"kitty Ctrl+letter", {"\033[97;5u", "\033[122;5u", "\033[65;6u"}, {1, 26, 1}},
    {"kitty Alt+letter, Alt+digit, Alt+Ctrl+letter",
     {"\033[97;3u", "\033[49;3u", "\033[120;7u"},
     {0, 30, 0, 120, 0, 45}},
    {"kitty Enter, Tab, Backspace, Escape", {"\033[13u", "\033[9u", "\033[127u", "\033[27u"}, {13, 9, 8, 27}},
    {"kitty modified Enter, Tab, Backspace",
     {"\033[13;3u", "\033[9;2u", "\033[127;3u", "\033[9;3u"},
     {0, 28, 0, 15, 0, 14, 0, 165}},
    {"kitty modified keys without a PC code give the plain one",
     {"\033[13;5u", "\033[9;5u", "\033[127;5u", "\033[27;3u"},
     {13, 9, 8, 27}},
    {"kitty accented letter", {"\033[233u"}, {130}},
    {"kitty press and repeat events count", {"\033[97;1:1u", "\033[97;1:2u"}, {'a', 'a'}},
    {"kitty release events are swallowed", {"\033[97;1:3u", "x"}, {'x'}},
    {"kitty alternate keys are ignored", {"\033[97:65;2u"}, {'A'}},
    {"kitty text parameter is ignored", {"\033[97;1;97u"}, {'a'}},
    {"kitty Ctrl with a sign is swallowed", {"\033[33;5u", "x"}, {'x'}},
    {"kitty character without code page 437 form", {"\033[9731u", "x"}, {'x'}},
    {"kitty code 0 is swallowed", {"\033[0u", "x"}, {'x'}},
    {"modifyOtherKeys Ctrl, Alt, Shift",
     {"\033[27;5;97~", "\033[27;3;120~", "\033[27;2;65~"},
     {1, 0, 45, 'A'}},
    {"modifyOtherKeys Enter", {"\033[27;5;13~", "\033[27;3;13~"}, {13, 0, 28}},
    {"modifyOtherKeys plain accented letter", {"\033[27;1;233~"}, {130}},
    {"modifyOtherKeys Ctrl with a digit is swallowed", {"\033[27;5;49~", "x"}, {'x'}},

    // UTF-8.
    {"UTF-8 two-byte characters",
     {"\303\251", "\302\265", "\302\275", "\302\240", "\303\237"},
     {130, 230, 171, 255, 225}},
    {"UTF-8 three-byte characters", {"\342\226\221", "\342\224\214"}, {176, 218}},
    {"UTF-8 look-alikes: beta, ohm sign", {"\316\262", "\342\204\246"}, {225, 234}},
    {"UTF-8 without code page 437 form is dropped", {"\342\202\254", "\360\237\230\200", "x"}, {'x'}},
    {"UTF-8 lone continuation bytes", {"\200", "\277", "x"}, {'x'}},
    {"UTF-8 impossible bytes", {"\300", "\301", "\365", "\377", "x"}, {'x'}},
    {"UTF-8 cut short by ASCII", {"\303A"}, {'A'}},
    {"UTF-8 cut short by a character", {"\342\224\303\251"}, {130}},
    {"UTF-8 cut short by a sequence", {"\342\033[A"}, {0, 72}},
    {"UTF-8 cut short by a control byte", {"\360\237\r"}, {13}},
    {"UTF-8 overlong forms", {"\300", "\200", "\340\200", "\200", "\360\200", "\200", "\200"}, {}},
    {"UTF-8 surrogate", {"\355\240", "\200", "x"}, {'x'}},
    {"UTF-8 beyond U+10FFFF", {"\364\220", "\200", "\200", "x"}, {'x'}},

    // Without UTF-8: Latin-1.
    {"Latin-1 letters and signs", {"\351", "\260", "\240", "\304"}, {130, 248, 255, 142}, false},
    {"Latin-1 without code page 437 form", {"\200", "\244", "x"}, {'x'}, false},
    {"Latin-1 UTF-8 bytes read one by one", {"\303", "\251"}, {}, false},
    {"Latin-1 sequences still work", {"\033[A", "\033OP", "\033x"}, {0, 72, 0, 59, 0, 45}, false},

    // Well formed but unknown: swallowed whole.
    {"unknown CSI n ~", {"\033[99~", "\033[16~", "\033[200~", "x"}, {'x'}},
    {"unknown CSI finals", {"\033[X", "\033[1;5X", "\033[E", "\033[I", "\033[O", "x"}, {'x'}},
    {"unknown SS3 finals", {"\033Oz", "\033OE", "\033O~", "x"}, {'x'}},
    {"device attribute reply", {"\033[?1;2c", "x"}, {'x'}},
    {"SGR mouse report", {"\033[<0;10;20M", "\033[<0;10;20m", "x"}, {'x'}},
    {"intermediate bytes", {"\033[2 q", "\033[1;5$y", "\033[$x", "x"}, {'x'}},
    {"parameter after an intermediate", {"\033[ 1A", "x"}, {'x'}},
    {"letters with other first parameters", {"\033[2A", "\033[1;2;3A", "\033O2;5A", "x"}, {'x'}},
    {"rxvt forms need one bare number", {"\033[99$", "\033[^", "\033[@", "\033[1;5^", "x"}, {'x'}},
    {"too many parameters", {"\033[1;1;1;1;1~", "\033[27;5;97;1;1~", "x"}, {'x'}},
    {"linux form with another byte", {"\033[[Z", "\033[[1", "\033[[~", "x"}, {'x'}},
    {"'[' as a final after parameters", {"\033[1[", "x"}, {'x'}},

    // Broken off: the breaking byte counts afresh.
    {"CSI broken by a control byte", {"\033[1;5\001"}, {1}},
    {"CSI broken by DEL", {"\033[1;\177"}, {8}},
    {"CSI broken by Enter", {"\033[\r"}, {13}},
    {"CSI broken by a new sequence", {"\033[12\033[A"}, {0, 72}},
    {"CSI broken by a UTF-8 character", {"\033[1;5\303\251"}, {130}},
    {"CSI broken by a lone continuation byte", {"\033[1\200", "x"}, {'x'}},
    {"SS3 broken by Tab", {"\033O\t"}, {9}},
    {"SS3 broken by Escape and Alt+x", {"\033O5\033x"}, {0, 45}},
    {"linux form broken by Enter", {"\033[[\r"}, {13}},
    {"linux form broken by a new sequence", {"\033[[\033[B"}, {0, 80}},

    // Overlong sequences and parameters.
    {"sequence beyond the length limit", {"\033[" + std::string(40, '0') + "3~", "x"}, {'x'}},
    {"very long run of separators", {"\033[" + std::string(300, ';') + "A", "x"}, {'x'}},
    {"overlong sequence broken by a control byte", {"\033[" + std::string(100, '1') + "\r"}, {13}},
    {"number beyond 32 bits does not wrap", {"\033[4294967298~", "x"}, {'x'}},
    {"modifier beyond 32 bits does not wrap", {"\033[1;4294967301A", "x"}, {'x'}},
    {"code point beyond 32 bits does not wrap", {"\033[4294967393u", "x"}, {'x'}},
    {"modifier beyond any modifier", {"\033[1;999A", "x"}, {'x'}},
};

// Brings the expected ints to the decoder's own element type so that EXPECT_EQ can compare the
// vectors directly. The conversion keeps only the low eight bits: an entry of 256 would silently
// become 0.
codes_t as_codes(const std::vector<int>& codes) { return codes_t(codes.begin(), codes.end()); }

// The result may contain NUL bytes, so its size() is what counts, not a terminator. The table
// builds its NUL rows from std::string(1, '\0') or by appending '\0', because a plain literal
// would end at the NUL.
std::string joined(const decoder_case& c) {
  std::string bytes;
  for (const std::string& piece : c.pieces) bytes += piece;
  return bytes;
}

// Whether each split position 1..size-1 falls strictly inside a piece.
std::vector<bool> inside_piece(const decoder_case& c) {
  std::vector<bool> inside;
  // Adds one entry per byte, false for the first byte of each piece. The pieces "\033[A" and
  // "\033[B" give false, true, true, false, true, true: a split before byte 3 lies between the two
  // keys, the splits before bytes 1, 2, 4 and 5 lie within one.
  for (const std::string& piece : c.pieces)
    for (std::size_t i = 0; i < piece.size(); ++i) inside.push_back(i != 0);
  return inside;  // inside[k]: the split before byte k
}

// Feeds the half-open range from `from` up to but not including `to`, so two calls that share a
// split position cover every byte exactly once. Codes are appended to what the vector already
// holds; callers clear it when they want only the new ones.
void feed(key_decoder& decoder, const std::string& bytes, std::size_t from, std::size_t to, codes_t& codes) {
  // Where char is signed, bytes from 128 up are negative here; the cast restores the byte value,
  // so \303 goes from -61 to 195.
  for (std::size_t i = from; i < to; ++i) decoder.feed(static_cast<std::uint8_t>(bytes[i]), codes);
}

TEST(KeyDecoder, CasesFedByteByByte) {
  for (const decoder_case& c : decoder_cases) {
    SCOPED_TRACE(c.label);
    const std::string bytes = joined(c);
    // A new decoder for each row keeps a row that leaves bytes held from spoiling the ones after
    // it.
    key_decoder decoder(c.utf8);
    codes_t codes;
    feed(decoder, bytes, 0, bytes.size(), codes);
    EXPECT_EQ(codes, as_codes(c.codes));
    // Each row ends on a finished key or a dropped one, so nothing may be held, even where no
    // codes are expected. The pasted burst relies on this too, since it puts rows directly behind
    // one another.
    EXPECT_FALSE(decoder.pending());
  }
}

// The decoder sees the same single bytes wherever the split falls, and pending() is const, so the
// codes must match the unsplit run. What the split adds is a look at pending() at every position,
// which is what a caller uses to decide whether to wait for more.
TEST(KeyDecoder, CasesSplitAnywhereHoldTheUnfinishedPart) {
  for (const decoder_case& c : decoder_cases) {
    SCOPED_TRACE(c.label);
    const std::string bytes = joined(c);
    const std::vector<bool> inside = inside_piece(c);
    // Starts at 1 and stops before the size, so both parts have at least one byte; a row of a
    // single byte makes no pass. The row with 300 separators has 304 bytes and makes 303 passes.
    for (std::size_t split = 1; split < bytes.size(); ++split) {
      SCOPED_TRACE("split before byte " + std::to_string(split));
      key_decoder decoder(c.utf8);
      codes_t codes;
      feed(decoder, bytes, 0, split, codes);
      // Checked both ways. A false inside a piece would make the caller give up on a sequence too
      // early; a true between pieces would make it wait after a finished key.
      EXPECT_EQ(decoder.pending(), inside[split]);
      // Continues with the same decoder and the same vector, so codes from before and after the
      // split add up to the whole row.
      feed(decoder, bytes, split, bytes.size(), codes);
      EXPECT_EQ(codes, as_codes(c.codes));
      EXPECT_FALSE(decoder.pending());
    }
  }
}

struct timeout_case {
  const char* label;
  std::string before;
  // What feeding alone gives, before any timeout. For two Escapes this is {27}: the second one
  // settles the first and is then held itself.
  std::vector<int> codes_before;
  // The expected pending() after feeding. Rows with false also expect no settled codes, which
  // checks that a timeout with nothing held gives nothing.
  bool held;
  // What timeout() alone adds. ESC [ settles to {0, 26}, because Alt+[ sends the same two bytes;
  // once a parameter such as "1;5" has followed, no key is left to mean and the list is empty.
  std::vector<int> codes_settled;
  // False in the Latin-1 row, where \351 is a whole character and gives 130 at once. In UTF-8 the
  // same byte opens a three-byte character and would be held.
  bool utf8 = true;
};

TEST(KeyDecoder, TimeoutSettlesWhatIsHeld) {
  const timeout_case cases[] = {
      {"lone Escape", "\033", {}, true, {27}},
      {"Escape after a key", "a\033", {'a'}, true, {27}},
      {"Escape Escape", "\033\033", {27}, true, {27}},
      {"ESC [ alone is Alt+[", "\033[", {}, true, {0, 26}},
      {"ESC O alone is Alt+O", "\033O", {}, true, {0, 24}},
      {"CSI with parameters", "\033[1;5", {}, true, {}},
      {"CSI with an intermediate", "\033[1;5$", {}, true, {}},
      {"SS3 with a modifier", "\033O5", {}, true, {}},
      {"linux form", "\033[[", {}, true, {}},
      {"overlong CSI", "\033[" + std::string(60, '1'), {}, true, {}},
      {"partial two-byte character", "\303", {}, true, {}},
      {"partial three-byte character", "\342\224", {}, true, {}},
      {"partial four-byte character", "\360\237\230", {}, true, {}},
      {"Latin-1 holds no character", "\351", {130}, false, {}, false},
      {"nothing held", "a", {'a'}, false, {}},
  };
  for (const timeout_case& c : cases) {
    SCOPED_TRACE(c.label);
    key_decoder decoder(c.utf8);
    codes_t codes;
    feed(decoder, c.before, 0, c.before.size(), codes);
    EXPECT_EQ(codes, as_codes(c.codes_before));
    EXPECT_EQ(decoder.pending(), c.held);
    // Drops the codes from feeding, so that the next comparison sees only what timeout() appends.
    codes.clear();
    decoder.timeout(codes);
    EXPECT_EQ(codes, as_codes(c.codes_settled));
    EXPECT_FALSE(decoder.pending());
    // Afterwards the decoder starts afresh.
    codes.clear();
    // One key of each kind: a CSI sequence, a plain character and an Alt prefix, giving 0 80, then
    // z, then 0 45. An Escape that outlived the timeout would show up as an extra 27 in front.
    const std::string after = "\033[Bz\033x";
    feed(decoder, after, 0, after.size(), codes);
    EXPECT_EQ(codes, (codes_t{0, 80, 'z', 0, 45}));
  }
}

// A paste arrives as one burst: every case of the table, shuffled and
// repeated, back to back with no pause, gives all their codes in order.
TEST(KeyDecoder, PastedBurstLosesNothing) {
  // Holds pointers into the constant table, which outlives the test, so shuffling moves no
  // strings. Each UTF-8 row comes up 20 times, usually with different neighbours, which brings out
  // state that leaks from one key into the next.
  std::vector<const decoder_case*> order;
  for (int round = 0; round < 20; ++round)
    for (const decoder_case& c : decoder_cases)
      if (c.utf8) order.push_back(&c);
  // The fixed seed makes a failure repeat on the same build. The order may still differ between
  // standard libraries, since the standard does not prescribe how std::shuffle uses the generator.
  std::mt19937 shuffler(20240607);
  std::shuffle(order.begin(), order.end(), shuffler);

  std::string burst;
  codes_t expected;
  for (const decoder_case* c : order) {
    // Bytes and expected codes grow in the same pass, so their orders agree. Joining rows is valid
    // only because none ends with bytes held: a row that ended in a lone Escape would turn a
    // following "x" into Alt+x.
    burst += joined(*c);
    expected.insert(expected.end(), c->codes.begin(), c->codes.end());
  }
  key_decoder decoder;
  codes_t codes;
  feed(decoder, burst, 0, burst.size(), codes);
  // Compared first because a difference in length shows at once that codes were lost or added,
  // which is hard to see in a dump of two long vectors.
  EXPECT_EQ(codes.size(), expected.size());
  EXPECT_EQ(codes, expected);
  EXPECT_FALSE(decoder.pending());
}

// The scan codes the decoder may give after a 0.
constexpr auto scan_codes = [] {
  // Starts with every entry false. With 256 entries, any byte can serve as an index without a
  // range check.
  std::array<bool, 256> valid{};
  // Both ends are included, so mark(3, 3) sets a single code. The gaps between the ranges matter:
  // a code in one of them, such as 42 or 114, fails the random test, so a key with a new scan code
  // must be added here as well.
  const auto mark = [&](int from, int to) {
    for (int s = from; s <= to; ++s) valid[static_cast<std::size_t>(s)] = true;
  };
  mark(3, 3);      // Ctrl+@
  mark(14, 28);    // Alt+Backspace, Shift+Tab, Alt+Q-P, Alt+[ ], Alt+Enter
  mark(30, 41);    // Alt+A-L ; ' `
  mark(43, 53);    // Alt+\ Z-M , . /
  mark(59, 68);    // F1-F10
  mark(71, 73);    // Home Up PgUp
  mark(75, 75);    // Left
  mark(77, 77);    // Right
  mark(79, 83);    // End Down PgDn Ins Del
  // Three runs of ten: Shift from 84, Ctrl from 94, Alt from 104. The code is the start of the run
  // plus the key number less one, so Alt+F3 is 104 + 2 = 106.
  mark(84, 113);   // Shift, Ctrl, Alt+F1-F10
  // In order: 115 to 119 are Ctrl with Left, Right, End, PgDn and Home; 120 to 131 are Alt+1 to
  // Alt+=; 132 is Ctrl+PgUp; 133 to 140 are F11 and F12 plain, then with Shift, Ctrl and Alt; 141
  // is Ctrl+Up.
  mark(115, 141);  // Ctrl+Left ... Alt+digits ... F11, F12 ... Ctrl+Up
  mark(145, 147);  // Ctrl+Down Ins Del
  mark(151, 153);  // Alt+Home Up PgUp
  mark(155, 155);  // Alt+Left
  mark(157, 157);  // Alt+Right
  mark(159, 163);  // Alt+End Down PgDn Ins Del
  mark(165, 165);  // Alt+Tab
  return valid;
}();

// Checks the codes of one step: every 0 is followed by a scan code.
void expect_valid_pairs(const codes_t& codes, std::size_t step) {
  for (std::size_t i = 0; i < codes.size(); ++i) {
    // Any other value is a character code and stands alone. In {27, 0, 3} the 27 is passed over,
    // then 0 and 3 are checked as a pair.
    if (codes[i] != 0) continue;
    // Must come before the lookup, which reads codes[i + 1]. As the caller clears the vector at
    // every step, this also demands that both halves of a pair come out of the same call.
    ASSERT_LT(i + 1, codes.size()) << "a 0 without its scan code at step " << step;
    ASSERT_TRUE(scan_codes[codes[i + 1]]) << "0 then " << int{codes[i + 1]} << " at step " << step;
    // Steps over the scan code, which would otherwise be read as a character code of its own.
    ++i;
  }
}

// Bytes that end whatever is held and come out as themselves, even after an
// Escape: the controls without an Alt form.
bool ends_everything(std::uint8_t b) {
  // NUL is left out because it gives 0 and 3, and Escape because it is held. Backspace, Tab and
  // Enter have Alt forms: after an Escape they give 0 with 14, 165 or 28 instead of themselves.
  // Line feed stays in and gives 10 even then.
  return b != 0 && b < 0x20 && b != 0x1B && b != '\b' && b != '\t' && b != '\r';
}

TEST(KeyDecoder, RandomBytesGiveWellFormedCodes) {
  // Half the bytes from the ones that build sequences, so that deep states are
  // reached often; the other half anything at all.
  const std::string builders =
      "\033\033\033[[[OO;;;:0123456789~~ABCDHFPQRSZabcdjuyM$$^^@@?< \r\t\177\010"
      "\302\303\342\355\360\364\200\251\277";
  for (const bool utf8 : {true, false}) {
    SCOPED_TRACE(utf8 ? "UTF-8" : "Latin-1");
    // Seeded anew for each mode, so both start from the same numbers. The streams can drift apart
    // later, because an extra number is drawn whenever bytes are held.
    std::mt19937 random(12345);
    std::uniform_int_distribution<int> any_byte(0, 255);
    // The distribution includes its upper bound, hence size() - 1. A byte repeated in the string
    // is drawn more often, which is how Escape and '[' get their weight.
    std::uniform_int_distribution<std::size_t> builder(0, builders.size() - 1);
    std::uniform_int_distribution<int> percent(0, 99);
    // One decoder lives through all the steps, so each byte meets whatever state the earlier ones
    // left behind.
    key_decoder decoder(utf8);
    codes_t codes;
    for (std::size_t step = 0; step < 300000; ++step) {
      const auto byte =
          static_cast<std::uint8_t>(percent(random) < 50 ? builders[builder(random)] : any_byte(random));
      codes.clear();
      decoder.feed(byte, codes);
      // The longest result is a held Escape settled as 27 followed by a pair, as when NUL follows
      // Escape: 27, 0, 3.
      ASSERT_LE(codes.size(), 3u) << "step " << step;
      expect_valid_pairs(codes, step);
      // A failed ASSERT in the helper returns only from the helper. Without this check the loop
      // would run on and report the same trouble over and over.
      if (HasFatalFailure()) return;
      if (ends_everything(byte)) {
        // Nothing that was held survives such a byte, so nothing can pile up.
        ASSERT_FALSE(decoder.pending()) << "step " << step;
        // Guards the next line, since back() on an empty vector is undefined.
        ASSERT_FALSE(codes.empty()) << "step " << step;
        // Only the last code is compared, because a held Escape may come out first: Escape and
        // then byte 1 give 27, 1.
        ASSERT_EQ(codes.back(), byte) << "step " << step;
      }
      // The order of the two conditions means a number is drawn only while bytes are held. About
      // one such step in a hundred times out, rare enough for long sequences to build up and
      // frequent enough to settle many different states.
      if (decoder.pending() && percent(random) == 0) {
        codes.clear();
        decoder.timeout(codes);
        ASSERT_FALSE(decoder.pending()) << "step " << step;
        // One fewer than for feed(), as no new byte adds a code: the most that can come out is a
        // pair, such as 0, 26 for ESC [.
        ASSERT_LE(codes.size(), 2u) << "step " << step;
        expect_valid_pairs(codes, step);
        if (HasFatalFailure()) return;
      }
    }
  }
}

}  // namespace
}  // namespace console
