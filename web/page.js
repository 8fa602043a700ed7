// The page around the game: the speed dialog, the game window's frame and
// canvas, the clock, the keys, the boxes and the end. Appended to the
// module's loader, so the page is one JavaScript file and one WebAssembly module.
(() => {
  'use strict';

  let twipsPerPixel = 0;           // the game's scale, read from the module when it has loaded
  const windowColour = 'rgb(239, 239, 239)';
  const windowText = 'rgb(0, 0, 0)';

  const $ = (id) => document.getElementById(id);
  const params = new URLSearchParams(location.search);
  const testing = params.has('test');

  let game = null;                 // the module, once loaded
  let clock = 0;                   // the interval of the game clock, 0 when stopped
  let period = 0;
  let boxOpened = false;           // a box of the game was open during the handler that just ran
  let over = false;
  let lastBox = '';
  let ctx = null;
  const scene = [];                // the objects as the game last told them, by place in the stack
  let dirty = [];                  // where told objects were or are, to paint again
  let wholeNext = false;           // the canvas took a new size: the next picture is painted whole
  let paints = 0;                  // pictures that changed the canvas (test hook)
  let ratio = 1;
  const keysSent = [];             // test hook: every unit handed to the game,
  const keyTicks = [];             // and the number of ticks run when it was
  const tickWatchers = new Set();  // test hook: called after each tick

  const px = (twips) => Math.round(twips / twipsPerPixel);
  const css = (rgb) => `rgb(${(rgb >> 16) & 255}, ${(rgb >> 8) & 255}, ${rgb & 255})`;
  // A twips position to the nearest device pixel edge: rectangles stay crisp at any ratio.
  const dev = (twips) => Math.round((twips / twipsPerPixel) * ratio);

  // ---- The clock ---------------------------------------------------------
  // One tick per period; period 0 means no interval at all. A tick that comes
  // while a box is open cannot run (the box holds the event loop); after the
  // handler that opened it, the clock starts its period again, so a tick that
  // fell due meanwhile is dropped rather than run late.
  function setPeriod(ms) {
    if (clock) clearInterval(clock);
    clock = 0;
    period = ms;
    if (ms > 0 && !over) clock = setInterval(tick, ms);
  }

  function tick() {
    boxOpened = false;
    game._bramlo_tick();
    if (boxOpened && clock) setPeriod(period);
    for (const watcher of tickWatchers) watcher();
  }

  // ---- The keys ----------------------------------------------------------
  // The page says which key it is, in the game's terms (text, place, modifiers);
  // the game's own key table decides what the key hands to the game.
  const places = { elsewhere: 0, topRow: 1, arrow: 2, keypad: 3 };
  const arrows = { ArrowUp: 8, ArrowRight: 6, ArrowLeft: 4, ArrowDown: 2 };
  // Keys named by a word that type a control character on a desktop.
  const controls = { Enter: '\r', Backspace: '\b', Escape: '\x1b' };

  /** The key as the game describes it: [text, place, position, modifiers]. */
  function described(e) {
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
    const modifiers = (e.shiftKey ? 1 : 0) | (e.ctrlKey ? 2 : 0) | (e.altKey ? 4 : 0) | (e.metaKey ? 8 : 0) |
      (e.getModifierState('AltGraph') ? 16 : 0);
    return [text, place, position, modifiers];
  }

  function onKey(e) {
    if (over || !game || e.isComposing) return;
    const [text, place, position, modifiers] = described(e);
    const ticks = testing ? game._bramlo_test_state(0) : 0;
    const units = game._bramlo_key(text.length, text.charCodeAt(0) || 0, text.charCodeAt(1) || 0,
                                   place, position, modifiers);
    if (units === 0) return;     // no key of the game: the browser's shortcuts work
    e.preventDefault();          // no scrolling by the arrows, no find-as-you-type
    if (testing) {
      for (let i = 0; i < units; ++i) {
        keysSent.push(game._bramlo_test_state(13 + i));
        keyTicks.push(ticks);
      }
    }
  }

  // ---- Painting ----------------------------------------------------------
  function fitCanvas() {
    const canvas = $('screen');
    const client = canvas.parentElement;
    ratio = window.devicePixelRatio || 1;
    const w = client.clientWidth, h = client.clientHeight;
    canvas.style.width = `${w}px`;
    canvas.style.height = `${h}px`;
    canvas.width = Math.round(w * ratio);
    canvas.height = Math.round(h * ratio);
    ctx = canvas.getContext('2d', { alpha: false });
  }

  // A one-pixel outline inside the box as four bands: crisp, and never outside the box.
  function innerOutline(x0, y0, x1, y1, colour) {
    const band = Math.max(1, Math.round(ratio));
    const bw = Math.min(band, x1 - x0), bh = Math.min(band, y1 - y0);
    ctx.fillStyle = colour;
    ctx.fillRect(x0, y0, x1 - x0, bh);
    ctx.fillRect(x0, y1 - bh, x1 - x0, bh);
    ctx.fillRect(x0, y0, bw, y1 - y0);
    ctx.fillRect(x1 - bw, y0, bw, y1 - y0);
  }

  function lineHeight(metrics, size) {
    const h = metrics.fontBoundingBoxAscent + metrics.fontBoundingBoxDescent;
    return Number.isFinite(h) && h > 0 ? h : size * 1.2;
  }

  // Word-wrapped text from the box's top-left corner, as the desktop's labels.
  function wrappedLines(text, width) {
    const lines = [];
    for (const paragraph of text.split('\n')) {
      let line = '';
      for (const word of paragraph.split(/(?<= )/)) {
        if (line && ctx.measureText(line + word).width > width) {
          lines.push(line);
          line = word;
        } else {
          line += word;
        }
      }
      lines.push(line);
    }
    return lines;
  }

  // ---- Drawing: one function per kind of object, in device pixels -------
  function drawShape(circle, left, top, width, height, fill, outline) {
    const x0 = dev(left), y0 = dev(top), x1 = dev(left + width), y1 = dev(top + height);
    if (!circle) {
      if (fill >= 0) {
        ctx.fillStyle = css(fill);
        ctx.fillRect(x0, y0, x1 - x0, y1 - y0);
      }
      innerOutline(x0, y0, x1, y1, css(outline));
      return;
    }
    // The round head: antialiased, in a box of whole device pixels, so it is the same from every side.
    const inset = ratio / 2;
    ctx.beginPath();
    ctx.ellipse((x0 + x1) / 2, (y0 + y1) / 2, Math.max(0, (x1 - x0) / 2 - inset),
                Math.max(0, (y1 - y0) / 2 - inset), 0, 0, 2 * Math.PI);
    if (fill >= 0) {
      ctx.fillStyle = css(fill);
      ctx.fill();
    }
    ctx.lineWidth = ratio;
    ctx.strokeStyle = css(outline);
    ctx.stroke();
  }

  function drawLabel(left, top, width, height, back, fore, font, centred, text) {
    const x0 = dev(left), y0 = dev(top), x1 = dev(left + width), y1 = dev(top + height);
    ctx.fillStyle = back >= 0 ? css(back) : windowColour;
    ctx.fillRect(x0, y0, x1 - x0, y1 - y0);
    ctx.save();
    ctx.setTransform(ratio, 0, 0, ratio, 0, 0);
    ctx.font = font;
    ctx.fillStyle = fore >= 0 ? css(fore) : windowText;
    const l = left / twipsPerPixel, t = top / twipsPerPixel, w = width / twipsPerPixel, h = height / twipsPerPixel;
    const size = parseFloat(font) * 4 / 3;
    if (centred) {
      const m = ctx.measureText(text);
      const lh = lineHeight(m, size);
      ctx.textAlign = 'center';
      ctx.fillText(text, l + w / 2, t + (h - lh) / 2 + (m.fontBoundingBoxAscent || size));
    } else {
      let y = t;
      for (const line of wrappedLines(text, w)) {
        const m = ctx.measureText(line);
        ctx.fillText(line, l, y + (m.fontBoundingBoxAscent || size));
        y += lineHeight(m, size);
      }
    }
    ctx.restore();
  }

  function drawLine(x1, y1, x2, y2, colour) {
    ctx.fillStyle = css(colour);
    const band = Math.max(1, Math.round(ratio));
    // A level line is a one-pixel band like the frame's edges, so the open
    // gate covers the frame's black exactly where it lies on the top wall.
    if (y1 === y2) {
      ctx.fillRect(dev(Math.min(x1, x2)), dev(y1), dev(Math.max(x1, x2)) - dev(Math.min(x1, x2)), band);
    } else if (x1 === x2) {
      ctx.fillRect(dev(x1), dev(Math.min(y1, y2)), band, dev(Math.max(y1, y2)) - dev(Math.min(y1, y2)));
    } else {
      ctx.strokeStyle = css(colour);
      ctx.lineWidth = ratio;
      ctx.beginPath();
      ctx.moveTo(dev(x1), dev(y1));
      ctx.lineTo(dev(x2), dev(y2));
      ctx.stroke();
    }
  }

  // Where an object may leave pixels, in device pixels: its box, or the
  // rectangle of a line's ends, with a margin for antialiasing and text.
  function bounds(item) {
    const a = item.args;
    const [l, t, r, b] = item.draw === drawLine
      ? [Math.min(a[0], a[2]), Math.min(a[1], a[3]), Math.max(a[0], a[2]), Math.max(a[1], a[3])]
      : item.draw === drawShape ? [a[1], a[2], a[1] + a[3], a[2] + a[4]] : [a[0], a[1], a[0] + a[2], a[1] + a[3]];
    const m = Math.ceil(item.margin * ratio);
    return [dev(l) - m, dev(t) - m, dev(r) + m + Math.ceil(ratio), dev(b) + m + Math.ceil(ratio)];
  }

  const overlaps = (p, q) => p[0] < q[2] && q[0] < p[2] && p[1] < q[3] && q[1] < p[3];

  // An object told anew marks where it was and where it is now: there the
  // background and every object over it are drawn anew, lowest first, so the
  // picture is the one a whole paint would give.
  function told(index, item) {
    if (scene[index]) dirty.push(bounds(scene[index]));
    scene[index] = item;
    if (item) dirty.push(bounds(item));
  }

  function paintPlaces(places) {
    ctx.save();
    ctx.setTransform(1, 0, 0, 1, 0, 0);
    ctx.beginPath();
    for (const d of places) ctx.rect(d[0], d[1], d[2] - d[0], d[3] - d[1]);
    ctx.clip();
    ctx.fillStyle = windowColour;
    for (const d of places) ctx.fillRect(d[0], d[1], d[2] - d[0], d[3] - d[1]);
    for (const item of scene) {
      if (item && places.some((d) => overlaps(d, bounds(item)))) item.draw(...item.args);
    }
    ctx.restore();
    paints += 1;
  }

  function paintChanges() {
    if (wholeNext) {
      wholeNext = false;
      paintWhole();
      return;
    }
    const places = dirty;
    dirty = [];
    if (places.length > 0) paintPlaces(places);
  }

  // A new size or ratio: the whole picture.
  function paintWhole() {
    dirty = [];
    paintPlaces([[0, 0, ctx.canvas.width, ctx.canvas.height]]);
  }

  const page = {
    alert(text) {
      boxOpened = true;
      lastBox = text;
      window.alert(text);
    },
    prompt(text) {
      boxOpened = true;
      const answer = window.prompt(text, '');
      return answer === null ? '' : answer;       // cancelled: an empty text
    },
    speedText() { return $('Text1').value; },
    showGame() {
      $('Form1').hidden = false;
      fitCanvas();                 // the canvas takes the size of the window now shown
      paintWhole();
      document.addEventListener('keydown', onKey);
    },
    caption(caption) {
      $('caption').textContent = caption;
      document.title = caption;
    },
    spokenName(name) { $('screen').setAttribute('aria-label', name); },
    frame(left, top, width, height) {
      const form = $('Form1');
      form.style.left = `${px(left)}px`;
      form.style.top = `${px(top)}px`;
      form.style.width = `${px(width)}px`;
      form.style.height = `${px(height)}px`;
      fitCanvas();
      paintWhole();
      wholeNext = true;            // and again with the objects told with the new frame
    },
    period: setPeriod,
    // The game tells the objects that appeared, moved, changed or went, by their
    // place in the stack, then asks for the picture.
    shape(index, ...args) { told(index, { draw: drawShape, args, margin: 1 }); },
    label(index, ...args) { told(index, { draw: drawLabel, args, margin: 4 }); },
    line(index, ...args) { told(index, { draw: drawLine, args, margin: 1 }); },
    gone(index) { told(index, null); },
    paint: paintChanges,
    ended() { end(lastBox); },
  };

  // ---- The end -----------------------------------------------------------
  // After the last box the program ends: no tick, no key, no game window; the
  // page says so and offers another game. What the player typed is only ever text.
  function end(lastWords) {
    if (over) return;
    over = true;
    setPeriod(0);
    document.removeEventListener('keydown', onKey);
    for (const id of ['Form1', 'Form2']) {
      const element = $(id);
      if (element) element.hidden = true;
    }
    $('overText').textContent = lastWords ? `Partie terminée : ${lastWords}.` : 'Partie terminée.';
    document.title = 'Bramlo : partie terminée';
    $('over').hidden = false;
    $('again').focus();
  }

  // ---- Start -------------------------------------------------------------
  const loading = createBramlo({ page }).then((module) => {
    game = module;
    twipsPerPixel = game._bramlo_twips_per_pixel();
    if (testing) {
      if (params.has('seed')) game._bramlo_test_seed(Number(params.get('seed')));
      for (const r of (params.get('draws') || '').split(',').filter(Boolean)) game._bramlo_test_draw(Number(r));
    }
    performance.mark('bramlo-ready');
    return module;
  });

  function ready() {
    $('Text1').focus();
    // The speed dialog is on the screen from the first paint: it is plain HTML.
    requestAnimationFrame(() => performance.mark('speed-dialog-drawn'));

    $('Command1').addEventListener('click', async () => {
      if (over) return;
      await loading;
      if (over || !$('Form1').hidden) return;
      game._bramlo_vallider();
      $('Form2').remove();       // the dialog is closed and freed
      if (!over) $('screen').focus();
    });
    $('Form2Close').addEventListener('click', () => end(''));
    $('Form1Close').addEventListener('click', () => {
      if (game) game._bramlo_close();
      end('');
    });
    // Zoom or another screen: the canvas takes the new ratio and is painted again.
    const watchRatio = () => {
      matchMedia(`(resolution: ${window.devicePixelRatio}dppx)`).addEventListener('change', () => {
        if (game && !over && !$('Form1').hidden) {
          fitCanvas();
          paintWhole();
        }
        watchRatio();
      }, { once: true });
    };
    watchRatio();
  }

  if (testing) {
    window.bramloTest = {
      state: (i) => (game ? game._bramlo_test_state(i) : -1),
      clockRunning: () => clock !== 0,
      paints: () => paints,
      // Pixels that differ between the canvas as it is and a whole paint of the
      // same objects; antialiased edges drawn through a clip may differ by a
      // level or two of a channel, which no eye sees and is not counted.
      matchesFullPaint: () => {
        const w = ctx.canvas.width, h = ctx.canvas.height;
        const now = ctx.getImageData(0, 0, w, h).data;
        paintWhole();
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
      loaded: () => loading.then(() => true),
      // Calls fn after every tick, at once, before any other tick can run; until it returns true.
      everyTick: (fn) => {
        const watcher = () => { if (fn()) tickWatchers.delete(watcher); };
        tickWatchers.add(watcher);
      },
      // Resolves as soon as the game has run `count` ticks, before the next one.
      ticks: (count) => new Promise((resolve) => {
        if (game && game._bramlo_test_state(0) >= count) resolve();
        else window.bramloTest.everyTick(() => game._bramlo_test_state(0) >= count && (resolve(), true));
      }),
    };
  }

  if (document.readyState === 'loading') document.addEventListener('DOMContentLoaded', ready);
  else ready();
})();
