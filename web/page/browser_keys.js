// Which keys stay the browser's and which go to the program. The programs
// read characters, Enter, Backspace, Escape, the cursor keys and the function
// keys; they give none of their own meaning to Tab or to a key held with
// Ctrl, Alt or Cmd (at the closing question such a key only counts as "any
// other key", as every other key does). So those are left to the browser:
// Tab and Shift+Tab move focus, and every shortcut of the browser (reload,
// find, print, zoom, new tab, close, address bar, developer tools) works as
// on any page, as do the function keys the browser itself answers.

// Function keys the browser answers: find again, reload, the address bar,
// full screen, the developer tools. F7, F8 and F9 choose a tolerance.
const browser_function_keys = new Set(['F3', 'F5', 'F6', 'F11', 'F12']);

// Keys the terminal sends to the program whose default in the browser would
// also act: scrolling the page, caret browsing (F7), the menu bar (F10).
const keys_without_default = new Set([
  'ArrowUp', 'ArrowDown', 'ArrowLeft', 'ArrowRight', 'Home', 'End', 'PageUp', 'PageDown',
  'F1', 'F2', 'F4', 'F7', 'F8', 'F9', 'F10',
]);

// Whether the browser, not the program, gets this key event. AltGr, which
// some systems report as Ctrl+Alt, types characters: those go to the program.
export function left_to_browser(event) {
  if (event.key === 'Tab' || browser_function_keys.has(event.key)) return true;
  if (event.metaKey) return true;
  const alt_gr = event.ctrlKey && event.altKey && event.key.length === 1;
  return (event.ctrlKey || event.altKey) && !alt_gr;
}

// Whether a key the program gets must also keep the browser from acting on it.
export function needs_default_prevented(event) {
  return keys_without_default.has(event.key);
}
