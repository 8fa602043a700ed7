// The keys of the page: which key a KeyboardEvent is, in the game's terms (the
// text it types, its place on the keyboard, the modifiers held). The game's own
// key table decides what the key hands to the game.
export const keys = (() => {
  const places = { elsewhere: 0, topRow: 1, arrow: 2, keypad: 3 };
  const arrows = { ArrowUp: 8, ArrowRight: 6, ArrowLeft: 4, ArrowDown: 2 };
  // Keys named by a word that type a control character on a desktop.
  const controls = { Enter: '\r', Backspace: '\b', Escape: '\x1b' };
  const modifier = { shift: 1, ctrl: 2, alt: 4, meta: 8, altGraph: 16 };

  return {
    /** The key as the game describes it: [text, place, position, modifiers]. */
    described(e) {
      const text = controls[e.key] || ([...e.key].length === 1 ? e.key : '');
      let place = places.elsewhere, position = 0, m;
      if ((m = /^Digit([0-9])$/.exec(e.code))) {
        place = places.topRow;             // printed 1..9 then 0, from the left
        position = (Number(m[1]) + 9) % 10;
      } else if ((m = /^Numpad([0-9])$/.exec(e.code))) {
        place = places.keypad;
        position = Number(m[1]);
      } else if (arrows[e.key]) {
        place = places.arrow;
        position = arrows[e.key];
      }
      const modifiers = (e.shiftKey ? modifier.shift : 0) | (e.ctrlKey ? modifier.ctrl : 0) |
        (e.altKey ? modifier.alt : 0) | (e.metaKey ? modifier.meta : 0) |
        (e.getModifierState('AltGraph') ? modifier.altGraph : 0);
      return [text, place, position, modifiers];
    },
    /** A heading's key on a touch screen (a swipe, the pad): the keypad's key of its digit, typed. */
    heading(digit) {
      return [String(digit), places.keypad, digit, 0];
    },
  };
})();
