// SPDX-FileCopyrightText: 2026 The Bramlo developers
// SPDX-License-Identifier: GPL-3.0-or-later
// The game clock: one tick per period, each due at the clock's start plus a whole number of periods, so
// that the game keeps time over a whole game in every engine (an engine's setInterval may schedule each
// tick from the last one, and so fall behind by a little at every tick). Each tick is asked for with a
// setTimeout of its own, aimed at the time it is due; a tick the engine brings late by more than a period
// stands for all those due meanwhile, and the next is the first still to come. The period 0 holds no
// timer, so nothing runs while it is stopped.
export function createClock(tick) {
  let timer = 0;
  let period = 0;
  let start = 0;                 // when the clock last started, on performance.now()'s scale
  let due = 0;                   // how many periods after the start the next tick is due
  const wait = () => {
    timer = setTimeout(fire, Math.max(0, start + due * period - performance.now()));
  };
  function fire() {
    // A timer may also come a fraction of a millisecond early (engines round the delay to whole ones).
    due = Math.max(due + 1, Math.floor((performance.now() - start) / period) + 1);
    wait();
    tick();
  }
  const clock = {
    /** Ticks every `ms` milliseconds from now on; 0 (or less) stops the clock. */
    setPeriod(ms) {
      if (timer) clearTimeout(timer);
      timer = 0;
      period = ms;
      if (ms > 0) {
        start = performance.now();
        due = 1;
        wait();
      }
    },
    /** The period starts again from now: a tick that fell due meanwhile is dropped, not run late. */
    restart() {
      if (timer) clock.setPeriod(period);
    },
    stop() { clock.setPeriod(0); },
    running: () => timer !== 0,
  };
  return clock;
}
