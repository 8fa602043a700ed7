// SPDX-FileCopyrightText: 2026 The Bramlo developers
// SPDX-License-Identifier: GPL-3.0-or-later
// The page around the game: the speed dialog, the game window's frame and canvas, the boxes and the end.
// It gives the ticks, the keys and the closes to the host in the module, its drawing calls to the painter,
// and reports what it does to its watcher: the test build's hooks; in the players' page, nobody.
import createBramlo from './bramlo.js';
import { createBoxes } from './boxes.js';
import { createClock } from './clock.js';
import { createFit } from './fit.js';
import { keys, writeKey } from './keys.js';
import { createPainter } from './painter.js';
import { createTouch } from './touch.js';

const $ = (id) => document.getElementById(id);

// What the page reports as it goes, each a call of the watcher's function of that name.
const ignored = () => {};
const watcher = {
  loaded: ignored,       // (module) the module has loaded, before "Vallider" can reach it
  ticked: ignored,       // a tick has run to its end
  dropped: ignored,      // a tick fell due while a box was open, and was dropped
  boxAsked: ignored,     // the game asked for a box: the tick waits for it from now on
  boxOpened: ignored,    // (text) the box is open, shown with the focus inside
  keyTyped: ignored,     // (units) a key typed that many units into the game, left in the key record
  painted: ignored,      // the canvas was painted
  fitted: ignored,       // (width, height, ratio) the canvas took a size, in device pixels, and a ratio
  clockSet: ignored,     // (ms) the clock ticks every ms milliseconds from now on; 0: it stopped
  ended: ignored,        // the module said the game is over
};

/** Reports to `observer` from now on: its functions of the names above. */
export function watch(observer) {
  for (const [name, report] of Object.entries(observer)) {
    if (!(name in watcher)) throw new Error(`the page reports nothing called ${name}`);
    watcher[name] = report;
  }
}

let game = null;                 // the module, once loaded
let keyRecord = 0;               // where the module reads a key, in its memory's 32-bit words
// A tick waits for a box of the game: from the box's opening to the end of
// the tick, no tick and no key reach the game, nor a change of the screen's ratio.
let waiting = false;
let refit = false;               // the ratio changed meanwhile: the canvas is refitted after the tick
let gameOver = false;
let lastNotice = '';             // the text of the last notice, said again at the end
const canvas = $('screen');       // the game window's client area
const painter = createPainter(canvas);
const boxes = createBoxes($('boxTemplate'), $('desktop'), (text) => watcher.boxOpened(text));

// A tick that falls due while a box is open is dropped, never run late; once the tick that opened the box
// has run to its end (tickDone), the clock starts its period again. A tick that opens a box returns from
// _bramlo_tick at once, and goes on when the box is closed.
const clock = createClock(() => {
  if (waiting) {
    watcher.dropped();
    return;
  }
  game._bramlo_tick();
});
function setClock(ms) {
  clock.setPeriod(ms);
  watcher.clockSet(ms);
}

// The one way in for keys, typed or touched (keys.js): returns how many units the key typed into the
// game, left in the module's key record.
function typeKey(key) {
  if (gameOver || !game || waiting) return 0;   // behind an open box: nothing reaches the game
  writeKey(game.HEAP32, keyRecord, key);   // the memory's view as it is now: it may have grown
  const units = game._bramlo_key();
  watcher.keyTyped(units);
  return units;
}

function onKey(e) {
  if (e.isComposing) return;
  if (typeKey(keys.described(e)) === 0) return;   // no key of the game: the browser's shortcuts work
  e.preventDefault();          // no scrolling by the arrows, no find-as-you-type
}

// The canvas's name for a screen reader: the level and the scores, then where the bonus lies. Not a
// description: Chromium refreshes one held in a hidden element only when the name changes, and Orca then
// says it unasked; a change of name Orca leaves unsaid on a page, and reads fresh on asking.
const spoken = { name: '', where: '' };
function nameTheCanvas() {
  const { name, where } = spoken;
  canvas.setAttribute('aria-label', name && where ? `${name}. ${where}` : name || where);
}

// Polite live regions, each said once after what the screen reader is saying; game/narrator.h says which.
const liveRegions = () => document.querySelectorAll('#screen > [aria-live]');
// What the game announces while a box holds its tick waits until the page is
// given back, and a while more: Firefox builds the desktop's accessible
// objects anew once it is no longer inert, over a frame or more, and a
// region's text already there when they are built is never said as news. The
// screen reader says the game window taking the focus back meanwhile, which
// lasts longer than the wait: the news comes after it, as it would anyway.
const heldFor = 250;             // ms after the page is given back, once two frames have been drawn
let held = [];                   // [text, announcer] in order, not said yet
let sayingHeld = false;          // the wait before they are said is running
function announce(text, announcer) {
  if (waiting || held.length) held.push([text, announcer]);
  else liveRegions()[announcer].textContent = text;
}
function sayHeld() {
  if (!held.length || sayingHeld) return;
  sayingHeld = true;
  requestAnimationFrame(() => requestAnimationFrame(() => setTimeout(() => {
    sayingHeld = false;
    if (waiting || gameOver) return;   // another box: said after it; the end: never
    const said = held;
    held = [];
    for (const [text, announcer] of said) liveRegions()[announcer].textContent = text;
  }, heldFor)));
}

// The canvas takes its window's size at the picture's scale and the screen's ratio, and the game paints all of it.
function fitCanvas() {
  const [width, height, ratio] = painter.fit(fit.scale());
  watcher.fitted(width, height, ratio);
  game._bramlo_canvas(width, height, ratio);
}

// The screen or what the page shows changed: the page fits the screen again, and the canvas its new size.
function relayout() {
  fit.update();
  if (!game || gameOver) return;
  if (waiting) refit = true;     // the module waits for a box: the canvas is fitted after the tick
  else fitCanvas();
}
const fit = createFit({ view: $('view'), desktop: $('desktop'), canvas, pad: $('pad'),
                        gameWindow: $('Form1') });
const touch = createTouch({ surface: $('Form1'), pad: $('pad'), typeKey, relayout });

// What the game's host in the module calls.
const page = {
  // The game's boxes: each resolves once the player has answered it.
  notice(text) {
    waiting = true;
    watcher.boxAsked();
    lastNotice = text;
    return boxes.notice(text);
  },
  async ask(text) {
    waiting = true;
    watcher.boxAsked();
    const answer = await boxes.ask(text);
    return answer === null ? '' : answer;       // cancelled: an empty text
  },
  // The tick has run to its end. After its boxes the game window takes the
  // keys again, as on the desktop, unless the game is over.
  tickDone() {
    if (waiting) {
      waiting = false;
      clock.restart();
      if (!gameOver) {
        if (refit) fitCanvas();
        canvas.focus();
        sayHeld();
      }
      refit = false;
    }
    watcher.ticked();
  },
  speedText() { return $('Text1').value; },
  showGame() {
    $('Form1').hidden = false;
    touch.start();
    relayout();
    document.addEventListener('keydown', onKey);
  },
  caption(caption) {
    $('caption').textContent = caption;
    document.title = caption;
  },
  spokenName(name) { spoken.name = name; nameTheCanvas(); },
  announce,
  // Read when the player asks where the focus is; never said by itself.
  description(text) { spoken.where = text; nameTheCanvas(); },
  // The game window's outer frame, in CSS pixels.
  frame(left, top, width, height) {
    const form = $('Form1');
    form.style.left = `${left}px`;
    form.style.top = `${top}px`;
    form.style.width = `${width}px`;
    form.style.height = `${height}px`;
    relayout();
  },
  period(ms) {
    if (!gameOver) setClock(ms);
  },
  font: painter.font,
  paint(places, calls, decode, clip) {
    painter.paint(places, calls, decode, clip);
    watcher.painted();
  },
  ended() {
    watcher.ended();
    end(lastNotice);
  },
};

// After the last box the program ends: no tick, no key, no game window; the
// page says so and offers another game. What the player typed is only ever text.
function end(notice) {
  if (gameOver) return;
  gameOver = true;
  setClock(0);
  document.removeEventListener('keydown', onKey);
  touch.stop();
  held = [];
  for (const region of liveRegions())
    region.textContent = '';         // the last scores are the game's, not the end page's
  for (const id of ['Form1', 'Form2']) {
    const element = $(id);
    if (element) element.hidden = true;
  }
  $('overText').textContent = notice ? `Partie terminée : ${notice}.` : 'Partie terminée.';
  document.title = 'Bramlo : partie terminée';
  $('over').hidden = false;
  fit.update();
  $('again').focus();
}

const loading = createBramlo({ page }).then((module) => {
  game = module;
  keyRecord = game._bramlo_key_record() >> 2;
  watcher.loaded(module);
});

function ready() {
  fit.update();
  addEventListener('resize', relayout);
  $('Text1').focus();

  $('Command1').addEventListener('click', async () => {
    if (gameOver) return;
    await loading;
    if (gameOver || !$('Form1').hidden) return;
    game._bramlo_vallider();
    $('Form2').remove();       // the dialog is closed and freed
    relayout();
    if (!gameOver) canvas.focus();
  });
  $('Form2Close').addEventListener('click', () => end(''));
  $('Form1Close').addEventListener('click', () => {
    if (waiting) return;       // behind the open box: out of the player's reach
    if (game) game._bramlo_close();
    end('');
  });
  // Zoom or another screen: the canvas takes the new ratio and is painted again.
  const watchRatio = () => {
    matchMedia(`(resolution: ${window.devicePixelRatio}dppx)`).addEventListener('change', () => {
      relayout();
      watchRatio();
    }, { once: true });
  };
  watchRatio();
  // The clicks the dialog took before now come again (early.js), each to its handler above.
  document.dispatchEvent(new Event('bramlo-started'));
}

if (document.readyState === 'loading') document.addEventListener('DOMContentLoaded', ready);
else ready();
