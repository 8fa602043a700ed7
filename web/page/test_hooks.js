// What the browser tests read of the page and wait for, when its address asks
// for them (?test): window.bramloTest. Never installed otherwise.
import { keyHanded } from './boundary.js';

export function bramloTestHooks({ params, loading, clock, painter, game, repaint, waiting }) {
  const keysSent = [];             // every unit handed to the game,
  const keyTicks = [];             // and the number of ticks run when it was
  const tickWatchers = new Set();  // called after each tick
  let dropped = 0;                 // ticks that fell due while a box was open
  const boxes = [];                // the text of every box opened, in order
  let keyRecord = 0;               // the module's key record, in 32-bit words

  // Every error the page meets, for the tests to read in any browser (not every
  // browser's driver keeps a console log): uncaught exceptions, files that fail
  // to load, promises rejected unhandled, and what Emscripten's runtime reports.
  const errors = [];
  addEventListener('error', (e) => {
    errors.push(e.message || `failed to load ${e.target.src || e.target.href || e.target.nodeName}`);
  }, true);
  addEventListener('unhandledrejection', (e) => errors.push(`unhandled rejection: ${e.reason}`));
  const consoleError = console.error;
  console.error = (...args) => {
    errors.push(args.join(' '));
    consoleError.apply(console, args);
  };

  window.bramloTest = {
    state: (i) => (game() ? game()._bramlo_test_state(i) : -1),
    clockRunning: clock.running,
    paints: painter.paints,
    // Device pixels of the canvas to a CSS pixel of the game window: the screen's ratio times the page's scale.
    ratio: painter.ratio,
    // Pixels that differ between the canvas as it is and a whole paint of the
    // same objects; antialiased edges drawn through a clip may differ by a
    // level or two of a channel, which no eye sees and is not counted.
    matchesFullPaint: () => {
      const ctx = painter.context();
      const w = ctx.canvas.width, h = ctx.canvas.height;
      const now = ctx.getImageData(0, 0, w, h).data;
      repaint();
      const whole = ctx.getImageData(0, 0, w, h).data;
      let differ = 0;
      for (let i = 0; i < now.length; i += 4) {
        if (Math.max(Math.abs(now[i] - whole[i]), Math.abs(now[i + 1] - whole[i + 1]),
                     Math.abs(now[i + 2] - whole[i + 2])) > 2) ++differ;
      }
      return differ;
    },
    keysSent,
    keyTicks,
    errors,
    // A tick waits for a box (from its opening to the tick's end): nothing reaches the game.
    waiting,
    dropped: () => dropped,
    boxes,
    loaded: () => loading.then(() => true),
    // Calls fn after every tick, at once, before any other tick can run; until it returns true.
    everyTick: (fn) => {
      const watcher = () => { if (fn()) tickWatchers.delete(watcher); };
      tickWatchers.add(watcher);
    },
    // Resolves as soon as the game has run `count` ticks, before the next one.
    ticks: (count) => new Promise((resolve) => {
      if (game() && game()._bramlo_test_state(0) >= count) resolve();
      else window.bramloTest.everyTick(() => game()._bramlo_test_state(0) >= count && (resolve(), true));
    }),
  };

  return {
    /** The module has loaded: the chance that the address asks for. */
    loaded(module, record) {
      keyRecord = record;
      if (params.has('seed')) module._bramlo_test_seed(Number(params.get('seed')));
      for (const r of (params.get('draws') || '').split(',').filter(Boolean)) module._bramlo_test_draw(Number(r));
    },
    ticked() {
      for (const watcher of tickWatchers) watcher();
    },
    dropped() {
      dropped += 1;
    },
    boxOpened(text) {
      boxes.push(text);
    },
    // The units a key gave the game, left in the key record.
    keyHanded(units) {
      const ticks = game()._bramlo_test_state(0);
      for (let i = 0; i < units; ++i) {
        keysSent.push(game().HEAP32[keyRecord + keyHanded + i]);
        keyTicks.push(ticks);
      }
    },
  };
}
