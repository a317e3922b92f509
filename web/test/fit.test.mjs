// The screen in the space it has: at a phone's width and a desktop's, and at
// 200 % and 400 % zoom (emulated as the window's width over the zoom at that
// many device pixels per CSS pixel), nothing scrolls sideways and all 80
// columns and 25 rows are inside the viewport; the on-screen keys are big
// enough to touch; and inside the resistor's solid blocks no seam shows at
// any device scale.

import { after, describe, test } from 'node:test';
import assert from 'node:assert/strict';
import { decode_png } from './support/png.mjs';
import { open_session } from './support/session.mjs';
import { expected_screens, hex, press, shown_screen, assert_same_screen } from './support/screens.mjs';

const drawn = (page) =>
  page.evaluate(() => new Promise((done) => requestAnimationFrame(() => requestAnimationFrame(done))));

// Where the page and the screen lie, in CSS pixels.
const layout = (page) =>
  page.evaluate(() => {
    const screen = document.querySelector('#terminal .xterm-screen').getBoundingClientRect();
    const terminal = window.resistor_page.terminal;
    return {
      viewport: { width: window.innerWidth, height: window.innerHeight },
      scroll_width: document.documentElement.scrollWidth,
      screen: { left: screen.left, right: screen.right, top: screen.top, bottom: screen.bottom },
      columns: terminal.cols,
      rows: terminal.rows,
    };
  });

// Each at its display's scale (sessions by scale).
const sizes = [
  { label: 'a 320 px phone', scale: 2, viewport: { width: 320, height: 640, hasTouch: true, isMobile: true } },
  { label: 'a 390 px phone', scale: 3, viewport: { width: 390, height: 844, hasTouch: true, isMobile: true } },
  { label: 'a 1280 px window', scale: 1, viewport: { width: 1280, height: 800 } },
  { label: 'a 1280 px window at 200 %', scale: 2, viewport: { width: 640, height: 400 } },
  { label: 'a 1280 px window at 400 %', scale: 4, viewport: { width: 320, height: 200 } },
  { label: 'a 600 px window', scale: 1, viewport: { width: 600, height: 800 } },
];

describe('the screen in the space it has', () => {
  // One browser for each display scale, started when first needed.
  const sessions = new Map();
  const at_scale = async (scale) => {
    if (!sessions.has(scale)) sessions.set(scale, await open_session({ scale }));
    return sessions.get(scale);
  };
  after(async () => {
    for (const session of sessions.values()) await session.close();
  });

  test('at every width and zoom nothing scrolls sideways and the whole screen is in view', async () => {
    const [start] = expected_screens('ohms', []);
    for (const { label, scale, viewport } of sizes) {
      const page = await (await at_scale(scale)).new_page('?program=ohms', viewport);
      await drawn(page);
      const at = await layout(page);
      assert.ok(at.scroll_width <= at.viewport.width, `${label}: the page is ${at.scroll_width} px wide`);
      assert.deepEqual([at.columns, at.rows], [80, 25], label);
      assert.ok(
        at.screen.left >= 0 && at.screen.right <= at.viewport.width,
        `${label}: the screen spans ${at.screen.left} to ${at.screen.right} of ${at.viewport.width} px`,
      );
      assert.ok(at.screen.right - at.screen.left >= 0.75 * Math.min(at.viewport.width - 24, 960),
        `${label}: the screen is ${at.screen.right - at.screen.left} px wide`);
      assert_same_screen(start, await shown_screen(page), label);
      assert.deepEqual(page.errors, []);
      await page.close();
    }
  });

  test('the screen follows the window when it is made narrower', async () => {
    const page = await (await at_scale(1)).new_page('?program=ohms', { width: 1280, height: 800 });
    await page.setViewport({ width: 360, height: 800 });
    await page.waitForFunction(
      () => document.querySelector('#terminal .xterm-screen').getBoundingClientRect().right <= window.innerWidth,
      { timeout: 5_000 },
    );
    const at = await layout(page);
    assert.ok(at.scroll_width <= 360, `the page is ${at.scroll_width} px wide`);
    await page.close();
  });

  test('on a touch screen the on-screen keys show, each at least 44 by 44 px, none off the page', async () => {
    const page = await (await at_scale(sizes[0].scale)).new_page('?program=ohms', sizes[0].viewport);
    const keys = await page.$$eval('#keys button', (buttons) =>
      buttons.map((button) => {
        const box = button.getBoundingClientRect();
        return { name: button.getAttribute('aria-label') ?? button.textContent, width: box.width, height: box.height, right: box.right };
      }),
    );
    assert.equal(keys.length, 19);
    for (const key of keys) {
      assert.ok(key.width >= 44 && key.height >= 44, `${key.name}: ${key.width} by ${key.height} px`);
      assert.ok(key.right <= 320, `${key.name} ends at ${key.right} px`);
    }
    assert.equal(await page.$eval('#keys-toggle', (button) => button.getAttribute('aria-expanded')), 'true');
    await page.close();
  });

  test('no seams between the resistor\'s block cells at device scale 1, 1.5, 2 and 3', async () => {
    // Runs of solid cells (1-based, inclusive) of one colour each after 4700 at 5 %.
    const solids = [
      { name: 'the body under the bands', columns: [15, 26], rows: [13, 15], rgb: 0xaaaaaa },
      { name: 'the yellow band', columns: [15, 26], rows: [6, 6], rgb: 0xffff55 },
      { name: 'the purple band', columns: [15, 26], rows: [8, 8], rgb: 0xaa00aa },
      { name: 'the upper lead', columns: [21, 21], rows: [3, 4], rgb: 0xaaaaaa },
      { name: 'the body and lower lead', columns: [21, 21], rows: [13, 17], rgb: 0xaaaaaa },
    ];
    for (const scale of [1, 1.5, 2, 3]) {
      const page = await (await at_scale(scale)).new_page('?program=ohms', { width: 1280, height: 800 });
      await press(page, '4', '7', '0', '0', 'Enter', 'a');
      await drawn(page);
      assert.equal(await page.evaluate(() => window.resistor_page.renderer), 'webgl');
      const screen = await page.$('#terminal .xterm-screen');
      const image = decode_png(Buffer.from(await screen.screenshot({ type: 'png' })));
      const cell = { width: image.width / 80, height: image.height / 25 };
      for (const solid of solids) {
        // Every pixel of the run, less one at its outer edges for the screenshot's rounding.
        const left = Math.ceil((solid.columns[0] - 1) * cell.width) + 1;
        const right = Math.floor(solid.columns[1] * cell.width) - 2;
        const top = Math.ceil((solid.rows[0] - 1) * cell.height) + 1;
        const bottom = Math.floor(solid.rows[1] * cell.height) - 2;
        const off = [];
        for (let y = top; y <= bottom; ++y) {
          for (let x = left; x <= right; ++x) {
            if (image.pixel(x, y) !== solid.rgb) off.push(`(${x}, ${y}) ${hex(image.pixel(x, y))}`);
          }
        }
        const pixels = (right - left + 1) * (bottom - top + 1);
        assert.deepEqual(off.slice(0, 8), [], `scale ${scale}, ${solid.name}: ${off.length} of ${pixels} pixels are not ${hex(solid.rgb)}`);
      }
      await page.close();
    }
  });
});
