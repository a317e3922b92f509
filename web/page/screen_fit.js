// The font size at which the terminal's 80 by 25 cells fill a box: as large
// as fits, every cell a whole number of device pixels (as the terminal's
// WebGL renderer draws them), and the whole screen a whole number of CSS
// pixels where a size close to the largest allows it, so that the screen is
// drawn pixel for pixel rather than stretched by a fraction of a pixel.

const columns = 80;
const rows = 25;

// The size the terminal gives a cell at `font_size`, as it measures its font:
// the advance of a W and the font's ascent and descent.
export function font_metrics(font_family) {
  const context = new OffscreenCanvas(1, 1).getContext('2d');
  return (font_size) => {
    context.font = `${font_size}px ${font_family}`;
    const measured = context.measureText('W');
    return { width: measured.width, height: measured.fontBoundingBoxAscent + measured.fontBoundingBoxDescent };
  };
}

// The screen's size at `font_size`: each cell in whole device pixels, the
// screen in CSS pixels as the terminal rounds it, and whether that rounding
// was exact.
export function screen_size(measure, font_size, ratio) {
  const char = measure(font_size);
  const cell_width = Math.floor(char.width * ratio);
  const cell_height = Math.ceil(char.height * ratio);
  const width = (columns * cell_width) / ratio;
  const height = (rows * cell_height) / ratio;
  const whole = (n) => Math.abs(n - Math.round(n)) < 1e-6;
  return {
    font_size,
    cell_width,
    cell_height,
    width: Math.round(width),
    height: Math.round(height),
    exact: whole(width) && whole(height),
  };
}

// The font size for a box of `width` by `height` CSS pixels at the device
// pixel ratio `ratio`, between `smallest` and `largest`. Of the sizes that
// fit (in steps of a quarter pixel), the largest whose screen is a whole number
// of CSS pixels, unless that loses more than a tenth of the width; else the
// largest that fits; the smallest when none does.
export function fitted_font_size(measure, { width, height, ratio, smallest = 2, largest = 32 }) {
  let best = null;
  let best_exact = null;
  for (let size = largest; size >= smallest; size -= 0.25) {
    const screen = screen_size(measure, size, ratio);
    if (screen.cell_width < 1 || screen.width > width || screen.height > height) continue;
    best ??= screen;
    if (screen.exact) {
      best_exact = screen;
      break;
    }
  }
  if (best_exact && best_exact.width >= 0.9 * best.width) return best_exact.font_size;
  return best?.font_size ?? smallest;
}
