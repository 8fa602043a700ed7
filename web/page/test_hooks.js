// SPDX-FileCopyrightText: 2026 The Bramlo developers
// SPDX-License-Identifier: GPL-3.0-or-later
// What the page's tests read of the page and wait for: window.bramloTest. Only
// in the test build of the site (site-test/), whose index.html starts the page
// here: the hooks watch what the page reports, and read the game's state from
// the test build's module by the names of test_boundary.js. The address may
// ask for a known chance: &seed=N seeds it, &draws=r1,r2,... gives its first
// draws (each kept within [0, 1)).
import { errors } from './test_errors.js';
import { keyTyped } from './boundary.js';
import { keys, writeKey } from './keys.js';
import { watch } from './page.js';
import { stateFields } from './test_boundary.js';

const params = new URLSearchParams(location.search);
let module = null;               // the game's module, once loaded
let keyRecord = 0;               // its key record, in 32-bit words
let fitted = [0, 0, 1];          // the canvas's width, height and ratio, as last fitted
let clockRunning = false;
let waiting = false;             // a tick waits for a box
let dropped = 0;                 // ticks that fell due while a box was open
let paints = 0;                  // pictures that changed the canvas
let ends = 0;                    // times the module said the game is over
const keysSent = [];             // every unit typed into the game,
const keyTicks = [];             // and the number of ticks run when it was
const boxes = [];                // the text of every box opened, in order
const tickWatchers = new Set();  // called after each tick
let moduleLoaded;
const loaded = new Promise((resolve) => { moduleLoaded = resolve; });

/** The game's state now, by the names of test_boundary.js; each -1 before "Vallider". */
function state() {
  if (!module) return Object.fromEntries(stateFields.map((name) => [name, -1]));
  const at = module._bramlo_test_state() >> 2, heap = module.HEAP32;
  return Object.fromEntries(stateFields.map((name, slot) => [name, heap[at + slot]]));
}

watch({
  loaded(game) {
    module = game;
    keyRecord = game._bramlo_key_record() >> 2;
    if (params.has('seed')) game._bramlo_test_seed(Number(params.get('seed')));
    for (const r of (params.get('draws') || '').split(',').filter(Boolean)) game._bramlo_test_draw(Number(r));
    performance.mark('bramlo-ready');
    moduleLoaded();
  },
  ticked() {
    waiting = false;
    for (const watcher of tickWatchers) watcher();
  },
  dropped() { dropped += 1; },
  boxAsked() { waiting = true; },
  boxOpened(text) { boxes.push(text); },
  keyTyped(units) {
    const ticks = units ? state().ticks : 0;
    for (let i = 0; i < units; ++i) {
      keysSent.push(module.HEAP32[keyRecord + keyTyped + i]);
      keyTicks.push(ticks);
    }
  },
  painted() { paints += 1; },
  fitted(width, height, ratio) { fitted = [width, height, ratio]; },
  clockSet(ms) { clockRunning = ms > 0; },
  ended() { ends += 1; },
});

window.bramloTest = {
  state,
  clockRunning: () => clockRunning,
  paints: () => paints,
  // Device pixels of the canvas to a CSS pixel of the game window: the screen's ratio times the page's scale.
  ratio: () => fitted[2],
  // Pixels that differ between the canvas as it is and a whole paint of the
  // same objects; antialiased edges drawn through a clip of several places
  // may differ by a few levels of a channel (each engine rasterizes such a
  // clip its own way), which no eye sees and is not counted.
  matchesFullPaint: () => {
    const ctx = document.getElementById('screen').getContext('2d');
    const w = ctx.canvas.width, h = ctx.canvas.height;
    const now = ctx.getImageData(0, 0, w, h).data;
    module._bramlo_canvas(...fitted);
    const whole = ctx.getImageData(0, 0, w, h).data;
    let differ = 0;
    for (let i = 0; i < now.length; i += 4) {
      if (Math.max(Math.abs(now[i] - whole[i]), Math.abs(now[i + 1] - whole[i + 1]),
                   Math.abs(now[i + 2] - whole[i + 2])) > 4) ++differ;
    }
    return differ;
  },
  keysSent,
  keyTicks,
  errors,
  // A tick waits for a box (from the game asking for it to the tick's end): nothing reaches the game.
  waiting: () => waiting,
  dropped: () => dropped,
  boxes,
  ends: () => ends,
  loaded: () => loaded.then(() => true),
  // The module itself, for a test that calls it past the page: after the end, say.
  module: () => module,
  // Writes a key ({ text, place, position, modifiers }, as keys describes one) into the module's key record, as the page does.
  writeKey: (key) => writeKey(module.HEAP32, keyRecord, key),
  keys,
  // Calls fn after every tick, at once, before any other tick can run; until it returns true.
  everyTick: (fn) => {
    const watcher = () => { if (fn()) tickWatchers.delete(watcher); };
    tickWatchers.add(watcher);
  },
  // Resolves as soon as the game has run `count` ticks, before the next one.
  ticks: (count) => new Promise((resolve) => {
    if (state().ticks >= count) resolve();
    else window.bramloTest.everyTick(() => state().ticks >= count && (resolve(), true));
  }),
};
