// Draws the README's pictures of the calculator from the built page:
// docs/calculator.png at a desktop's width and docs/calculator-phone.png on
// a phone, both in the light scheme (make web-screenshot).
//
//   node web/test/calculator_screenshots.mjs DOCS_FOLDER

import { join } from 'node:path';
import { open_session } from './support/session.mjs';

const docs = process.argv[2];
if (!docs) {
  console.error('usage: node calculator_screenshots.mjs DOCS_FOLDER');
  process.exit(2);
}
const session = await open_session();
try {
  const desktop = await session.calculator('?colours=brown,red,black,black,brown', { width: 1280, height: 800 });
  await desktop.screenshot({ path: join(docs, 'calculator.png') });
  const phone = await session.calculator('?value=4k7J&bands=5', {
    width: 390,
    height: 844,
    hasTouch: true,
    isMobile: true,
    deviceScaleFactor: 2,
  });
  await phone.screenshot({ path: join(docs, 'calculator-phone.png') });
} finally {
  await session.close();
}
