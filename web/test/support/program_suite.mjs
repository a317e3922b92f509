// The browser tests of one program: each key script typed into a freshly
// loaded page with the program chosen, the screen compared with the
// in-memory host's after every key, and no request off the page's origin.

import { after, before, describe, test } from 'node:test';
import assert from 'node:assert/strict';
import { open_session } from './session.mjs';
import { type_and_compare } from './screens.mjs';

export function program_suite(program, scripts) {
  describe(`${program} in the browser`, () => {
    let session;
    before(async () => {
      session = await open_session();
    });
    after(async () => {
      await session?.close();
    });

    for (const script of scripts) {
      test(script.label, async () => {
        const page = await session.new_page(`?program=${program}`);
        await type_and_compare(page, program, script.keys);
        assert.deepEqual(page.errors, []);
        await page.close();
      });
    }

    test('no request left the page\'s origin', () => {
      assert.deepEqual(session.off_origin, []);
    });
  });
}
