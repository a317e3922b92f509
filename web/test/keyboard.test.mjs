// The classic view by keyboard alone: Tab and Shift+Tab move between the
// terminal and the rest of the page, the Program list switches only when the
// choice is made and leaves focus where it is, the browser keeps its own
// shortcuts, and every key the programs read still reaches them.

import { after, before, describe, test } from 'node:test';
import assert from 'node:assert/strict';
import { open_session } from './support/session.mjs';
import { assert_same_screen, expected_screens, press, shown_screen, type_and_compare } from './support/screens.mjs';

// What has focus: the terminal, or the id of another element.
const focused = (page) =>
  page.evaluate(() => {
    const element = document.activeElement;
    if (element.classList.contains('xterm-helper-textarea')) return 'terminal';
    return element.id || element.tagName.toLowerCase();
  });

const reported_count = (page) => page.evaluate(() => window.resistor_page.reported.length);
const program_of = (page) => page.evaluate(() => window.resistor_page.program);

// Records, from the window's capture phase on, whether each key's default was prevented.
async function watch_defaults(page) {
  await page.evaluate(() => {
    window.key_events = [];
    window.addEventListener('keydown', (event) => window.key_events.push(event), true);
  });
}
const defaults = (page) =>
  page.evaluate(() =>
    Object.fromEntries(window.key_events.splice(0).map((event) => [event.key, event.defaultPrevented])),
  );

describe('the classic view by keyboard', () => {
  let session;
  before(async () => {
    session = await open_session();
  });
  after(async () => {
    await session?.close();
  });

  test('from load, Shift+Tab reaches the Program list and Tab comes back, the program getting neither', async () => {
    const page = await session.new_page('?program=ohms');
    assert.equal(await focused(page), 'terminal');
    const before_keys = await reported_count(page);
    const path = [];
    for (const key of [['Shift', 'Tab'], ['Shift', 'Tab'], ['Tab'], ['Tab']]) {
      for (const down of key.slice(0, -1)) await page.keyboard.down(down);
      await page.keyboard.press(key.at(-1));
      for (const down of key.slice(0, -1)) await page.keyboard.up(down);
      path.push(await focused(page));
    }
    assert.deepEqual(path, ['keys-toggle', 'program', 'keys-toggle', 'terminal']);
    assert.equal(await reported_count(page), before_keys, 'no Tab reached the program');
    assert.deepEqual(page.errors, []);
    await page.close();
  });

  test('a Tab at the closing question leaves the screen and starts no new calculation', async () => {
    const keys = ['4', '7', '0', '0', 'Enter', 'a'];
    const screens = expected_screens('ohms', keys);
    const page = await session.new_page('?program=ohms');
    await press(page, ...keys);
    await page.keyboard.press('Tab');
    await page.evaluate(() => window.resistor_page.when_idle());
    assert.notEqual(await focused(page), 'terminal');
    assert_same_screen(screens.at(-1), await shown_screen(page), 'after the Tab');
    await page.close();
  });

  test('the browser keeps F5 and Ctrl+F; F7, F8 and F9 reach the program as 5 %, 10 % and 20 %', async () => {
    const page = await session.new_page('?program=minmax');
    await watch_defaults(page);
    const before_keys = await reported_count(page);
    await page.keyboard.press('F5');
    await page.keyboard.down('Control');
    await page.keyboard.press('KeyF');
    await page.keyboard.up('Control');
    await page.keyboard.press('F12');
    const kept = await defaults(page);
    assert.deepEqual(
      { F5: kept.F5, f: kept.f, F12: kept.F12 },
      { F5: false, f: false, F12: false },
      'the browser may act on its keys',
    );
    assert.equal(await reported_count(page), before_keys, 'none of them reached the program');

    // Each function key, at the tolerance prompt, on a page of its own.
    for (const key of ['F7', 'F8', 'F9']) {
      const keyed = await session.new_page('?program=minmax');
      await watch_defaults(keyed);
      await type_and_compare(keyed, 'minmax', ['4', '7', 'Enter', key]);
      assert.equal((await defaults(keyed))[key], true, `${key} does nothing else in the browser`);
      assert.deepEqual(keyed.errors, []);
      await keyed.close();
    }
    await page.close();
  });

  test('the Program list switches on Enter or on leaving it, never while browsing it, and keeps focus', async () => {
    const [ohms_start] = expected_screens('ohms', []);
    const [minmax_start] = expected_screens('minmax', []);
    const page = await session.new_page('?program=ohms');
    await page.focus('#program');

    await page.keyboard.press('ArrowDown');
    assert.equal(await page.$eval('#program', (select) => select.value), 'minmax');
    assert.equal(await program_of(page), 'ohms', 'browsing the list switches nothing');
    assert_same_screen(ohms_start, await shown_screen(page), 'ohms while minmax is only browsed to');

    await page.keyboard.press('Enter');
    await page.waitForFunction(() => window.resistor_page.program === 'minmax' && window.resistor_page.idle());
    assert_same_screen(minmax_start, await shown_screen(page), 'minmax after Enter');
    assert.equal(await focused(page), 'program', 'focus stays on the list');

    await page.keyboard.press('ArrowUp');
    assert.equal(await program_of(page), 'minmax');
    await page.keyboard.press('Tab');
    await page.waitForFunction(() => window.resistor_page.program === 'ohms' && window.resistor_page.idle());
    assert_same_screen(ohms_start, await shown_screen(page), 'ohms after leaving the list');
    assert.equal(await focused(page), 'keys-toggle', 'focus goes where Tab takes it');
    assert.equal(new URL(page.url()).searchParams.get('program'), 'ohms');
    assert.deepEqual(page.errors, []);
    await page.close();
  });
});
