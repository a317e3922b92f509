// axe-core over both pages in each state of the classic view (a program
// waiting for a value, the on-screen keys shown, a result, a program ended,
// a phone's width), and the page as it is laid out before, during and after
// the programs arrive: no layout shift, and without JavaScript a line that
// says why there is no screen.

import { after, before, describe, test } from 'node:test';
import assert from 'node:assert/strict';
import { readFile } from 'node:fs/promises';
import { createRequire } from 'node:module';
import { open_session } from './support/session.mjs';
import { press } from './support/screens.mjs';

const axe_source = await readFile(createRequire(import.meta.url).resolve('axe-core/axe.min.js'), 'utf8');

// axe's violations on the page as it is now, as lines naming each rule and
// the elements that break it.
async function violations(page) {
  await page.evaluate(axe_source);
  const results = await page.evaluate(() =>
    window.axe.run(document, {
      runOnly: ['wcag2a', 'wcag2aa', 'wcag21a', 'wcag21aa', 'wcag22aa', 'best-practice'],
    }),
  );
  return results.violations.map(
    (violation) => `${violation.id}: ${violation.nodes.map((node) => node.target.join(' ')).join(', ')}`,
  );
}

describe('accessibility', () => {
  let session;
  before(async () => {
    session = await open_session();
  });
  after(async () => {
    await session?.close();
  });

  test('axe-core finds nothing on the front page', async () => {
    const page = await session.open('');
    assert.deepEqual(await violations(page), []);
    await page.close();
  });

  // Each state: how to reach it from a fresh classic view.
  const states = [
    { label: 'ohms waiting for a value', query: '?program=ohms', reach: async () => {} },
    { label: 'the on-screen keys shown', query: '?program=ohms', reach: (page) => page.click('#keys-toggle') },
    { label: 'a result of ohms', query: '?program=ohms', reach: (page) => press(page, '4', '.', '8', 'b') },
    { label: 'minmax ended', query: '?program=minmax', reach: (page) => press(page, 'q') },
    {
      label: 'a result of minmax on a phone',
      query: '?program=minmax',
      viewport: { width: 320, height: 640, hasTouch: true, isMobile: true },
      reach: (page) => press(page, '4', '7', '0', '0', 'Enter', 'a'),
    },
  ];
  for (const { label, query, viewport, reach } of states) {
    test(`axe-core finds nothing in the classic view: ${label}`, async () => {
      const page = await session.new_page(query, viewport);
      await reach(page);
      assert.deepEqual(await violations(page), []);
      assert.deepEqual(page.errors, []);
      await page.close();
    });
  }

  test('nothing moves as the programs arrive and the first question is asked', async () => {
    // The scripts and the module come after the page is first drawn, as over a network.
    const late_scripts = async (page) => {
      await page.setRequestInterception(true);
      page.on('request', (request) => {
        if (/\.(js|wasm)$/.test(new URL(request.url()).pathname)) setTimeout(() => request.continue(), 300);
        else request.continue();
      });
    };
    const page = await session.open('classic.html?program=ohms', {}, late_scripts);
    await page.waitForFunction(() => window.resistor_page?.idle(), { timeout: 10_000 });
    const shifts = await page.evaluate(
      () =>
        new Promise((done) => {
          const seen = [];
          new PerformanceObserver((list) => {
            for (const entry of list.getEntries()) if (!entry.hadRecentInput) seen.push(entry.value);
          }).observe({ type: 'layout-shift', buffered: true });
          requestAnimationFrame(() => requestAnimationFrame(() => done(seen)));
        }),
    );
    assert.deepEqual(shifts, [], 'layout shifts');
    await page.close();
  });

  test('without JavaScript a line says what the page needs, in place of the screen and the loading line', async () => {
    const page = await session.open('', {});
    await page.setJavaScriptEnabled(false);
    await page.goto(`${session.origin}/classic.html`, { waitUntil: 'load' });
    const seen = await page.evaluate(() => {
      const shown = (selector) => {
        const element = document.querySelector(selector);
        return element !== null && element.getClientRects().length > 0;
      };
      return {
        note: document.querySelector('#screen')?.innerText.trim(),
        status: shown('#status'),
        program: shown('#program'),
        keys: shown('#keys'),
      };
    });
    assert.ok(/need JavaScript/.test(seen.note), `the screen's place says: ${seen.note}`);
    assert.deepEqual({ status: seen.status, program: seen.program, keys: seen.keys }, { status: false, program: false, keys: false });
    await page.close();
  });
});
