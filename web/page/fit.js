// SPDX-FileCopyrightText: 2026 The Bramlo developers
// SPDX-License-Identifier: GPL-3.0-or-later
// The page on any screen: the game's desktop is scaled as one picture, never above its own size, so that
// every window shown is seen whole, with touch.js's pad beside the game window (under it on a screen taller
// than wide). It moves only as far as it must: on a screen large enough it stays where the game places it.
export function createFit({ view, desktop, canvas, pad, gameWindow }) {
  const margin = 6;                // CSS pixels kept clear around the picture and the pad
  let scale = 1;
  let shiftX = 0, shiftY = 0;      // where the picture's origin stands on the screen

  // The pad's side: room for a thumb on each heading, never most of a small screen.
  const padSide = (width, height) => Math.round(Math.min(216, Math.max(156, 0.45 * Math.min(width, height))));

  const shown = (element) => element.getClientRects().length > 0;

  // What must be seen whole, in the desktop's own CSS pixels: every window shown and the help under the
  // speed dialog; the end notice only by its width and its top, as a longer text scrolls inside it.
  function mustBeSeen() {
    const origin = desktop.getBoundingClientRect();
    let box = null;
    for (const element of desktop.querySelectorAll('.window, .touch-help, [data-fit]')) {
      if (!shown(element)) continue;
      const r = element.getBoundingClientRect();
      const left = (r.left - origin.left) / scale, top = (r.top - origin.top) / scale;
      const right = left + r.width / scale;
      const bottom = element.dataset.fit === 'width' ? top : top + r.height / scale;
      box = box ? { left: Math.min(box.left, left), top: Math.min(box.top, top),
                    right: Math.max(box.right, right), bottom: Math.max(box.bottom, bottom) }
        : { left, top, right, bottom };
    }
    return box;
  }

  function placeDesktop() {
    desktop.style.transform = scale === 1 && shiftX === 0 && shiftY === 0 ? ''
      : `translate(${shiftX}px, ${shiftY}px) scale(${scale})`;
  }

  // The canvas's corner in the desktop, in its CSS pixels: whole numbers, as laid out.
  function canvasCorner() {
    let left = 0, top = 0;
    for (let e = canvas; e !== desktop; e = e.offsetParent) {
      left += e.offsetLeft;
      top += e.offsetTop;
      if (e.offsetParent !== desktop) {
        left += e.offsetParent.clientLeft;     // offsets are from inside the parent's border
        top += e.offsetParent.clientTop;
      }
    }
    return [left, top];
  }

  // The nearest place to `at` (CSS pixels) where an edge falls on a device pixel exactly.
  function onDevicePixel(at) {
    const ratio = window.devicePixelRatio || 1;
    for (let step = 0; step <= 3; ++step) {
      for (const x of [Math.round(at) + step, Math.round(at) - step]) {
        if (Math.abs(x * ratio - Math.round(x * ratio)) < 1e-9) return x;
      }
    }
    return Math.round(at * ratio) / ratio;
  }

  // Shifts the picture so that the canvas's corner falls on a device pixel: with a binary-fraction scale the
  // arithmetic is exact in any engine, which shows the backing store pixel for pixel rather than resample it.
  function alignCanvas() {
    if (!desktop.style.transform || !shown(canvas)) return;
    const [left, top] = canvasCorner();
    shiftX = onDevicePixel(shiftX + scale * left) - scale * left;
    shiftY = onDevicePixel(shiftY + scale * top) - scale * top;
    placeDesktop();
  }

  function placePad(width, height, side, under) {
    if (pad.hidden) return;
    const w = gameWindow.getBoundingClientRect();
    const clamp = (x, low, high) => Math.max(low, Math.min(x, high));
    // In the middle of the room left beside the window, and level with it.
    const left = under ? clamp((w.left + w.right - side) / 2, margin, width - margin - side)
      : Math.max(w.right + margin, (w.right + width - side) / 2);
    const top = under ? Math.max(w.bottom + margin, (w.bottom + height - side) / 2)
      : clamp((w.top + w.bottom - side) / 2, margin, height - margin - side);
    Object.assign(pad.style, { left: `${left}px`, top: `${top}px`, width: `${side}px`, height: `${side}px` });
  }

  return {
    /** Lays the page out for the screen and what it shows now. */
    update() {
      const box = mustBeSeen();
      if (!box) return;
      const width = view.clientWidth, height = view.clientHeight;
      const side = pad.hidden ? 0 : padSide(width, height);
      const under = height > width;
      const roomX = width - (side && !under ? side + margin : 0);
      const roomY = height - (side && under ? side + margin : 0);
      const fits = Math.min(1, (roomX - 2 * margin) / (box.right - box.left),
                            (roomY - 2 * margin) / Math.max(1, box.bottom - box.top));
      scale = Math.max(1, Math.floor(fits * 64)) / 64;
      // The desktop's corner stays at the screen's unless the picture would not be seen whole.
      const originX = Math.max(0, Math.min(box.left - margin / scale, box.right + margin / scale - roomX / scale));
      const originY = Math.max(0, Math.min(box.top - margin / scale, box.bottom + margin / scale - roomY / scale));
      shiftX = -originX * scale;
      shiftY = -originY * scale;
      placeDesktop();
      alignCanvas();
      // The end notice scrolls inside itself rather than run off the screen.
      for (const element of desktop.querySelectorAll('[data-fit="width"]')) {
        if (!shown(element)) continue;
        const style = getComputedStyle(element);
        const room = (height - margin - element.getBoundingClientRect().top) / scale;
        element.style.maxHeight = `${Math.max(0, room - parseFloat(style.paddingTop) -
          parseFloat(style.paddingBottom) - parseFloat(style.borderTopWidth) - parseFloat(style.borderBottomWidth))}px`;
      }
      placePad(width, height, side, under);
    },
    /** The picture's scale: CSS pixels of the screen to one of the desktop. */
    scale: () => scale,
  };
}
