// A test session: the built page (build-web/) served on 127.0.0.1, and
// Debian's Chromium, headless, driven by puppeteer-core, kept off the network:
// its own services switched off, every other host resolved to a closed local
// port, a proxy at that closed port, and every request the page makes outside
// its own origin recorded, for the test to fail on.

import { readFile, stat } from 'node:fs/promises';
import { existsSync } from 'node:fs';
import { createServer } from 'node:http';
import { extname, join, normalize } from 'node:path';
import puppeteer from 'puppeteer-core';
import { root } from './root.mjs';

// The page as web/build leaves it.
export const page_folder = process.env.RESISTOR_WEB_PAGE ?? join(root, 'build-web');

const content_types = {
  '.html': 'text/html; charset=utf-8',
  '.js': 'text/javascript; charset=utf-8',
  '.css': 'text/css; charset=utf-8',
  '.wasm': 'application/wasm',
  '.svg': 'image/svg+xml',
  '.png': 'image/png',
  '.webmanifest': 'application/manifest+json',
};

// Serves `folder` on 127.0.0.1 at a port of the system's choosing and keeps
// the path of every request, in order. While `offline` is set, every
// connection is dropped unanswered, as when the network is gone; `folder`
// may be changed to serve another build.
async function serve(folder) {
  const requests = [];
  const served = { requests, offline: false, folder };
  const server = createServer(async (request, response) => {
    if (served.offline) {
      request.socket.destroy();
      return;
    }
    const path = new URL(request.url, 'http://127.0.0.1').pathname;
    requests.push(path);
    const root = served.folder;
    const file = normalize(join(root, path === '/' ? 'index.html' : path));
    try {
      if (!file.startsWith(root) || !(await stat(file)).isFile()) throw new Error('not a file');
      response.writeHead(200, {
        'Content-Type': content_types[extname(file)] ?? 'application/octet-stream',
        'Cache-Control': 'no-store',
      });
      response.end(await readFile(file));
    } catch {
      response.writeHead(404);
      response.end();
    }
  });
  await new Promise((done) => server.listen(0, '127.0.0.1', done));
  served.server = server;
  served.origin = `http://127.0.0.1:${server.address().port}`;
  return served;
}

// A local port on which nothing listens: taken from the system, then let go.
async function closed_port() {
  const probe = createServer();
  await new Promise((done) => probe.listen(0, '127.0.0.1', done));
  const { port } = probe.address();
  await new Promise((done) => probe.close(done));
  return port;
}

function chromium_path() {
  const candidates = [process.env.RESISTOR_CHROMIUM, '/usr/lib/chromium/chromium', '/usr/bin/chromium'];
  return candidates.find((path) => path && existsSync(path));
}

// Chromium's own traffic (updates, safe browsing, metrics, suggestions, time
// queries) switched off, on top of what puppeteer switches off by default.
const quiet_flags = [
  '--disable-background-networking',
  '--disable-component-update',
  '--disable-domain-reliability',
  '--disable-client-side-phishing-detection',
  '--disable-default-apps',
  '--disable-sync',
  '--dns-prefetch-disable',
  '--no-pings',
  '--no-default-browser-check',
  '--no-first-run',
  '--metrics-recording-only',
  '--safebrowsing-disable-auto-update',
  '--disable-features=' +
    [
      'OptimizationHints',
      'OptimizationHintsFetching',
      'OptimizationGuideModelDownloading',
      'AutofillServerCommunication',
      'CertificateTransparencyComponentUpdater',
      'NetworkTimeServiceQuerying',
      'MediaRouter',
      'DialMediaRouteProvider',
      'Translate',
      'HttpsUpgrades',
    ].join(','),
];

// Starts the server and the browser, at `scale` device pixels per CSS pixel
// (1 by default). A scale is the display's own, as on a real device: puppeteer's
// emulated scale leaves the canvas's device-pixel size at one, so that a WebGL
// drawing is not what a real display would show. Throws with a message that
// names the browser when it cannot start, so that a machine without a working
// Chromium fails the tests instead of skipping them.
export async function open_session({ scale = 1 } = {}) {
  if (!existsSync(join(page_folder, 'classic.html'))) {
    throw new Error(`no page in ${page_folder}: build it first (make web)`);
  }
  const executable = chromium_path();
  if (!executable) {
    throw new Error('Chromium not found (Debian: apt-get install chromium; or set RESISTOR_CHROMIUM)');
  }
  const served = await serve(page_folder);
  const closed = await closed_port();
  const args = [
    ...quiet_flags,
    `--proxy-server=http://127.0.0.1:${closed}`,
    `--host-resolver-rules=MAP * 127.0.0.1:${closed}, EXCLUDE 127.0.0.1`,
    '--window-size=1000,800',
    `--force-device-scale-factor=${scale}`,
  ];
  // Chromium's sandbox refuses to run as root; only then is it left out.
  if (process.getuid?.() === 0) args.push('--no-sandbox');
  let browser;
  try {
    browser = await puppeteer.launch({ executablePath: executable, headless: true, args, timeout: 30_000 });
  } catch (error) {
    served.server.close();
    throw new Error(`Chromium (${executable}) could not start: ${error.message}`);
  }
  const off_origin = [];
  return {
    origin: served.origin,
    requests: served.requests,
    // Drops every connection while `offline`, as a network that is gone.
    set_offline(offline) {
      served.offline = offline;
      if (offline) served.server.closeAllConnections();
    },
    // Serves another folder from now on (another build of the page).
    serve_folder(folder) {
      served.folder = folder;
    },
    // Requests that left the page's origin, from any page of the session.
    off_origin,
    // Opens `address` (a path under the page's folder) in a new tab with the
    // given viewport (puppeteer's: width, height, hasTouch, isMobile), recording
    // its errors in page.errors; `prepare` gets the tab before it loads.
    async open(address, viewport = {}, prepare = async () => {}) {
      const page = await browser.newPage();
      // A scale factor of 0 keeps the display's own.
      await page.setViewport({ width: 1000, height: 800, deviceScaleFactor: 0, ...viewport });
      page.on('request', (request) => {
        const url = request.url();
        if (!url.startsWith(served.origin + '/') && !url.startsWith('data:')) off_origin.push(url);
      });
      const errors = [];
      page.on('pageerror', (error) => errors.push(error.message));
      page.on('console', (message) => {
        if (message.type() === 'error') errors.push(message.text());
      });
      page.errors = errors;
      await prepare(page);
      await page.goto(`${served.origin}/${address}`, { waitUntil: 'load' });
      return page;
    },
    // The calculator with `query` (?value=4k7), once it has shown its first
    // answer and answered all it was asked.
    async calculator(query = '', viewport = {}, prepare = async () => {}) {
      const page = await this.open(query, viewport, prepare);
      await page.waitForFunction(() => window.calculator?.first_answer != null, { timeout: 10_000 });
      await page.evaluate(() => window.calculator.settled());
      return page;
    },
    // The classic view with `query` (?program=minmax), once its program waits
    // for the first key.
    async new_page(query = '', viewport = {}) {
      const page = await this.open(`classic.html${query}`, viewport);
      await page.waitForFunction(() => window.resistor_page?.idle(), { timeout: 10_000 });
      return page;
    },
    async close() {
      await browser.close();
      await new Promise((done) => served.server.close(done));
    },
  };
}
