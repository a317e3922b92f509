// The calculator's figures for the benchmark (page_rows.cpp runs this): the
// bytes everything it loads before its first answer takes, as sent and each
// file compressed with gzip -9, and the time from navigation to the first
// answer on screen, in headless Chromium on loopback; and the same of the
// floor (bench/page/floor.html), the same drawing with no module.
//
//   node bench/page_rows.mjs PAGE_FOLDER [LOADS]
//
// Prints one figure a line: "<page> <figure> <value>", the pages
// "calculator", "search" (the calculator opened at an address that asks a
// search of combine, whose first answer comes from the worker's module) and
// "floor", the figures raw_bytes, gzip_bytes, files (the
// files counted, by name), and ms (one line each load). Every load is a
// first visit: nothing cached, no service worker. The manifest and the
// favicon, which the browser fetches at a moment of its own choosing, are
// always counted, so that the bytes are the same from run to run.

import { createServer } from 'node:http';
import { existsSync, readFileSync } from 'node:fs';
import { createRequire } from 'node:module';
import { extname, join, normalize, resolve } from 'node:path';
import { fileURLToPath } from 'node:url';
import { gzipSync } from 'node:zlib';

const here = resolve(fileURLToPath(import.meta.url), '..');
const require = createRequire(join(here, '../web/package.json'));
const puppeteer = require('puppeteer-core');

const [folder, loads_text = '21'] = process.argv.slice(2);
if (!folder || !existsSync(join(folder, 'index.html'))) {
  console.error('usage: node page_rows.mjs PAGE_FOLDER [LOADS] (the folder web/build makes)');
  process.exit(2);
}
const loads = Number(loads_text);

const types = { '.html': 'text/html; charset=utf-8', '.js': 'text/javascript', '.css': 'text/css', '.wasm': 'application/wasm' };
// The page's folder, and the floor's two files from beside this script.
function file_of(path) {
  if (path === '/floor.html' || path === '/floor.js') return join(here, 'page', path);
  return normalize(join(folder, path === '/' ? 'index.html' : path));
}
const server = createServer((request, response) => {
  const path = new URL(request.url, 'http://127.0.0.1').pathname;
  const file = file_of(path);
  if (!existsSync(file)) {
    response.writeHead(404);
    response.end();
    return;
  }
  response.writeHead(200, { 'Content-Type': types[extname(file)] ?? 'application/octet-stream', 'Cache-Control': 'no-store' });
  response.end(readFileSync(file));
});
await new Promise((done) => server.listen(0, '127.0.0.1', done));
const origin = `http://127.0.0.1:${server.address().port}`;

const executable = [process.env.RESISTOR_CHROMIUM, '/usr/lib/chromium/chromium', '/usr/bin/chromium'].find(
  (path) => path && existsSync(path),
);
const args = ['--no-first-run', '--disable-background-networking', '--disable-component-update', '--window-size=1280,800'];
if (process.getuid?.() === 0) args.push('--no-sandbox');
const browser = await puppeteer.launch({ executablePath: executable, headless: true, args });

// One first visit: the time of the first answer, and the files fetched before it.
async function visit(address) {
  const page = await browser.newPage();
  await page.setViewport({ width: 1280, height: 800 });
  await page.setCacheEnabled(false);
  await page.setBypassServiceWorker(true);
  await page.goto(`${origin}/${address}`, { waitUntil: 'load' });
  await page.waitForFunction(() => performance.getEntriesByName('first-answer').length > 0, { timeout: 10_000 });
  // A worker's own fetches are in its own timeline, which the page's does
  // not show: those of the search worker are read from the worker.
  const worker_files = [];
  for (const worker of page.workers()) {
    worker_files.push(
      ...(await worker.evaluate(() =>
        performance.getEntriesByType('resource').map((entry) => new URL(entry.name).pathname),
      )),
    );
  }
  const seen = await page.evaluate(() => {
    const at = performance.getEntriesByName('first-answer')[0].startTime;
    const files = performance
      .getEntriesByType('resource')
      .filter((entry) => entry.startTime < at)
      .map((entry) => new URL(entry.name).pathname);
    return { at, files: ['/', ...files] };
  });
  if (address.startsWith('?combine')) seen.files.push(...worker_files);
  await page.close();
  return seen;
}

for (const [name, address] of [
  ['calculator', ''],
  ['search', '?combine=5k&series=E12'],
  ['floor', 'floor.html'],
]) {
  let files = null;
  for (let i = 0; i < loads; ++i) {
    const { at, files: fetched } = await visit(address);
    const page_own = fetched.filter((path) => path !== '/manifest.webmanifest' && !path.startsWith('/icon'));
    const browser_own = name === 'floor' ? [] : ['/manifest.webmanifest', '/icon.svg'];
    files ??= [...new Set([...page_own, ...browser_own])].map((path) =>
      path === '/' && name === 'floor' ? '/floor.html' : path,
    );
    files.sort();
    console.log(`${name} ms ${at.toFixed(1)}`);
  }
  const bytes = files.map((path) => readFileSync(file_of(path)));
  console.log(`${name} raw_bytes ${bytes.reduce((sum, b) => sum + b.length, 0)}`);
  console.log(`${name} gzip_bytes ${bytes.reduce((sum, b) => sum + gzipSync(b, { level: 9 }).length, 0)}`);
  console.log(`${name} files ${files.map((path) => path.slice(1) || 'index.html').join(',')}`);
}
await browser.close();
server.close();
