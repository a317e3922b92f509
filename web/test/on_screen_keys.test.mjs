// The on-screen keys on a phone: each tap sends what the keyboard's key
// sends, and after each the screen is the in-memory host's, as for typed keys;
// and the phone's own keyboard, once the screen is tapped.

import { after, before, describe, test } from 'node:test';
import assert from 'node:assert/strict';
import { open_session } from './support/session.mjs';
import { tap_on_screen, type_and_compare } from './support/screens.mjs';

const phone = { width: 390, height: 844, hasTouch: true, isMobile: true };

// Between them every on-screen key: the digits, the point, Backspace, Enter,
// A, B, C, Y, N and Q.
const scripts = [
  {
    program: 'ohms',
    keys: ['1', '2', 'Backspace', 'Backspace', '3', '4', 'Enter', 'c', 'y', '.', '5', '6', 'b', 'y', '8', '9', '0', 'Enter', 'a', 'n', '7', 'q'],
  },
  {
    program: 'minmax',
    keys: ['4', '7', '0', '0', 'Enter', 'Enter', 'y', '2', '.', '2', 'q'],
  },
];

describe('the on-screen keys', () => {
  let session;
  before(async () => {
    session = await open_session({ scale: 3 });
  });
  after(async () => {
    await session?.close();
  });

  for (const { program, keys } of scripts) {
    test(`${program}: ${keys.join(' ')} tapped`, async () => {
      const page = await session.new_page(`?program=${program}`, phone);
      await type_and_compare(page, program, keys, tap_on_screen);
      assert.deepEqual(page.errors, []);
      await page.close();
    });
  }

  test('a tap on the screen gives it the phone\'s own keyboard, whose text arrives without key events', async () => {
    const page = await session.new_page('?program=ohms', phone);
    await page.evaluate(() => document.activeElement.blur());
    await page.tap('#terminal');
    assert.equal(await page.evaluate(() => document.activeElement.classList.contains('xterm-helper-textarea')), true);
    // Characters as a phone's keyboard types them: text put in, no key pressed.
    const phone_keyboard = async (tab, key) => {
      if (key.length === 1) await tab.keyboard.sendCharacter(key);
      else await tab.keyboard.press(key);
      await tab.evaluate(() => window.resistor_page.when_idle());
    };
    await type_and_compare(page, 'ohms', ['4', '.', '7', 'a', 'y', '2', '2', 'Enter', 'c'], phone_keyboard);
    assert.deepEqual(page.errors, []);
    await page.close();
  });

  test('the keys can be shown and hidden by anyone, from the button beside the Program list', async () => {
    const page = await session.new_page('?program=ohms', { width: 1280, height: 800 });
    const shown = () => page.$eval('#keys', (keys) => keys.getBoundingClientRect().height > 0);
    const expanded = () => page.$eval('#keys-toggle', (button) => button.getAttribute('aria-expanded'));
    assert.deepEqual([await shown(), await expanded()], [false, 'false'], 'hidden at first without a touch screen');
    await page.click('#keys-toggle');
    assert.deepEqual([await shown(), await expanded()], [true, 'true']);
    await page.click('#keys-toggle');
    assert.deepEqual([await shown(), await expanded()], [false, 'false']);
    await page.close();
  });
});
