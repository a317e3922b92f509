// The calculator offline and installed: after one visit it opens, reloads
// and answers with the network gone, the search worker too, and the classic
// view once opened opens offline as well; a new build is
// picked up on the visit after the one that found it; the manifest and the
// icons make it installable; nothing is ever fetched from another origin.

import { after, before, describe, test } from 'node:test';
import assert from 'node:assert/strict';
import { cp, mkdtemp, readFile, rm, writeFile } from 'node:fs/promises';
import { tmpdir } from 'node:os';
import { join } from 'node:path';
import { decode_png } from './support/png.mjs';
import { open_session, page_folder } from './support/session.mjs';
import { settled, shown_lines, type_into } from './support/calculator.mjs';

// The service worker's cache of the page once it is in place.
const kept = (page) =>
  page.evaluate(async () => {
    const registration = await navigator.serviceWorker.ready;
    const names = await caches.keys();
    return { active: registration.active?.state, names };
  });

async function wait_until_kept(page) {
  await page.waitForFunction(
    async () => {
      const registration = await navigator.serviceWorker.getRegistration();
      return registration?.active?.state === 'activated' && (await caches.keys()).length === 1;
    },
    { timeout: 15_000, polling: 100 },
  );
}

async function reload(page, address = '') {
  await page.goto(`${page.origin}/${address}`, { waitUntil: 'load' });
  await page.waitForFunction(() => window.calculator?.first_answer != null, { timeout: 10_000 });
  await settled(page);
}

describe('the calculator offline', () => {
  let session;
  before(async () => {
    session = await open_session();
  });
  after(async () => {
    session?.set_offline(false);
    await session?.close();
  });

  test('after one visit it opens, reloads and answers with the network gone', async () => {
    const page = await session.calculator('?value=4k7');
    page.origin = session.origin;
    await wait_until_kept(page);
    const { names } = await kept(page);
    assert.equal(names.length, 1);
    assert.match(names[0], /^resistor-calculator-[0-9a-f]{16}$/);

    session.set_offline(true);
    const before = session.requests.length;
    await page.reload({ waitUntil: 'load' });
    await page.waitForFunction(() => window.calculator?.first_answer != null, { timeout: 10_000 });
    await settled(page);
    assert.equal((await shown_lines(page, '#write-answer'))[0], 'value 4.7 kΩ ±5 % (4K7J)');
    await type_into(page, '#value', '1M0F');
    assert.equal((await shown_lines(page, '#write-answer'))[0], 'value 1 MΩ ±1 % (1M0F)');

    // Another question's address, and the search worker, from the cache alone.
    await reload(page, '?combine=5k&series=E12');
    assert.equal(
      (await shown_lines(page, '#combine-answer'))[0],
      '5 kΩ from at most three E12 parts (±10 %) of 1 Ω to 10 MΩ, best first:',
    );
    await reload(page, '?nearest=4.5k');
    assert.equal((await shown_lines(page, '#standard-answer'))[1], 'nearest 4.7 kΩ in E24 (+4.44444 %)');
    assert.equal(session.requests.length, before, 'nothing reached the server');
    assert.deepEqual(page.errors, []);
    session.set_offline(false);
    await page.close();
  });

  test('the classic view, once opened, opens offline too', async () => {
    const page = await session.calculator('');
    await wait_until_kept(page);
    await page.goto(`${session.origin}/classic.html?program=minmax`, { waitUntil: 'load' });
    await page.waitForFunction(() => window.resistor_page?.idle(), { timeout: 10_000 });
    session.set_offline(true);
    try {
      await page.reload({ waitUntil: 'load' });
      await page.waitForFunction(() => window.resistor_page?.idle(), { timeout: 10_000 });
      assert.equal(await page.evaluate(() => window.resistor_page.program), 'minmax');
      assert.deepEqual(page.errors, []);
    } finally {
      session.set_offline(false);
    }
    await page.close();
  });

  test('a new build is picked up on the visit after the one that found it', async () => {
    const page = await session.calculator('');
    page.origin = session.origin;
    await wait_until_kept(page);
    const old_cache = (await kept(page)).names[0];

    // Another build: the same files but for its heading, and a worker of its own version.
    const next = await mkdtemp(join(tmpdir(), 'calculator-build-'));
    try {
      await cp(page_folder, next, { recursive: true });
      const index = await readFile(join(next, 'index.html'), 'utf8');
      await writeFile(join(next, 'index.html'), index.replace('<h1>Resistor calculator</h1>', '<h1>Resistor calculator, the next build</h1>'));
      const worker = await readFile(join(next, 'sw.js'), 'utf8');
      await writeFile(join(next, 'sw.js'), worker.replace(/const version = '[0-9a-f]+';/, "const version = '0123456789abcdef';"));
      session.serve_folder(next);

      // The visit that finds it still opens the build kept, and fetches the new one meanwhile.
      await reload(page);
      assert.equal(await page.$eval('h1', (h) => h.textContent), 'Resistor calculator');
      await page.waitForFunction(async () => (await caches.keys()).join() === 'resistor-calculator-0123456789abcdef', {
        timeout: 15_000,
        polling: 100,
      });
      await reload(page);
      assert.equal(await page.$eval('h1', (h) => h.textContent), 'Resistor calculator, the next build');
      assert.notEqual(old_cache, 'resistor-calculator-0123456789abcdef');
      assert.deepEqual(page.errors, []);
    } finally {
      session.serve_folder(page_folder);
      await rm(next, { recursive: true, force: true });
    }
    await page.close();
  });

  test('no request left the page\'s origin', () => {
    assert.deepEqual(session.off_origin, []);
  });
});

describe('the calculator installed', () => {
  let session;
  before(async () => {
    session = await open_session();
  });
  after(async () => {
    await session?.close();
  });

  test('its manifest names it, its icons are there at their sizes, and Chromium finds it installable', async () => {
    const page = await session.calculator('');
    await page.waitForFunction(async () => (await navigator.serviceWorker.getRegistration())?.active, {
      timeout: 15_000,
    });
    const manifest = JSON.parse(await (await fetch(`${session.origin}/manifest.webmanifest`)).text());
    assert.equal(manifest.name, 'Resistor calculator');
    assert.equal(manifest.start_url, './');
    assert.equal(manifest.display, 'standalone');
    assert.match(manifest.theme_color, /^#[0-9a-f]{6}$/);
    for (const icon of manifest.icons) {
      const response = await fetch(`${session.origin}/${icon.src}`);
      assert.equal(response.status, 200, icon.src);
      if (icon.type === 'image/png') {
        const image = decode_png(Buffer.from(await response.arrayBuffer()));
        assert.equal(`${image.width}x${image.height}`, icon.sizes, icon.src);
        // A maskable icon fills its square; the others have the page's blue at their middle.
        assert.equal(image.pixel(image.width >> 3, image.height >> 3), 0x1d4f7a, `${icon.src} at its corner's inside`);
      }
    }
    const favicon = await page.$eval('link[rel="icon"]', (link) => link.href);
    assert.equal((await fetch(favicon)).status, 200);

    const client = await page.createCDPSession();
    const { installabilityErrors } = await client.send('Page.getInstallabilityErrors');
    assert.deepEqual(installabilityErrors, []);
    await page.close();
  });
});
