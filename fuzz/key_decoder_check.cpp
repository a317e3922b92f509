// What must hold of the key decoder whatever bytes arrive and wherever the
// pauses fall:
// - key codes come in whole keys: every 0 is followed, in the same call, by a
//   scan code, which is never 0;
// - what it holds stays bounded: a byte completes at most three codes, a
//   pause at most two; a pause always leaves nothing held, and so does every
//   C0 control byte but Escape, and DEL;
// - between keys a byte means what the contract says: a plain character is
//   its own code, Backspace (8 or 127) is 8, NUL is Ctrl+2 (0, 3), Escape and
//   a UTF-8 lead byte are held, any other byte from 128 up is dropped (Latin-1:
//   the character it is); a pause right after a lone Escape gives 27;
// - wherever nothing is held the decoder is as good as new: a pause there does
//   nothing, and a fresh decoder carries on with the same codes.

#include <cstdio>
#include <string>
#include <utility>
#include <vector>

#include "console/cp437.h"
#include "console/key_decoder.h"
#include "fuzz/checks.h"
#include "fuzz/terminal_script.h"

namespace fuzz {

namespace {

using codes = std::vector<std::uint8_t>;

constexpr std::uint8_t esc = 0x1B;
constexpr std::size_t most_codes_per_byte = 3;   // Alt+NUL: Escape, then 0 and 3
constexpr std::size_t most_codes_per_pause = 2;  // a settled Alt+[ or Alt+O

// One thing that happens at the decoder: a byte arrives, or a pause.
struct event {
  bool pause;
  std::uint8_t byte;
};

std::vector<event> events_of(const std::vector<std::string>& runs) {
  std::vector<event> events;
  for (std::size_t r = 0; r < runs.size(); ++r) {
    if (r > 0) events.push_back({true, 0});
    for (char c : runs[r]) events.push_back({false, static_cast<std::uint8_t>(c)});
  }
  events.push_back({true, 0});  // the input ends: whatever is held settles
  return events;
}

std::string hex(const codes& c, std::size_t from = 0) {
  std::string text;
  for (std::size_t i = from; i < c.size(); ++i) {
    char one[8];
    std::snprintf(one, sizeof one, "%s%u", i == from ? "" : " ", c[i]);
    text += one;
  }
  return "[" + text + "]";
}

std::string where(std::size_t index, const event& e) {
  if (e.pause) return "at event " + std::to_string(index) + " (a pause)";
  char text[64];
  std::snprintf(text, sizeof text, "at event %zu (byte 0x%02X)", index, e.byte);
  return text;
}

// Whether codes[from..] are whole keys.
std::string unpaired(const codes& c, std::size_t from) {
  for (std::size_t i = from; i < c.size(); ++i) {
    if (c[i] != 0) continue;
    if (i + 1 == c.size()) return "a 0 without its scan code";
    if (c[i + 1] == 0) return "a scan code of 0";
    ++i;
  }
  return {};
}

// What a byte between keys must give, and whether it leaves bytes held.
struct between_keys {
  codes given;
  bool held;
};

between_keys expected_between_keys(std::uint8_t byte, bool utf8) {
  if (byte == esc) return {{}, true};
  if (byte == 0) return {{0, 3}, false};
  if (byte == 0x08 || byte == 0x7F) return {{8}, false};
  if (byte < 0x80) return {{byte}, false};
  if (utf8) return {{}, byte >= 0xC2 && byte <= 0xF4};
  const int shown = console::unicode_to_cp437(byte);
  if (shown > 0) return {{static_cast<std::uint8_t>(shown)}, false};
  return {{}, false};
}

bool settles_everything(std::uint8_t byte) { return (byte < 0x20 && byte != esc) || byte == 0x7F; }

// A small deterministic generator, seeded from the input, so that a failing
// input fails the same way every time it is replayed.
struct choices {
  std::uint64_t state;
  explicit choices(const std::uint8_t* data, std::size_t size) : state(0x9E3779B97F4A7C15ull) {
    for (std::size_t i = 0; i < size; ++i) state = (state ^ data[i]) * 0x100000001B3ull;
    if (state == 0) state = 1;
  }
  unsigned next(unsigned bound) {
    state ^= state << 13;
    state ^= state >> 7;
    state ^= state << 17;
    return static_cast<unsigned>(state % bound);
  }
};

// The reference run: every property of a single event checked as it happens.
std::string run_reference(const std::vector<event>& events, bool utf8, codes& all) {
  console::key_decoder decoder(utf8);
  bool lone_escape = false;  // the last event was an Escape between keys
  for (std::size_t i = 0; i < events.size(); ++i) {
    const event& e = events[i];
    const bool after_lone_escape = std::exchange(lone_escape, false);
    const bool held_before = decoder.pending();
    const std::size_t from = all.size();
    if (e.pause)
      decoder.timeout(all);
    else
      decoder.feed(e.byte, all);
    const std::size_t given = all.size() - from;
    const bool held_after = decoder.pending();

    if (const std::string problem = unpaired(all, from); !problem.empty())
      return where(i, e) + ": " + problem + " in " + hex(all, from);
    if (e.pause) {
      if (given > most_codes_per_pause)
        return where(i, e) + ": " + std::to_string(given) + " codes from one pause";
      if (held_after) return where(i, e) + ": bytes still held after a pause";
      if (!held_before && given != 0)
        return where(i, e) + ": a pause with nothing held gave " + hex(all, from);
      if (after_lone_escape && !(given == 1 && all.back() == esc))
        return where(i, e) + ": a lone Escape settled as " + hex(all, from) + ", not 27";
      continue;
    }
    if (given > most_codes_per_byte)
      return where(i, e) + ": " + std::to_string(given) + " codes from one byte: " + hex(all, from);
    if (settles_everything(e.byte) && held_after) return where(i, e) + ": a control byte left bytes held";
    if (!held_before) {
      lone_escape = e.byte == esc;
      const between_keys expected = expected_between_keys(e.byte, utf8);
      const codes got(all.begin() + static_cast<std::ptrdiff_t>(from), all.end());
      if (got != expected.given)
        return where(i, e) + ": between keys gave " + hex(got) + ", not " + hex(expected.given);
      if (held_after != expected.held)
        return where(i, e) +
               (held_after ? ": held, though it begins nothing" : ": not held, though it begins a sequence");
    }
  }
  return {};
}

// The same events, told differently: each call's codes into a vector of its
// own, and wherever nothing is held, now and then an extra pause or a fresh
// decoder that takes over.
codes run_retold(const std::vector<event>& events, bool utf8, choices& choose) {
  console::key_decoder decoder(utf8);
  codes all, one_call;
  for (const event& e : events) {
    one_call.clear();
    if (e.pause)
      decoder.timeout(one_call);
    else
      decoder.feed(e.byte, one_call);
    all.insert(all.end(), one_call.begin(), one_call.end());
    if (decoder.pending()) continue;
    switch (choose.next(4)) {
      case 0: decoder = console::key_decoder(utf8); break;
      case 1:
        one_call.clear();
        decoder.timeout(one_call);
        all.insert(all.end(), one_call.begin(), one_call.end());
        break;
      default: break;
    }
  }
  return all;
}

}  // namespace

std::string check_key_decoder(const std::uint8_t* data, std::size_t size) {
  if (size == 0 || size > longest_input) return {};
  const bool utf8 = (data[0] & 1) == 0;
  const std::vector<event> events = events_of(runs_between_pauses(data + 1, size - 1));

  codes reference;
  if (std::string problem = run_reference(events, utf8, reference); !problem.empty())
    return (utf8 ? "UTF-8 decoder " : "Latin-1 decoder ") + problem;

  choices choose(data, size);
  const codes retold = run_retold(events, utf8, choose);
  if (retold != reference)
    return std::string(utf8 ? "UTF-8" : "Latin-1") + " decoder: told differently it gave " + hex(retold) +
           " instead of " + hex(reference);
  return {};
}

}  // namespace fuzz
