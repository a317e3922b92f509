// The calculator for everyone: axe-core in every state, in the light and the
// dark scheme; no sideways scroll at 320 px; every control at least 44 by 44
// px; the focus always seen; the browser's shortcuts left to the browser;
// motion only where it is welcome; nothing moving as the module arrives;
// and without JavaScript, a line that says what the page needs.

import { after, before, describe, test } from 'node:test';
import assert from 'node:assert/strict';
import { readFile } from 'node:fs/promises';
import { createRequire } from 'node:module';
import { open_session } from './support/session.mjs';
import { keys, press, settled } from './support/calculator.mjs';

const axe_source = await readFile(createRequire(import.meta.url).resolve('axe-core/axe.min.js'), 'utf8');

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

const scheme = (value) => async (page) => {
  await page.emulateMediaFeatures([{ name: 'prefers-color-scheme', value }]);
};

const phone_320 = { width: 320, height: 640, hasTouch: true, isMobile: true };
const desktop = { width: 1280, height: 800 };

// Each state: the address it opens at and what is done there.
const states = [
  { label: 'the bands of a part', address: '', reach: async () => {} },
  {
    label: 'a band\'s chooser open',
    address: '',
    reach: (page) => press(page, '#read-part .bands button[data-band="2"]'),
  },
  { label: 'bands read from both ends', address: '?colours=brown,red,black,black,brown', reach: async () => {} },
  { label: 'six bands', address: '?colours=brown,black,black,red,brown,red', reach: async () => {} },
  { label: 'a value\'s bands', address: '?value=4k7J&bands=5', reach: async () => {} },
  {
    label: 'a refusal with its way out',
    address: '?value=4.75k',
    reach: (page) => page.focus('#write-answer button.way-out'),
  },
  { label: 'a zero-ohm link', address: '?value=0', reach: async () => {} },
  { label: 'a marking as a value, and its note', address: '?value=472', reach: async () => {} },
  { label: 'an SMD marking read two ways', address: '?smd=47R', reach: async () => {} },
  { label: 'a value\'s SMD markings', address: '?smd=4.75k', reach: async () => {} },
  { label: 'the nearest value and its decade', address: '?nearest=4.5k&series=E96', reach: async () => {} },
  { label: 'a decade alone', address: '?series=E12&decade=1k', reach: async () => {} },
  { label: 'the ways to make a value', address: '?combine=5k&series=E12', reach: async () => {} },
  { label: 'four parts from a stock', address: '?combine=5k&parts=4&stock=1k,2x+2.2k,4K7F', reach: async () => {} },
  {
    label: 'a divider from a stock within a margin',
    address: '?vin=12&vout=3.3&stock=1k,2k,4.7k,10k&vout_within=1V',
    reach: async () => {},
  },
  {
    label: 'a divider by its voltages, the command line open',
    address: '?vin=12&vout=3.3',
    reach: async (page) => {
      await page.click('#divider-answer details summary');
      await settled(page);
    },
  },
  { label: 'an empty box', address: '?value=', reach: async () => {} },
];

let session;
before(async () => {
  session = await open_session();
});
after(async () => {
  await session?.close();
});

for (const colours of ['light', 'dark']) {
  for (const [size, viewport] of [
    ['on a desktop', desktop],
    ['at 320 px', phone_320],
  ]) {
    describe(`axe-core in the ${colours} scheme ${size}`, () => {
      for (const { label, address, reach } of states) {
        test(`finds nothing: ${label}`, async () => {
          const page = await session.calculator(address, viewport, scheme(colours));
          await reach(page);
          assert.deepEqual(await violations(page), []);
          if (viewport === phone_320) {
            const widths = await page.evaluate(() => [document.documentElement.scrollWidth, window.innerWidth]);
            assert.ok(widths[0] <= widths[1], `no sideways scroll: ${widths[0]} px wide in ${widths[1]}`);
          }
          assert.deepEqual(page.errors, []);
          await page.close();
        });
      }
    });
  }
}

describe('the calculator for every visitor', () => {
  test('every control is at least 44 by 44 px, on a phone and on a desktop', async () => {
    for (const viewport of [phone_320, desktop]) {
      for (const address of ['', '?value=4.75k', '?value=472', '?smd=4k7', '?combine=5k&stock=1k', '?vin=12&vout=3.3', '?nearest=1k']) {
        const page = await session.calculator(address, viewport);
        if (address === '') await press(page, '#read-part .bands button[data-band="0"]');
        await page.click('[role="tabpanel"]:not([hidden]) details summary').catch(() => {});
        const small = await page.evaluate(() => {
          const controls = document.querySelectorAll(
            'button, select, textarea, input[type="text"], .choice label, summary, [role="option"], [role="tab"]',
          );
          return [...controls]
            .filter((c) => c.getClientRects().length > 0)
            .map((c) => {
              const box = c.getBoundingClientRect();
              return { what: c.id || c.getAttribute('aria-label') || c.textContent.trim(), w: box.width, h: box.height };
            })
            .filter(({ w, h }) => w < 44 || h < 44);
        });
        assert.deepEqual(small, [], `${address} at ${viewport.width} px`);
        await page.close();
      }
    }
  });

  // axe-core leaves placeholders out; they say what an empty field asks for.
  test('a placeholder reads at 4.5:1 or more on its field, in both schemes', async () => {
    for (const colours of ['light', 'dark']) {
      for (const address of ['?combine=5k', '?ratio=0.5']) {
        const page = await session.calculator(address, desktop, scheme(colours));
        const faint = await page.evaluate(() => {
          const rgb = (text) => text.match(/[\d.]+/g).map(Number);
          const luminance = (text) => {
            const [r, g, b] = rgb(text).map((c) => c / 255).map((c) => (c <= 0.03928 ? c / 12.92 : ((c + 0.055) / 1.055) ** 2.4));
            return 0.2126 * r + 0.7152 * g + 0.0722 * b;
          };
          return [...document.querySelectorAll('[placeholder]')]
            .filter((field) => field.getClientRects().length > 0)
            .map((field) => {
              const shown = getComputedStyle(field, '::placeholder');
              const [a, b] = [luminance(shown.color), luminance(getComputedStyle(field).backgroundColor)];
              const ratio = (Math.max(a, b) + 0.05) / (Math.min(a, b) + 0.05);
              return { field: field.id, ratio: Number(ratio.toFixed(2)), opacity: shown.opacity };
            })
            .filter(({ ratio, opacity }) => ratio < 4.5 || opacity !== '1');
        });
        assert.deepEqual(faint, [], `${address} in the ${colours} scheme`);
        await page.close();
      }
    }
  });

  test('the title and description say what the page is, and the page has one h1', async () => {
    const page = await session.calculator('');
    const head = await page.evaluate(() => ({
      title: document.title,
      description: document.querySelector('meta[name="description"]').content,
      h1: [...document.querySelectorAll('h1')].map((h) => h.textContent),
      lang: document.documentElement.lang,
    }));
    assert.match(head.title, /Resistor calculator/);
    assert.match(head.description, /colour bands/);
    assert.deepEqual(head.h1, ['Resistor calculator']);
    assert.equal(head.lang, 'en');
    await page.close();
  });

  // While a box is typed in, the sentence waits for the last key: a value,
  // and a stock list, typed at the end of what the box holds.
  const typed_once = [
    ['?value=', '#value', '4.75k', '4.75 kΩ has three significant digits; four bands show two: the 5-band code shows it'],
    ['?combine=5k&stock=1k', '#combine-stock', ',2.2k', '5 kΩ from stock: best 2.2 kΩ + 2.2 kΩ + 1 kΩ = 5.4 kΩ (+8 %)'],
    [
      '?vin=12&vout=3.3&stock=1k,2k',
      '#divider-stock',
      ',4.7k',
      '0.275 from two parts in stock: best R1 4.7 kΩ and R2 2 kΩ, 0.298507 (+8.54817 %), 3.58209 V, at worst 3.33577 V to 3.83854 V',
    ],
  ];
  for (const [address, box, typed, sentence] of typed_once) {
    test(`the answer is said once, politely, as one sentence: ${typed} typed into ${box}`, async () => {
      const page = await session.calculator(address);
      const live = await page.$eval('#sentence', (p) => [p.getAttribute('role'), p.getAttribute('aria-live')]);
      assert.deepEqual(live, ['status', 'polite']);
      await page.evaluate(() => {
        const seen = [];
        new MutationObserver(() => seen.push(document.getElementById('sentence').textContent)).observe(
          document.getElementById('sentence'),
          { childList: true, characterData: true, subtree: true },
        );
        window.sentences_seen = seen;
      });
      await page.$eval(box, (field) => {
        field.focus();
        field.setSelectionRange(field.value.length, field.value.length);
      });
      await page.keyboard.type(typed, { delay: 20 });
      await settled(page);
      assert.deepEqual(await page.evaluate(() => window.sentences_seen), [sentence]);
      await page.close();
    });
  }

  test('the focus is always seen, and Tab goes through the whole page and out', async () => {
    for (const address of ['', '?value=4.75k', '?vin=12&vout=3.3']) {
      const page = await session.calculator(address, desktop);
      const unseen = [];
      const visited = new Set();
      for (let step = 0; step < 60; ++step) {
        await keys(page, 'Tab');
        const focus = await page.evaluate(() => {
          const element = document.activeElement;
          if (!element || element === document.body) return null;
          // A radio is drawn by its label, which takes its ring.
          const ringed = element.type === 'radio' ? element.closest('label') : element;
          const style = getComputedStyle(ringed);
          return {
            what: element.id || element.getAttribute('aria-label') || element.textContent.trim().slice(0, 30),
            ring: style.outlineStyle !== 'none' && parseFloat(style.outlineWidth) >= 2,
          };
        });
        if (focus === null) break;
        visited.add(focus.what);
        if (!focus.ring) unseen.push(focus.what);
      }
      assert.deepEqual(unseen, [], `${address}: focused without a ring`);
      assert.ok(visited.size > 5, `${address}: Tab went through ${[...visited].join(', ')}`);
      assert.ok(visited.has('The classic view'), `${address}: Tab reaches the end of the page`);
      await page.close();
    }
  });

  test('the browser keeps its shortcuts wherever the focus is', async () => {
    const page = await session.calculator('');
    await page.evaluate(() => {
      window.taken = [];
      window.addEventListener('keydown', (event) => {
        if (event.defaultPrevented) window.taken.push(`${event.ctrlKey ? 'Ctrl+' : ''}${event.key}`);
      });
    });
    const shortcuts = async () => {
      for (const key of ['r', 'f', 'p', '+', '-', '0', 'l', 't']) {
        await page.keyboard.down('Control');
        await page.keyboard.press(key);
        await page.keyboard.up('Control');
      }
      await page.keyboard.press('F5');
    };
    await page.focus('#read-tab');
    await shortcuts();
    await page.focus('#read-part .bands button[data-band="0"]');
    await shortcuts();
    await keys(page, 'Enter');
    await shortcuts();
    assert.deepEqual(await page.evaluate(() => window.taken), []);
    await page.close();
  });

  test('the bands change without motion where motion is not welcome', async () => {
    const duration = async (value) => {
      const page = await session.calculator('', desktop, async (p) => {
        await p.emulateMediaFeatures([{ name: 'prefers-reduced-motion', value }]);
      });
      const seconds = await page.$eval('#read-part rect.band', (band) => getComputedStyle(band).transitionDuration);
      await page.close();
      return seconds;
    };
    assert.equal(await duration('reduce'), '0s');
    assert.equal(await duration('no-preference'), '0.12s');
  });

  test('nothing moves as the module arrives and the first answer is shown', async () => {
    for (const address of ['', '?value=4k7', '?smd=472', '?nearest=4.5k', '?combine=5k', '?vin=12&vout=3.3']) {
      for (const viewport of [phone_320, desktop]) {
        const late_scripts = async (page) => {
          await page.setBypassServiceWorker(true);
          await page.setRequestInterception(true);
          page.on('request', (request) => {
            if (/\.(js|wasm)$/.test(new URL(request.url()).pathname)) setTimeout(() => request.continue(), 300);
            else request.continue();
          });
        };
        const page = await session.calculator(address, viewport, late_scripts);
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
        assert.deepEqual(shifts, [], `layout shifts at ${address} ${viewport.width} px wide`);
        await page.close();
      }
    }
  });

  test('before the module arrives the page says so, and axe-core finds nothing', async () => {
    let release;
    const held = new Promise((done) => {
      release = done;
    });
    const hold_module = async (page) => {
      await page.setBypassServiceWorker(true);
      await page.setRequestInterception(true);
      page.on('request', (request) => {
        if (new URL(request.url()).pathname === '/answers.wasm') held.then(() => request.continue());
        else request.continue();
      });
    };
    const page = await session.open('', desktop, hold_module);
    assert.equal(await page.$eval('#sentence', (p) => p.textContent), 'Loading the calculator…');
    assert.equal(await page.$eval('#loading', (p) => p.getClientRects().length > 0), true);
    assert.deepEqual(await violations(page), []);
    release();
    await page.waitForFunction(() => window.calculator?.first_answer != null, { timeout: 10_000 });
    await page.close();
  });

  test('without JavaScript a line says what the page needs, in place of the controls', async () => {
    const page = await session.open('', {});
    await page.setJavaScriptEnabled(false);
    await page.goto(`${session.origin}/`, { waitUntil: 'load' });
    const seen = await page.evaluate(() => ({
      note: document.querySelector('.no-script')?.innerText,
      shown: [...document.querySelectorAll('.needs-script')].filter((e) => e.getClientRects().length > 0).length,
    }));
    assert.match(seen.note, /needs JavaScript/);
    assert.equal(seen.shown, 0);
    await page.close();
  });
});
