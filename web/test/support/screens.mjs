// Screens: the ones the in-memory host gives for a key script (from the
// native expected_screens tool), the one the page's terminal shows, and the
// comparison of the two cell by cell: character, colours, and the cursor.

import { execFileSync } from 'node:child_process';
import { existsSync } from 'node:fs';
import { join } from 'node:path';
import assert from 'node:assert/strict';
import { root } from './root.mjs';

const tool = process.env.RESISTOR_EXPECTED_SCREENS ?? join(root, 'build/web/expected_screens');

// The text-mode palette (console/palette.h), 0xRRGGBB by colour number.
export const text_mode_palette = [
  0x000000, 0x0000aa, 0x00aa00, 0x00aaaa, 0xaa0000, 0xaa00aa, 0xaa5500, 0xaaaaaa,
  0x555555, 0x5555ff, 0x55ff55, 0x55ffff, 0xff5555, 0xff55ff, 0xffff55, 0xffffff,
];

// What xterm.js reports for each key that the scripts press (its defaults:
// normal cursor keys, Backspace as DEL). A character key reports itself.
const terminal_bytes = {
  Enter: '\r',
  Backspace: '\x7f',
  Escape: '\x1b',
  Tab: '\t',
  ArrowUp: '\x1b[A',
  ArrowDown: '\x1b[B',
  ArrowRight: '\x1b[C',
  ArrowLeft: '\x1b[D',
  Home: '\x1b[H',
  End: '\x1b[F',
  PageUp: '\x1b[5~',
  PageDown: '\x1b[6~',
  F1: '\x1bOP',
  F7: '\x1b[18~',
  F8: '\x1b[19~',
  F9: '\x1b[20~',
};

export function bytes_of(key) {
  if (key.length === 1) return key;
  const bytes = terminal_bytes[key];
  if (bytes === undefined) throw new Error(`no terminal bytes known for the key ${key}`);
  return bytes;
}

// The screens the in-memory host shows for `keys` (puppeteer key names):
// before the first key and after each one; a key after the program ended
// starts it again.
export function expected_screens(program, keys) {
  if (!existsSync(tool)) throw new Error(`${tool} not found: build the native tests first (make build)`);
  const json = execFileSync(tool, [program, ...keys.map(bytes_of)], { encoding: 'utf8' });
  const { screens } = JSON.parse(json);
  assert.equal(screens.length, keys.length + 1, 'one screen before the keys and one after each');
  return screens_of(screens);
}

// The tool's screens with each cell's colours as 0xRRGGBB.
function screens_of(screens) {
  return screens.map((s) => ({
    cursor: s.cursor,
    rows: s.rows,
    // Per cell, the colours it shows: text and background as 0xRRGGBB.
    colours: s.attributes.map((digits) =>
      Array.from({ length: 80 }, (_, x) => {
        const attribute = parseInt(digits.slice(2 * x, 2 * x + 2), 16);
        return { text: text_mode_palette[attribute & 0x0f], background: text_mode_palette[(attribute >> 4) & 0x07] };
      }),
    ),
  }));
}

// The screen the in-memory host shows once the program has taken `bytes`,
// arriving all at once as a paste does.
export function expected_screen_after_paste(program, bytes) {
  if (!existsSync(tool)) throw new Error(`${tool} not found: build the native tests first (make build)`);
  const json = execFileSync(tool, [program, '-'], { input: bytes, encoding: 'utf8', maxBuffer: 1 << 24 });
  return screens_of(JSON.parse(json).screens)[1];
}

// The page's terminal as the user sees it: each cell's character and its
// colours as shown (a default colour is the theme's, a palette colour the
// theme's entry), and the cursor, 1-based like the console's.
export function shown_screen(page) {
  return page.evaluate(() => {
    const terminal = window.resistor_page.terminal;
    const theme = terminal.options.theme;
    const ansi = [
      'black', 'red', 'green', 'yellow', 'blue', 'magenta', 'cyan', 'white',
      'brightBlack', 'brightRed', 'brightGreen', 'brightYellow',
      'brightBlue', 'brightMagenta', 'brightCyan', 'brightWhite',
    ].map((name) => parseInt(theme[name].slice(1), 16));
    const shown = (rgb, palette, colour, fallback) => (rgb ? colour : palette ? ansi[colour] : fallback);
    const buffer = terminal.buffer.active;
    const rows = [];
    const colours = [];
    for (let y = 0; y < terminal.rows; ++y) {
      const line = buffer.getLine(buffer.viewportY + y);
      let text = '';
      const row_colours = [];
      for (let x = 0; x < terminal.cols; ++x) {
        const cell = line.getCell(x);
        text += cell.getChars() || ' ';
        let fg = shown(cell.isFgRGB(), cell.isFgPalette(), cell.getFgColor(), parseInt(theme.foreground.slice(1), 16));
        let bg = shown(cell.isBgRGB(), cell.isBgPalette(), cell.getBgColor(), parseInt(theme.background.slice(1), 16));
        if (cell.isInverse()) [fg, bg] = [bg, fg];
        row_colours.push({ text: fg, background: bg });
      }
      rows.push(text);
      colours.push(row_colours);
    }
    return { cursor: { x: buffer.cursorX + 1, y: buffer.cursorY + 1 }, rows, colours };
  });
}

// 0xRRGGBB as six hexadecimal digits, for messages and comparisons.
export const hex = (rgb) => rgb.toString(16).padStart(6, '0');

// The differences between two screens, as lines for a failure message: rows
// whose text differs, cells whose colours differ (a space's text colour cannot
// be seen and is left out), and the cursor.
export function screen_differences(expected, actual) {
  const found = [];
  for (let y = 0; y < 25; ++y) {
    if (expected.rows[y] !== actual.rows[y]) {
      found.push(`row ${y + 1} expected |${expected.rows[y]}|`);
      found.push(`row ${y + 1} shown    |${actual.rows[y]}|`);
    }
    const chars = [...expected.rows[y]];
    for (let x = 0; x < 80; ++x) {
      const want = expected.colours[y][x];
      const got = actual.colours[y][x];
      const text_seen = chars[x] !== ' ';
      if (want.background !== got.background || (text_seen && want.text !== got.text)) {
        found.push(
          `cell (${x + 1}, ${y + 1}) '${chars[x]}': expected ${hex(want.text)} on ${hex(want.background)}, ` +
            `shown ${hex(got.text)} on ${hex(got.background)}`,
        );
      }
    }
  }
  if (expected.cursor.x !== actual.cursor.x || expected.cursor.y !== actual.cursor.y) {
    found.push(
      `cursor expected at (${expected.cursor.x}, ${expected.cursor.y}), ` +
        `shown at (${actual.cursor.x}, ${actual.cursor.y})`,
    );
  }
  return found;
}

// Fails with the differences (the first 20) and the whole shown screen.
export function assert_same_screen(expected, actual, label) {
  const found = screen_differences(expected, actual);
  if (found.length === 0) return;
  const shown = actual.rows.map((row, y) => `${String(y + 1).padStart(2)}|${row}|`).join('\n');
  assert.fail(`${label}: the page shows another screen\n${found.slice(0, 20).join('\n')}\nshown:\n${shown}`);
}

// Presses `keys` on the page one after the other, each once the page has
// handled the one before.
export async function press(page, ...keys) {
  for (const key of keys) {
    await page.keyboard.press(key);
    await page.evaluate(() => window.resistor_page.when_idle());
  }
}

// Taps the on-screen key that stands for `key` (a puppeteer key name) and
// waits until the page has handled it.
export async function tap_on_screen(page, key) {
  await page.tap(`#keys button[data-key="${key}"]`);
  await page.evaluate(() => window.resistor_page.when_idle());
}

// Types `keys` into the page one at a time (with `press_one`, the keyboard's
// keys by default) and after each compares the terminal with the in-memory
// host's screen. Also checks that the terminal reported for each key the
// bytes the expected screens were made from.
export async function type_and_compare(page, program, keys, press_one = press) {
  const screens = expected_screens(program, keys);
  assert_same_screen(screens[0], await shown_screen(page), 'before the first key');
  const reported_before = await page.evaluate(() => window.resistor_page.reported.length);
  for (const [i, key] of keys.entries()) {
    await press_one(page, key);
    const reported = await page.evaluate((n) => window.resistor_page.reported.slice(n), reported_before);
    assert.deepEqual(reported.at(-1), bytes_of(key), `what the terminal reported for ${key}`);
    assert.equal(reported.length, i + 1, `one report for each key up to ${key}`);
    assert_same_screen(screens[i + 1], await shown_screen(page), `after key ${i + 1} (${key}) of ${keys.join(' ')}`);
  }
}
