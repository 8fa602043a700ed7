// SPDX-FileCopyrightText: 2026 The Bramlo developers
// SPDX-License-Identifier: GPL-3.0-or-later
// A random player inside the page (its test build), run by test_random_play.py before
// "Vallider". It keeps a record of the game's state at the start and right
// after every tick, and presses random keys at random moments: each burst
// is a few key events, the first often a heading that leads to the bonus,
// or to the open gate, without a step into a wall, a bar or the trail. After
// its ticks of steering it makes for one of the walls instead; and now and
// then it takes the column beside the gate for the gate's.
// While a tick waits for a box, its keys still go to the page, and reach
// nothing; it never closes the game window behind a box, which a player cannot.
// Everything it records is read by the test once the game is over.
// startRandomPlay(seed of the key stream, period, ticks of steering, the wall
// to make for then (0 right, 1 left, 2 top, 3 bottom), the tick after which
// it closes the game window (0: never), the bars of each level, the keys
// [key, code, modifiers, text handed]) starts it.
window.startRandomPlay = function (seed, period, steerTicks, lastWall, closeAt, barsByLevel, keys) {
  'use strict';
  const test = window.bramloTest;
  const now = () => test.state();

  // mulberry32: a small seeded generator, so the same seed gives the same keys.
  let a = seed >>> 0;
  const random = () => {
    a = (a + 0x6d2b79f5) >>> 0;
    let x = Math.imul(a ^ (a >>> 15), a | 1);
    x ^= x + Math.imul(x ^ (x >>> 7), x | 61);
    return ((x ^ (x >>> 14)) >>> 0) / 4294967296;
  };
  const pick = (list) => list[Math.floor(random() * list.length)];

  const play = window.randomPlay = {
    states: [],      // the state at the start, then after every tick
    presses: [],     // [ticks, units handed before, after, DIRECTION, TOUCHELIBRE, key index, game over, box open]
    afterEnd: 0,     // bursts of keys pressed once the game was over
    closed: false,   // the player closed the game window
  };

  const moves = { 8: [0, -100], 6: [100, 0], 4: [-100, 0], 2: [0, 100] };
  const back = { 8: 2, 2: 8, 6: 4, 4: 6 };
  const steers = { 8: ['8'], 6: ['6'], 4: ['4'], 2: ['2', '5'] };
  const keysFor = (heading) => keys.map((k, i) => [k[3], i]).filter(([typed]) => steers[heading].includes(typed))
    .map(([, i]) => i);

  const gateColumn = pick([3600, 3600, 3600, 3500, 3700]);

  // Would the head die on stepping to (l, t) with this heading? Bars, the lit
  // trail, and walls unless it makes for them; the open gate lets it through.
  function deadly(s, l, t, heading, walls) {
    const wall = { 8: t < 100, 4: l < 100, 6: l > 7000, 2: t > 6000 }[heading];
    if (wall) return walls && !(s.lit === 40 && l === gateColumn && t < 100);
    const [cx, cy] = [l + 100, t + 100];
    const bars = barsByLevel[Math.min(s.level, 10)];
    if (bars.some(([bl, bt, bw, bh]) => bt <= cy && cy <= bt + bh && bl <= cx && cx <= bl + bw)) return true;
    // The lit segments stand where the head stood, one tick apart, since the level began.
    const level = [];
    for (let i = play.states.length - 1; i >= 0 && play.states[i].level === s.level; --i) level.push(play.states[i]);
    return level.slice(0, s.lit).some((p) => p.left === l && p.top === t);
  }

  // The heading a sensible player would choose now, or none.
  function steer(s) {
    const walls = s.ticks < steerTicks;
    const [tl, tt] = !walls ? [[9000, -2000, s.left, s.left][lastWall], [s.top, s.top, -2000, 9000][lastWall]]
      : s.lit === 40 ? [gateColumn, s.left === gateColumn ? -100 : 100] : [s.bonusLeft, s.bonusTop];
    let best = 0, bestDistance = Infinity;
    for (const heading of [8, 6, 4, 2]) {
      if (heading === back[s.dir]) continue;
      const [l, t] = [s.left + moves[heading][0], s.top + moves[heading][1]];
      if (deadly(s, l, t, heading, walls)) continue;
      // Nor into a dead end, one step further.
      const way = [8, 6, 4, 2].some((h) => h !== back[heading] &&
        !deadly(s, l + moves[h][0], t + moves[h][1], h, walls));
      if (!way && walls) continue;
      const distance = Math.abs(l - tl) + Math.abs(t - tt) + random() * 150;
      if (distance < bestDistance) [best, bestDistance] = [heading, distance];
    }
    return best;
  }

  function burst() {
    const over = test.state().ended === 1;
    const box = test.waiting();
    const count = 1 + Math.floor(random() * 3);
    for (let n = 0; n < count; ++n) {
      const s = now();
      const heading = !over && n === 0 && random() < 0.9 ? steer(s) : 0;
      let index = heading ? pick(keysFor(heading)) : Math.floor(random() * keys.length);
      // WebKit gives even a scripted Escape its default action, which cancels an
      // open box as a real Escape does: during a box the player presses another key.
      while (box && keys[index][0] === 'Escape') index = Math.floor(random() * keys.length);
      const [key, code, modifiers] = keys[index];
      const before = test.keysSent.length;
      document.dispatchEvent(new KeyboardEvent('keydown',
        Object.assign({ key, code, bubbles: true, cancelable: true }, modifiers)));
      const after = test.state();
      play.presses.push([s.ticks, before, test.keysSent.length, after.dir, after.gate, index, over, box]);
    }
    if (over) play.afterEnd += 1;
    if (play.afterEnd < 5) setTimeout(burst, random() * period);
  }

  // "Vallider" shows the game window and loads the game in one handler; this
  // runs right after it, before any tick can.
  const form = document.getElementById('Form1');
  new MutationObserver((_, observer) => {
    observer.disconnect();
    play.states.push(now());
    test.everyTick(() => {
      play.states.push(now());
      if (closeAt && play.states.length === closeAt + 1) {
        setTimeout(() => {
          if (test.state().ended === 1 || test.waiting()) return;
          play.closed = true;
          document.getElementById('Form1Close').click();
        }, random() * period);
      }
      return false;
    });
    burst();
  }).observe(form, { attributes: true, attributeFilter: ['hidden'] });

  document.getElementById('Text1').value = String(period);
  document.getElementById('Command1').click();
};
