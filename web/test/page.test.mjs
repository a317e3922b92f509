// The classic view around the programs: what it loads and from where, the
// Program select and the address, the ended line and the restart, the
// screen's text and colours, and a screenshot of the ohms screen; and the
// calculator, the front page, that leads to it.

import { after, before, describe, test } from 'node:test';
import assert from 'node:assert/strict';
import { writeFile } from 'node:fs/promises';
import { decode_png } from './support/png.mjs';
import { open_session } from './support/session.mjs';
import {
  assert_same_screen,
  expected_screens,
  hex,
  press,
  shown_screen,
  text_mode_palette,
} from './support/screens.mjs';

const ended_status = (program) => `${program} has ended: press any key to start it again.`;

// The line and the button over the screen once a program has ended, or null
// while none is shown.
const ended_shown = (page) =>
  page.evaluate(() => {
    const panel = document.getElementById('ended');
    if (panel.hidden || panel.getBoundingClientRect().height === 0) return null;
    return { line: panel.querySelector('p').textContent, button: panel.querySelector('button').textContent };
  });

async function choose(page, program) {
  await page.select('#program', program);
  await page.evaluate(() => window.resistor_page.when_idle());
}

// The DOM renderer draws in an animation frame after the terminal has parsed
// what it was sent: wait for two frames before reading or photographing it.
const drawn = (page) =>
  page.evaluate(() => new Promise((done) => requestAnimationFrame(() => requestAnimationFrame(done))));

const status_of = (page) => page.$eval('#status', (status) => status.textContent);
const phase_of = (page) => page.evaluate(() => window.resistor_page.phase);

describe('the page', () => {
  let session;
  before(async () => {
    session = await open_session();
  });
  after(async () => {
    await session?.close();
  });

  test('loads from its own origin only, and fetches nothing after loading', async () => {
    const first = session.requests.length;
    const page = await session.new_page();
    const loaded = session.requests.slice(first);
    assert.deepEqual(
      [...loaded].sort(),
      [
        '/addon-webgl.js', '/browser_keys.js', '/classic.css', '/classic.html', '/classic.js',
        '/resistor.js', '/resistor.wasm', '/screen_fit.js', '/screen_reading.js', '/site.css',
        '/terminal_link.js', '/xterm.css', '/xterm.js',
      ],
    );
    // A whole calculation, the end, a restart, a switch to minmax and back.
    await press(page, '4', '7', '0', '0', 'Enter', 'a', 'n', '1');
    await choose(page, 'minmax');
    await press(page, 'Q', 'x');
    await choose(page, 'ohms');
    assert.equal(await phase_of(page), 'running');
    assert.deepEqual(session.requests.slice(first + loaded.length), []);
    assert.deepEqual(session.off_origin, []);
    assert.deepEqual(page.errors, []);
    await page.close();
  });

  test('the calculator leads to the classic view of each program, and the classic view back', async () => {
    const front = await session.open('');
    assert.equal(await front.$eval('h1', (h1) => h1.textContent), 'Resistor calculator');
    const links = await front.$$eval('footer a', (as) => as.map((a) => [a.textContent, a.getAttribute('href')]));
    assert.deepEqual(links, [
      ['The classic view', 'classic.html'],
      ['ohms', 'classic.html?program=ohms'],
      ['minmax', 'classic.html?program=minmax'],
    ]);
    await front.waitForFunction(() => window.calculator?.first_answer != null, { timeout: 10_000 });
    await Promise.all([front.waitForNavigation(), front.click('footer a[href$=minmax]')]);
    await front.waitForFunction(() => window.resistor_page?.idle(), { timeout: 10_000 });
    assert.equal(await front.evaluate(() => window.resistor_page.program), 'minmax');
    await Promise.all([front.waitForNavigation(), front.click('nav a')]);
    assert.equal(new URL(front.url()).pathname, '/');
    assert.deepEqual(front.errors, []);
    await front.close();
  });

  test('Program select: ohms first, minmax from the address, a switch starts the other program', async () => {
    const [ohms_start, ohms_after_4] = expected_screens('ohms', ['4']);
    const [minmax_start] = expected_screens('minmax', []);

    const page = await session.new_page();
    assert.equal(await page.$eval('label[for=program]', (label) => label.textContent.trim()), 'Program');
    assert.deepEqual(
      await page.$$eval('#program option', (options) => options.map((o) => [o.value, o.textContent])),
      [['ohms', 'ohms'], ['minmax', 'minmax']],
    );
    assert.equal(await page.$eval('#program', (select) => select.value), 'ohms');
    assert_same_screen(ohms_start, await shown_screen(page), 'ohms without a program in the address');
    await page.close();

    const chosen = await session.new_page('?program=minmax');
    assert.equal(await chosen.$eval('#program', (select) => select.value), 'minmax');
    assert_same_screen(minmax_start, await shown_screen(chosen), '?program=minmax');

    // Mid-entry, the other program: minmax ends, ohms starts afresh and takes the keys.
    await press(chosen, '4', '7');
    await choose(chosen, 'ohms');
    assert_same_screen(ohms_start, await shown_screen(chosen), 'after choosing ohms');
    assert.equal(new URL(chosen.url()).searchParams.get('program'), 'ohms');
    await press(chosen, '4');
    assert_same_screen(ohms_after_4, await shown_screen(chosen), 'ohms after 4');
    assert.deepEqual(chosen.errors, []);
    await chosen.close();
  });

  test('the page names the keys, says when a program ended, and the next key only restarts it', async () => {
    for (const program of ['ohms', 'minmax']) {
      const [start] = expected_screens(program, []);
      const page = await session.new_page(`?program=${program}`);
      const keys = await page.$eval('#keys-text', (text) => text.textContent);
      for (const named of ['0–9', 'Backspace', 'Enter', 'A, B or C', 'F7', 'Q', 'N', 'Tab']) {
        assert.ok(keys.includes(named), `the keys are named: ${named}`);
      }
      assert.equal(await ended_shown(page), null);
      await press(page, 'q');
      assert.equal(await phase_of(page), 'ended');
      assert.equal(await status_of(page), ended_status(program));
      assert.deepEqual(await ended_shown(page), { line: `${program} has ended.`, button: `Start ${program} again` });
      // A digit: were it passed on, the value entry would show it.
      await press(page, '5');
      assert.equal(await phase_of(page), 'running');
      assert.equal(await ended_shown(page), null);
      assert_same_screen(start, await shown_screen(page), `${program} started again by a key`);

      // The button over the ended screen starts it too, and puts the keys into it.
      await press(page, 'q');
      await page.click('#restart');
      await page.evaluate(() => window.resistor_page.when_idle());
      assert.equal(await phase_of(page), 'running');
      assert_same_screen(start, await shown_screen(page), `${program} started again by the button`);
      assert.equal(await page.evaluate(() => document.activeElement.classList.contains('xterm-helper-textarea')), true);
      assert.deepEqual(page.errors, []);
      await page.close();
    }
  });

  test('the screen is text in the page, in the exact text-mode colours', async () => {
    const page = await session.new_page();
    await press(page, '4', '7', '0', '0', 'Enter', 'a');
    const screen = await shown_screen(page);
    await drawn(page);
    // The terminal brings the rows for screen readers up to date a moment after it draws.
    await page.waitForFunction(
      () => document.querySelector('#terminal .xterm-accessibility-tree')?.textContent.includes('4700 ohms'),
      { timeout: 5_000 },
    );
    const dom = await page.evaluate(() => {
      const terminal = document.getElementById('terminal');
      const tree = terminal.querySelector('.xterm-accessibility-tree');
      return {
        renderer: window.resistor_page.renderer,
        hidden: tree.closest('[aria-hidden=true]') !== null,
        rows: [...tree.querySelectorAll('[role=listitem]')].map((row) =>
          row.textContent.replaceAll('\u00a0', ' ').padEnd(80, ' '),
        ),
      };
    });
    assert.equal(dom.renderer, 'webgl', 'drawn by the WebGL renderer');
    assert.equal(dom.hidden, false, 'the rows are not hidden from screen readers');
    assert.deepEqual(dom.rows, screen.rows);
    assert.ok(dom.rows[13].includes('4700 ohms'));

    // Every cell's colours come as exact RGB, as on a truecolor terminal.
    const modes = await page.evaluate(() => {
      const buffer = window.resistor_page.terminal.buffer.active;
      let not_rgb = 0;
      for (let y = 0; y < 25; ++y) {
        for (let x = 0; x < 80; ++x) {
          const cell = buffer.getLine(y).getCell(x);
          if (!cell.isBgRGB() || (cell.getChars().trim() !== '' && !cell.isFgRGB())) ++not_rgb;
        }
      }
      return not_rgb;
    });
    assert.equal(modes, 0, 'cells whose colours are not exact RGB');

    // The theme is the text-mode palette, in the ANSI order, over light gray on black.
    const theme = await page.evaluate(() => window.resistor_page.terminal.options.theme);
    const ansi_order = ['black', 'blue', 'green', 'cyan', 'red', 'magenta', 'yellow', 'white'];
    ansi_order.forEach((name, colour) => {
      assert.equal(theme[name], `#${hex(text_mode_palette[colour])}`, name);
      const bright = `bright${name[0].toUpperCase()}${name.slice(1)}`;
      assert.equal(theme[bright], `#${hex(text_mode_palette[colour + 8])}`, bright);
    });
    assert.equal(theme.foreground, '#aaaaaa');
    assert.equal(theme.background, '#000000');
    await page.close();
  });

  test('a screenshot of 4700 at 5 % shows the band colours at the band positions', async () => {
    const page = await session.new_page('?program=ohms');
    await press(page, '4', '7', '0', '0', 'Enter', 'A');
    await drawn(page);
    if (process.env.RESISTOR_WEB_SCREENSHOT) {
      // From the Program list to the sentence under the screen.
      const clip = await page.evaluate(() => {
        const top = document.querySelector('.controls').getBoundingClientRect();
        const bottom = document.getElementById('status').getBoundingClientRect();
        const margin = 12;
        return {
          x: top.left - margin,
          y: top.top - margin,
          width: bottom.width + 2 * margin,
          height: bottom.bottom - top.top + 2 * margin,
        };
      });
      await writeFile(process.env.RESISTOR_WEB_SCREENSHOT, await page.screenshot({ type: 'png', clip }));
    }
    const screen = await page.$('#terminal .xterm-screen');
    const image = decode_png(Buffer.from(await screen.screenshot({ type: 'png' })));
    // The middle of cell (x, y), 1-based: the screenshot is the 80 by 25 cells.
    const middle = (x, y) =>
      image.pixel(Math.floor(((x - 0.5) * image.width) / 80), Math.floor(((y - 0.5) * image.height) / 25));
    const bands = [
      { row: 6, name: 'yellow', rgb: 0xffff55 },
      { row: 7, name: 'the light gray body', rgb: 0xaaaaaa },
      { row: 8, name: 'purple (magenta)', rgb: 0xaa00aa },
      { row: 10, name: 'red', rgb: 0xaa0000 },
      { row: 12, name: 'gold (yellow on brown)', rgb: 0xffff55 },
      { row: 13, name: 'the light gray body', rgb: 0xaaaaaa },
    ];
    for (const band of bands) {
      for (const x of [15, 20, 26]) {
        assert.equal(hex(middle(x, band.row)), hex(band.rgb), `${band.name} at (${x}, ${band.row})`);
      }
    }
    assert.equal(hex(middle(40, 8)), '0000aa', 'the blue screen beside the resistor');

    // After the program, a line on the page's own colours says so over the screen.
    await press(page, 'n');
    await drawn(page);
    const box = await page.$('#screen');
    const after_end = decode_png(Buffer.from(await box.screenshot({ type: 'png' })));
    assert.equal(hex(after_end.pixel(4, after_end.height >> 1)), '202020', 'the ended screen is not a black box');
    await page.close();
  });
});
