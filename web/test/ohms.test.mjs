// ohms in the page: the key scripts of the end-to-end tests typed into the
// terminal, and after each key the screen compared with the in-memory host's.

import { program_suite } from './support/program_suite.mjs';

// Each script starts on a freshly loaded page.
const scripts = [
  {
    label: 'a typical calculation, N, then a key that only starts ohms again, Q at the value',
    keys: ['4', '7', '0', '0', 'Enter', 'a', 'n', '4', 'q'],
  },
  {
    label: 'Backspace over both digits, a point form with B, Y for another, 22000 with C',
    keys: ['4', '7', 'Backspace', 'Backspace', '.', '4', '7', 'b', 'y', '2', '2', '0', '0', '0', 'Enter', 'c', 'N'],
  },
  {
    label: 'cursor keys at each prompt, Enter for 5 %, Page Down at the question',
    keys: ['ArrowUp', '1', 'ArrowLeft', '5', 'Enter', 'ArrowDown', 'Enter', 'PageDown', 'x'],
  },
  {
    label: 'Q at the tolerance prompt, then Escape and Q after the restart',
    keys: ['1', 'Enter', 'Q', 'Escape', 'Escape', 'Q'],
  },
];

program_suite('ohms', scripts);
