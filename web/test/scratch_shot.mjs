import { open_session } from './support/session.mjs';
const session = await open_session();
const [address, width, scheme, name] = [process.argv[2] ?? '', +(process.argv[3] ?? 390), process.argv[4] ?? 'light', process.argv[5] ?? 'shot'];
const page = await session.open(address, { width, height: 844, hasTouch: width < 600, isMobile: width < 600 }, async (p) => {
  await p.emulateMediaFeatures([{ name: 'prefers-color-scheme', value: scheme }]);
});
await page.waitForFunction(() => window.calculator?.first_answer !== null, { timeout: 10000 }).catch((e) => console.log('timeout', e.message));
await page.evaluate(() => window.calculator?.settled());
console.log('errors', page.errors);
console.log('first answer', await page.evaluate(() => window.calculator?.first_answer));
console.log('scroll width', await page.evaluate(() => document.documentElement.scrollWidth));
await page.screenshot({ path: `/tmp/shots/${name}.png`, fullPage: true });
await session.close();
