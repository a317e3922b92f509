// Draws the calculator's icons from one description: a resistor with the
// bands of 4.7 kΩ ±5 % on the page's blue, as icon.svg (the favicon and the
// installed app's icon wherever SVG is taken) and as the PNG sizes that
// installing and home screens ask for, the maskable one with its drawing
// inside the safe circle. Needs nothing but node.
//
//   node web/page/make_icons.mjs OUTPUT_FOLDER

import { writeFileSync } from 'node:fs';
import { join } from 'node:path';
import { deflateSync } from 'node:zlib';

const size = 512;
const background = '#1d4f7a';
// Rounded rectangles on a 512 grid, painted in order: [x, y, width, height, radius, colour].
const shapes = [
  [32, 242, 448, 28, 14, '#c9ced3'],
  [96, 172, 320, 168, 56, '#e0c89a'],
  [158, 172, 30, 168, 0, '#ffd81a'],
  [206, 172, 30, 168, 0, '#8c34c4'],
  [254, 172, 30, 168, 0, '#e0241c'],
  [318, 172, 30, 168, 0, '#d4af37'],
];

function svg_text() {
  const rects = shapes
    .map(([x, y, w, h, r, fill]) => `<rect x="${x}" y="${y}" width="${w}" height="${h}"${r ? ` rx="${r}"` : ''} fill="${fill}"/>`)
    .join('');
  return `<svg xmlns="http://www.w3.org/2000/svg" viewBox="0 0 ${size} ${size}"><rect width="${size}" height="${size}" rx="96" fill="${background}"/>${rects}</svg>\n`;
}

const rgb = (hex) => [1, 3, 5].map((i) => parseInt(hex.slice(i, i + 2), 16));

function inside([x, y, w, h, r], px, py) {
  if (px < x || px >= x + w || py < y || py >= y + h) return false;
  const cx = Math.max(x + r, Math.min(px, x + w - r));
  const cy = Math.max(y + r, Math.min(py, y + h - r));
  return (px - cx) ** 2 + (py - cy) ** 2 <= r * r;
}

// The icon at `pixels` square, 4 by 4 samples a pixel; `maskable` fills the
// whole square and shrinks the drawing into the middle 80 %.
function raster(pixels, { maskable = false } = {}) {
  const scale = size / pixels;
  const shrink = maskable ? 0.8 : 1;
  const plate = [0, 0, size, size, maskable ? 0 : 96, background];
  const data = Buffer.alloc(pixels * (pixels * 4 + 1));
  for (let y = 0; y < pixels; ++y) {
    const row = y * (pixels * 4 + 1);
    for (let x = 0; x < pixels; ++x) {
      const sum = [0, 0, 0, 0];
      for (let sy = 0; sy < 4; ++sy) {
        for (let sx = 0; sx < 4; ++sx) {
          const px = (x + (sx + 0.5) / 4) * scale;
          const py = (y + (sy + 0.5) / 4) * scale;
          let colour = null;
          if (inside(plate, px, py)) colour = background;
          const dx = (px - size / 2) / shrink + size / 2;
          const dy = (py - size / 2) / shrink + size / 2;
          for (const shape of shapes) if (inside(shape, dx, dy)) colour = shape[5];
          if (colour) {
            const [r, g, b] = rgb(colour);
            sum[0] += r;
            sum[1] += g;
            sum[2] += b;
            sum[3] += 255;
          }
        }
      }
      const alpha = sum[3] / 16;
      const at = row + 1 + x * 4;
      for (let c = 0; c < 3; ++c) data[at + c] = alpha ? Math.round(sum[c] / (sum[3] / 255)) : 0;
      data[at + 3] = Math.round(alpha);
    }
  }
  return png(pixels, data);
}

const crc_table = Array.from({ length: 256 }, (_, n) => {
  let c = n;
  for (let k = 0; k < 8; ++k) c = c & 1 ? 0xedb88320 ^ (c >>> 1) : c >>> 1;
  return c >>> 0;
});

function crc32(bytes) {
  let c = 0xffffffff;
  for (const byte of bytes) c = crc_table[(c ^ byte) & 0xff] ^ (c >>> 8);
  return (c ^ 0xffffffff) >>> 0;
}

function chunk(type, body) {
  const length = Buffer.alloc(4);
  length.writeUInt32BE(body.length);
  const typed = Buffer.concat([Buffer.from(type, 'latin1'), body]);
  const crc = Buffer.alloc(4);
  crc.writeUInt32BE(crc32(typed));
  return Buffer.concat([length, typed, crc]);
}

// An 8-bit RGBA PNG of rows that each start with filter 0.
function png(pixels, rows) {
  const header = Buffer.alloc(13);
  header.writeUInt32BE(pixels, 0);
  header.writeUInt32BE(pixels, 4);
  header.set([8, 6, 0, 0, 0], 8);
  return Buffer.concat([
    Buffer.from([0x89, 0x50, 0x4e, 0x47, 0x0d, 0x0a, 0x1a, 0x0a]),
    chunk('IHDR', header),
    chunk('IDAT', deflateSync(rows, { level: 9 })),
    chunk('IEND', Buffer.alloc(0)),
  ]);
}

const output = process.argv[2];
if (!output) {
  console.error('usage: node make_icons.mjs OUTPUT_FOLDER');
  process.exit(2);
}
writeFileSync(join(output, 'icon.svg'), svg_text());
for (const pixels of [180, 192, 512]) writeFileSync(join(output, `icon-${pixels}.png`), raster(pixels));
writeFileSync(join(output, 'icon-maskable-512.png'), raster(512, { maskable: true }));
