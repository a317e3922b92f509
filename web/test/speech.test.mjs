// What a screen reader hears: the status line, a polite live region, says
// each question and each result once, as sentences read off the program's
// own screen, and says when the program has ended.

import { after, before, describe, test } from 'node:test';
import assert from 'node:assert/strict';
import { open_session } from './support/session.mjs';
import { press } from './support/screens.mjs';

const value_prompt = 'Enter resistor value in ohms:';
const tolerance_prompt = 'Enter tolerance value (A=5%, B=10% or C=20%)';
const question = 'Do another calculation? (Y/n)';
const standard = 'Standard value: E6, E12 and E24 series.';

// Each script starts on a fresh page; `heard` is everything the live region
// says after the first question, in order.
const scripts = [
  {
    program: 'ohms',
    keys: ['4', '7', '0', '0', 'Enter', 'a', 'y', '4', '.', '8', 'b', 'n'],
    heard: [
      tolerance_prompt,
      `4700 ohms, 5 %: yellow, purple, red, gold; minimum 4465 ohms, maximum 4935 ohms. ${standard} ${question}`,
      value_prompt,
      tolerance_prompt,
      '4.8 ohms, 10 %: yellow, gray, gold, silver; minimum 4.32 ohms, maximum 5.28 ohms. ' +
        `Not a standard value; nearest E24 values: 4.7 and 5.1 ohms. ${question}`,
      'ohms has ended: press any key to start it again.',
    ],
  },
  {
    program: 'minmax',
    keys: ['4', '7', 'Backspace', '7', '0', '0', 'Enter', 'Enter', 'PageDown', '1'],
    heard: [
      tolerance_prompt,
      `4700 ohms, 5 %: minimum 4465 ohms, maximum 4935 ohms. ${standard} ${question}`,
      'minmax has ended: press any key to start it again.',
      value_prompt,
    ],
  },
];

describe('the live region', () => {
  let session;
  before(async () => {
    session = await open_session();
  });
  after(async () => {
    await session?.close();
  });

  for (const { program, keys, heard } of scripts) {
    test(`${program}: ${keys.join(' ')} is heard as each question and result once`, async () => {
      const page = await session.new_page(`?program=${program}`);
      const region = await page.$eval('#status', (status) => ({
        role: status.getAttribute('role'),
        atomic: status.getAttribute('aria-atomic'),
        text: status.textContent,
      }));
      assert.deepEqual(region, { role: 'status', atomic: 'true', text: value_prompt });
      await page.evaluate(() => {
        window.heard = [];
        const status = document.getElementById('status');
        new MutationObserver(() => window.heard.push(status.textContent)).observe(status, {
          childList: true,
          characterData: true,
          subtree: true,
        });
      });
      await press(page, ...keys);
      assert.deepEqual(await page.evaluate(() => window.heard), heard);
      assert.deepEqual(page.errors, []);
      await page.close();
    });
  }
});
