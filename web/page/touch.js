// SPDX-FileCopyrightText: 2026 The Bramlo developers
// SPDX-License-Identifier: GPL-3.0-or-later
// Steering with a finger: a swipe on the game window and, on a touch screen, a pad of the four headings
// beside it. Each is the key of its heading's digit given to typeKey, so the key table, the key gate and
// every rule decide as for a key typed: a tap is one key press, a swipe one, each turn of it one more.
// `relayout` lays the page out again when the pad comes or goes.
import { keys } from './keys.js';

export function createTouch({ surface, pad, typeKey, relayout }) {
  // A finger, a stylus: the pad is shown, and the speed dialog's touch help (index.html's style).
  const touchScreen = matchMedia('(any-pointer: coarse)');
  const swipeLength = 24;          // CSS pixels a finger travels before a swipe counts
  let playing = false;
  let swipe = null;                // the finger on the game window: where it was, the way it went last

  const showPad = () => { pad.hidden = !(playing && touchScreen.matches); };
  // A pointer plugged in or out: the page is laid out again, with the pad or without.
  touchScreen.addEventListener('change', () => {
    showPad();
    relayout();
  });

  // Swipes, by finger or stylus; a mouse drags nothing, as ever.
  surface.addEventListener('pointerdown', (e) => {
    if (e.pointerType === 'mouse' || !e.isPrimary) return;
    swipe = { id: e.pointerId, x: e.clientX, y: e.clientY, heading: 0 };
  });
  surface.addEventListener('pointermove', (e) => {
    if (!swipe || e.pointerId !== swipe.id) return;
    const dx = e.clientX - swipe.x, dy = e.clientY - swipe.y;
    if (Math.max(Math.abs(dx), Math.abs(dy)) < swipeLength) return;
    const heading = Math.abs(dx) > Math.abs(dy) ? (dx > 0 ? 6 : 4) : (dy > 0 ? 2 : 8);
    swipe.x = e.clientX;
    swipe.y = e.clientY;
    if (heading === swipe.heading) return;      // on the same way: no second key
    swipe.heading = heading;
    typeKey(keys.heading(heading));
  });
  for (const type of ['pointerup', 'pointercancel']) {
    surface.addEventListener(type, (e) => {
      if (swipe && e.pointerId === swipe.id) swipe = null;
    });
  }
  // A finger held on the game is no request for a menu.
  surface.addEventListener('contextmenu', (e) => {
    if (swipe) e.preventDefault();
  });

  for (const button of pad.querySelectorAll('button[data-key]')) {
    const heading = Number(button.dataset.key);
    button.addEventListener('pointerdown', (e) => {
      e.preventDefault();          // the focus stays where it is, on the game
      button.classList.add('down');
      typeKey(keys.heading(heading));
    });
    for (const type of ['pointerup', 'pointercancel', 'pointerleave']) {
      button.addEventListener(type, () => button.classList.remove('down'));
    }
    // A screen reader's activation: a click that no pointer made.
    button.addEventListener('click', (e) => {
      if (e.detail === 0) typeKey(keys.heading(heading));
    });
  }
  pad.addEventListener('contextmenu', (e) => e.preventDefault());

  return {
    /** The game window is shown: the pad beside it on a touch screen; the page lays itself out after. */
    start() {
      playing = true;
      showPad();
    },
    /** The game is over: no pad; the page lays itself out after. */
    stop() {
      playing = false;
      swipe = null;
      showPad();
    },
  };
}
