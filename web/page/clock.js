// SPDX-FileCopyrightText: 2026 The Bramlo developers
// SPDX-License-Identifier: GPL-3.0-or-later
// The game clock: one tick per period; the period 0 holds no interval, so nothing runs while it is stopped.
export function createClock(tick) {
  let interval = 0;
  let period = 0;
  const clock = {
    /** Ticks every `ms` milliseconds from now on; 0 (or less) stops the clock. */
    setPeriod(ms) {
      if (interval) clearInterval(interval);
      interval = 0;
      period = ms;
      if (ms > 0) interval = setInterval(tick, ms);
    },
    /** The period starts again from now: a tick that fell due meanwhile is dropped, not run late. */
    restart() {
      if (interval) clock.setPeriod(period);
    },
    stop() { clock.setPeriod(0); },
    running: () => interval !== 0,
  };
  return clock;
}
