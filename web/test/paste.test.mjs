// A paste of a megabyte of keys into the page: the program takes them as it
// would on a terminal, the page answers events all the while, and the screen
// after the paste is the in-memory host's for the same bytes.

import { after, before, describe, test } from 'node:test';
import assert from 'node:assert/strict';
import { open_session } from './support/session.mjs';
import { assert_same_screen, expected_screen_after_paste, shown_screen } from './support/screens.mjs';

// Keys a terminal sends, of every kind the prompts treat apart: digits, the
// point, Backspace, Enter, the tolerance letters and F7 to F9, Y, cursor and
// other function keys, Escape before another key, and keys that mean nothing.
// Q, N and Page Down are left out: they end the program, and what follows
// them in a paste would go to no program, on the page as on a terminal.
const single_keys = [
  '0', '1', '2', '3', '4', '5', '6', '7', '8', '9', '.', '.', '\x7f', '\x7f', '\r', '\r',
  'a', 'B', 'c', 'y', 'Y', 'x', ' ', '\x1b[A', '\x1b[D', '\x1b[H', '\x1bOP', '\x1b[18~', '\x1b[19~', '\x1b[20~', '\x1b', '\x03',
];
const tolerances = ['a', 'b', 'c', 'A', '\r', '\x1b[18~', '\x1b[19~', '\x1b[20~'];

// `size` bytes of keys from a fixed seed: whole calculations (digits, Enter,
// a tolerance, Y) mixed with runs of single keys. Ends on a whole key.
function mixed_keys(size, seed) {
  let state = seed;
  const next = (n) => {
    state = (Math.imul(state, 1103515245) + 12345) >>> 0;
    return (state >>> 8) % n;
  };
  const parts = [];
  let length = 0;
  while (length < size) {
    let part;
    if (next(2) === 0) {
      const digits = Array.from({ length: 1 + next(4) }, () => String(1 + next(9))).join('');
      part = `${digits}\r${tolerances[next(tolerances.length)]}y`;
    } else {
      part = Array.from({ length: 1 + next(6) }, () => single_keys[next(single_keys.length)]).join('');
    }
    if (length + part.length > size) part = '0'.repeat(size - length);
    parts.push(part);
    length += part.length;
  }
  return parts.join('');
}

describe('a large paste', () => {
  let session;
  before(async () => {
    session = await open_session();
  });
  after(async () => {
    await session?.close();
  });

  for (const program of ['ohms', 'minmax']) {
    test(`a megabyte of mixed keys into ${program} ends on the terminal's screen, the page answering throughout`, async () => {
      const keys = mixed_keys(1 << 20, program === 'ohms' ? 1 : 2);
      const expected = expected_screen_after_paste(program, keys);
      const page = await session.new_page(`?program=${program}`);

      await page.evaluate((text) => window.resistor_page.terminal.paste(text), keys);
      // Mid-paste, the page still takes a click and answers it.
      const queued = await page.evaluate(() => window.resistor_page.queued_keys);
      assert.ok(queued > 0, 'the paste is still being worked through');
      const toggled_from = await page.$eval('#keys-toggle', (button) => button.getAttribute('aria-expanded'));
      await page.click('#keys-toggle');
      const mid = await page.evaluate(() => ({
        toggled: document.getElementById('keys-toggle').getAttribute('aria-expanded'),
        queued: window.resistor_page.queued_keys,
      }));
      assert.notEqual(mid.toggled, toggled_from, 'the click was answered');
      assert.ok(mid.queued > 0, `the click was answered before the paste was through (${mid.queued} bytes left)`);

      await page.waitForFunction(() => window.resistor_page.queued_keys === 0 && window.resistor_page.idle(), {
        timeout: 600_000,
        polling: 500,
      });
      assert.equal(await page.evaluate(() => window.resistor_page.phase), 'running');
      assert_same_screen(expected, await shown_screen(page), `${program} after the paste`);
      // What the terminal held unparsed stayed far below its 50 MB limit.
      const most = await page.evaluate(() => window.resistor_page.most_pending_bytes);
      assert.ok(most < 4_000_000, `at most ${most} bytes were waiting in the terminal`);
      assert.deepEqual(page.errors, []);
      await page.close();
    });
  }
});
