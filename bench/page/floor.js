// The floor's one drawing: the bands of 4.7 kΩ ±5 % as the calculator first
// draws them, their roles written here rather than asked of a module.

import { draw_resistor } from './drawing.js';

draw_resistor(
  document.querySelector('#read-part svg'),
  [
    { colour: 'yellow', role: 'digit' },
    { colour: 'violet', role: 'digit' },
    { colour: 'red', role: 'multiplier' },
    { colour: 'gold', role: 'tolerance' },
  ],
  { names: true },
);
// As the calculator marks its first answer: once the frame that draws it has been painted.
requestAnimationFrame(() => setTimeout(() => performance.mark('first-answer'), 0));
