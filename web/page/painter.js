// SPDX-FileCopyrightText: 2026 The Bramlo developers
// SPDX-License-Identifier: GPL-3.0-or-later
// The game window's painter: makes the game's drawing calls on a 2D canvas, in device pixels, reading their
// numbers by the names of boundary.js; what to paint and where is the game's.
import {
  callEllipse, callFill, callKind, callSegment, callSlots, callText,
  ellipseBottom, ellipseFill, ellipseLeft, ellipseOutline, ellipsePen, ellipseRight, ellipseTop,
  fillBottom, fillColour, fillLeft, fillRight, fillTop,
  noColour, windowColour, windowTextColour,
  segmentColour, segmentFromX, segmentFromY, segmentPen, segmentToX, segmentToY,
  textBottom, textCaption, textCentred, textColour, textFont, textLeft, textRight, textTop,
} from './boundary.js';

export function createPainter(canvas) {
  const fonts = [];                // CSS fonts, by the game's number for them
  let ctx = null;
  let ratio = 1;

  // A colour's CSS text, made once; the fill colour set only when it changes.
  const cssColours = new Map();
  const cssColour = (rgb) => {
    let text = cssColours.get(rgb);
    if (text === undefined) {
      text = `rgb(${(rgb >> 16) & 255}, ${(rgb >> 8) & 255}, ${rgb & 255})`;
      cssColours.set(rgb, text);
    }
    return text;
  };
  let fillStyleColour = NaN;       // the colour ctx.fillStyle holds, NaN when not known
  function fillWith(rgb) {
    if (rgb === fillStyleColour) return;
    ctx.fillStyle = cssColour(rgb !== noColour ? rgb : windowColour);
    fillStyleColour = rgb;
  }

  function lineHeight(metrics, size) {
    const h = metrics.fontBoundingBoxAscent + metrics.fontBoundingBoxDescent;
    return Number.isFinite(h) && h > 0 ? h : size * 1.2;
  }

  // Word-wrapped at blanks, as the desktop's labels.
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

  // A label's text in its box (device pixels), clipped to it; laid out in CSS pixels.
  function text(x0, y0, x1, y1, colour, caption, font, centred) {
    ctx.save();
    ctx.beginPath();
    ctx.rect(x0, y0, x1 - x0, y1 - y0);
    ctx.clip();
    ctx.setTransform(ratio, 0, 0, ratio, 0, 0);
    ctx.font = font;
    ctx.fillStyle = cssColour(colour !== noColour ? colour : windowTextColour);
    const l = x0 / ratio, t = y0 / ratio, w = (x1 - x0) / ratio, h = (y1 - y0) / ratio;
    const size = parseFloat(font) * 4 / 3;
    if (centred) {
      const m = ctx.measureText(caption);
      ctx.textAlign = 'center';
      ctx.fillText(caption, l + w / 2, t + (h - lineHeight(m, size)) / 2 + (m.fontBoundingBoxAscent || size));
    } else {
      let y = t;
      for (const line of wrappedLines(caption, w)) {
        const m = ctx.measureText(line);
        ctx.fillText(line, l, y + (m.fontBoundingBoxAscent || size));
        y += lineHeight(m, size);
      }
    }
    ctx.restore();
  }

  // The call whose numbers start at `at`; `decode` reads a caption in the module's memory.
  function paintCall(calls, at, decode) {
    switch (calls[at + callKind]) {
      case callFill:
        fillWith(calls[at + fillColour]);
        ctx.fillRect(calls[at + fillLeft], calls[at + fillTop], calls[at + fillRight] - calls[at + fillLeft],
                     calls[at + fillBottom] - calls[at + fillTop]);
        break;
      case callEllipse: {
        const left = calls[at + ellipseLeft], top = calls[at + ellipseTop];
        const right = calls[at + ellipseRight], bottom = calls[at + ellipseBottom];
        ctx.beginPath();
        ctx.ellipse((left + right) / 2, (top + bottom) / 2, Math.max(0, (right - left) / 2),
                    Math.max(0, (bottom - top) / 2), 0, 0, 2 * Math.PI);
        const inside = calls[at + ellipseFill];
        if (inside !== noColour) {
          fillWith(inside);
          ctx.fill();
        }
        ctx.lineWidth = calls[at + ellipsePen];
        ctx.strokeStyle = cssColour(calls[at + ellipseOutline]);
        ctx.stroke();
        break;
      }
      case callSegment:
        ctx.beginPath();
        ctx.moveTo(calls[at + segmentFromX], calls[at + segmentFromY]);
        ctx.lineTo(calls[at + segmentToX], calls[at + segmentToY]);
        ctx.lineWidth = calls[at + segmentPen];
        ctx.strokeStyle = cssColour(calls[at + segmentColour]);
        ctx.stroke();
        break;
      case callText:
        text(calls[at + textLeft], calls[at + textTop], calls[at + textRight], calls[at + textBottom],
             calls[at + textColour], decode(calls[at + textCaption]), fonts[calls[at + textFont]],
             calls[at + textCentred] === 1);
        fillStyleColour = NaN;   // the text's colour was set, and the state restored
        break;
      default:
        break;
    }
  }

  return {
    /** The canvas takes its window's size at the screen's ratio, shown at `scale` (the page's fit, a binary
     *  fraction), with a backing-store pixel for each pixel of the screen. Returns [width, height, ratio]:
     *  its size in device pixels, and the device pixels to a CSS pixel of the window. */
    fit(scale = 1) {
      const client = canvas.parentElement;
      const screenRatio = window.devicePixelRatio || 1;
      ratio = screenRatio * scale;
      const w = client.clientWidth, h = client.clientHeight;
      // Scaled, the canvas takes as many whole CSS pixels as give whole device pixels (its window clips the
      // rest): an engine lays it out on whole pixels and would otherwise stretch it by a fraction of one.
      const wholeCssPixels = (size) => {
        if (scale === 1) return size;
        for (let css = size; css < size + 64; ++css) {
          if (Number.isInteger(css * ratio)) return css;
        }
        return Math.round(size * ratio) / ratio;
      };
      const cssWidth = wholeCssPixels(w), cssHeight = wholeCssPixels(h);
      canvas.width = Math.round(cssWidth * ratio);
      canvas.height = Math.round(cssHeight * ratio);
      canvas.style.width = `${scale === 1 ? w : cssWidth}px`;
      canvas.style.height = `${scale === 1 ? h : cssHeight}px`;
      // Desynchronized: drawn in place between pictures rather than copied for each, which spares the
      // renderer's CPU in play; an engine that does not know it ignores it.
      ctx = canvas.getContext('2d', { alpha: false, desynchronized: true });   // a new size resets its state: no transform, no colour
      fillStyleColour = NaN;
      return [canvas.width, canvas.height, ratio];
    },
    font(id, cssFont) { fonts[id] = cssFont; },
    /** Paints the calls (callSlots numbers each) in `places` ([left, top, right, bottom] in fours), through
     *  a clip to them only when the game says a call reaches out: a clip, with its save and restore, costs
     *  the canvas more than the few calls of a step of the head. */
    paint(places, calls, decode, clip) {
      if (clip) {
        ctx.save();
        ctx.beginPath();
        for (let i = 0; i < places.length; i += 4) {
          ctx.rect(places[i], places[i + 1], places[i + 2] - places[i], places[i + 3] - places[i + 1]);
        }
        ctx.clip();
      }
      for (let at = 0; at < calls.length; at += callSlots) paintCall(calls, at, decode);
      if (clip) {
        ctx.restore();
        fillStyleColour = NaN;     // the fill colour set inside is gone with the clip
      }
    },
  };
}
