// SPDX-FileCopyrightText: 2026 The Bramlo developers
// SPDX-License-Identifier: GPL-3.0-or-later
// Which key a KeyboardEvent is, in the game's terms (its text, its place, the modifiers held);
// the game's key table, in the module, decides what it gives the game.
import {
  keyModifiers, keyPlace, keyPosition, keyText, keyTextLength, keyTextSlots,
  modifierAlt, modifierAltGraph, modifierCtrl, modifierMeta, modifierShift,
  placeArrow, placeElsewhere, placeKeypad, placeTopRow,
} from './boundary.js';

const arrows = { ArrowUp: 8, ArrowRight: 6, ArrowLeft: 4, ArrowDown: 2 };
// Keys named by a word that type a control character on a desktop.
const controls = { Enter: '\r', Backspace: '\b', Escape: '\x1b' };

export const keys = {
  /** The key as the game describes it: { text, place, position, modifiers }. */
  described(e) {
    const text = controls[e.key] || ([...e.key].length === 1 ? e.key : '');
    let place = placeElsewhere, position = 0, m;
    if ((m = /^Digit([0-9])$/.exec(e.code))) {
      place = placeTopRow;             // printed 1..9 then 0, from the left
      position = (Number(m[1]) + 9) % 10;
    } else if ((m = /^Numpad([0-9])$/.exec(e.code))) {
      place = placeKeypad;
      position = Number(m[1]);
    } else if (arrows[e.key]) {
      place = placeArrow;
      position = arrows[e.key];
    }
    const modifiers = (e.shiftKey ? modifierShift : 0) | (e.ctrlKey ? modifierCtrl : 0) |
      (e.altKey ? modifierAlt : 0) | (e.metaKey ? modifierMeta : 0) |
      (e.getModifierState('AltGraph') ? modifierAltGraph : 0);
    return { text, place, position, modifiers };
  },
  /** A heading's key on a touch screen (a swipe, the pad): the keypad's key of its digit, typed. */
  heading(digit) {
    return { text: String(digit), place: placeKeypad, position: digit, modifiers: 0 };
  },
};

/** Writes a key, as keys describes it, into the module's key record: `heap` the
 *  module's memory in 32-bit words, `record` the record's first word there. */
export function writeKey(heap, record, { text, place, position, modifiers }) {
  const length = Math.min(text.length, keyTextSlots);
  heap[record + keyTextLength] = length;
  for (let i = 0; i < length; ++i) heap[record + keyText + i] = text.charCodeAt(i);
  heap[record + keyPlace] = place;
  heap[record + keyPosition] = position;
  heap[record + keyModifiers] = modifiers;
}
