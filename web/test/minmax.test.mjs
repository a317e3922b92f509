// minmax in the page: the key scripts of the end-to-end tests typed into the
// terminal, and after each key the screen compared with the in-memory host's.

import { program_suite } from './support/program_suite.mjs';

// Each script starts on a freshly loaded page.
const scripts = [
  {
    label: 'a typical calculation, N, then a key that only starts minmax again, Q at the value',
    keys: ['4', '7', '0', '0', 'Enter', 'A', 'N', '1', 'Q'],
  },
  {
    label: '47 with B, Y for another, n ignored at the value, Backspace, Q at the tolerance prompt',
    keys: ['4', '7', 'Enter', 'B', 'Y', 'n', '3', '3', 'Backspace', '9', 'Enter', 'q'],
  },
  {
    label: 'Page Down at the question: a new calculation whose second code quits; a cursor key restarts',
    keys: ['4', '7', 'Enter', 'A', 'PageDown', 'ArrowRight', '1', 'Enter', 'c', 'n'],
  },
];

program_suite('minmax', scripts);
