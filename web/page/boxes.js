// SPDX-FileCopyrightText: 2026 The Bramlo developers
// SPDX-License-Identifier: GPL-3.0-or-later
// The game's boxes in the page: a notice with "OK", and the name box with its
// text box, "OK" and "Annuler", each a modal dialog titled "Bramlo" (made from
// the template #boxTemplate of index.html). A screen reader hears an alert
// dialog named "Bramlo" with the box's text as it opens. Texts are only ever
// set with textContent.
//
// Modal by the page's own means: the box is shown in its place in the page's
// application (index.html), not in the top layer, and all else in the page is
// inert while it is open, so that nothing else takes a click or the focus;
// Escape cancels it, as a modal dialog's does. In the top layer Firefox puts
// the box straight under the document, out of the application, and a screen
// reader meets it as a web page (Orca then says its focused button alone).
//
// Each box is a dialog of its own: a screen reader presents a dialog as it
// appears, and one box often follows another at once (the name box after "vous
// avez perdu"); the same dialog opened again would be heard as the same one,
// its new text never said. The one before is removed as the next one opens.
//
// The page is made inert two frames before the box is shown, the focus held
// meanwhile by an empty element of the application (the template's parent),
// and `shown` (text) is called once the box is: Firefox drops what is inert
// from its accessibility tree, the game window that had the focus with it. A
// screen reader told of that loss once the box has the focus says nothing of
// the box; one whose focus fell to the document, or to an element that holds
// the box, looks there for where it is, and on a busy machine finds the box's
// focus first, which it then takes for its own (Orca does both). From the
// empty element, which stays, it goes to the box and says the box, its text
// and its focus.
export function createBoxes(template, desktop, shown) {
  let dialog = null;               // the box open, or the last one closed
  const holder = template.parentElement;   // holds the focus while the page is made inert
  const place = holder.parentElement;      // the application, where each box is placed
  const behind = [];               // what the box made inert, besides the desktop

  // All of the page but the box inert: the desktop, and all else in the application and around it.
  function makeInert() {
    desktop.inert = true;
    const others = [...place.children].filter((other) => other !== holder);
    for (let e = place; e !== document.body; e = e.parentElement) {
      others.push(...[...e.parentElement.children].filter((other) => other !== e));
    }
    for (const other of others) {
      if (other.inert) continue;
      other.inert = true;
      behind.push(other);
    }
  }

  /** Opens a box with this text, with the text box when `asking`; resolves, once it is
   *  closed, to what was typed when it was validated, null otherwise. */
  function open(message, asking) {
    if (dialog) dialog.remove();
    dialog = template.content.firstElementChild.cloneNode(true);
    const box = dialog;
    const field = box.querySelector('input');
    const ok = box.querySelector('.boxOk');
    const cancel = box.querySelector('.boxCancel');
    box.querySelector('.boxText').textContent = message;
    field.hidden = cancel.hidden = !asking;
    const returnTo = document.activeElement;

    return new Promise((resolve) => {
      // "OK" validates, and so does Enter in the text box (as the desktop's default
      // button does); Escape, "Annuler" and the close box cancel the name box, and
      // dismiss a notice as "OK" does.
      let answer = null;
      const close = (validated) => {
        if (!box.open) return;
        answer = validated && asking ? field.value : null;
        box.close();
      };
      ok.addEventListener('click', () => close(true));
      cancel.addEventListener('click', () => close(false));
      box.querySelector('.boxClose').addEventListener('click', () => close(false));
      field.addEventListener('keydown', (e) => {
        if (e.key !== 'Enter' || e.isComposing) return;
        e.preventDefault();
        close(true);
      });
      box.addEventListener('keydown', (e) => {
        if (e.key !== 'Escape' || e.isComposing) return;
        e.preventDefault();
        close(false);
      });
      box.addEventListener('close', () => {
        desktop.inert = false;
        for (const e of behind.splice(0)) e.inert = false;
        if (returnTo && returnTo.isConnected) returnTo.focus();
        resolve(answer);
      });

      // Shown with the focus already inside (the text box, or "OK" when it is
      // hidden): the screen reader says the dialog, its text and what has the
      // focus in one go.
      holder.focus();
      makeInert();
      requestAnimationFrame(() => requestAnimationFrame(() => {
        place.append(box);
        box.show();
        (asking ? field : ok).focus();
        shown(message);
      }));
    });
  }

  return {
    notice: (message) => open(message, false).then(() => undefined),
    ask: (message) => open(message, true),
  };
}
