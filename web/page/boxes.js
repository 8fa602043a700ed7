// SPDX-FileCopyrightText: 2026 The Bramlo developers
// SPDX-License-Identifier: GPL-3.0-or-later
// The game's boxes in the page: a notice with "OK", and the name box with its
// text box, "OK" and "Annuler", each a modal dialog titled "Bramlo" (made from
// the template #boxTemplate of index.html). The rest of the page is inert while
// one is open. A screen reader hears an alert dialog named "Bramlo" with the
// box's text as it opens. Texts are only ever set with textContent.
//
// Each box is a dialog of its own: a screen reader presents a dialog as it
// appears, and one box often follows another at once (the name box after "vous
// avez perdu"); the same dialog opened again would be heard as the same one,
// its new text never said. The one before is removed as the next one opens.
//
// The desktop is made inert two frames before the box is shown, and `shown`
// (text) is called once it is: Firefox drops what a modal dialog blocks from
// its accessibility tree, the game window that had the focus with it, and a
// screen reader told of that loss before it is told of the box's focus takes
// the box's focus for its own and says nothing of the box (Orca does).
export function createBoxes(template, desktop, shown) {
  let dialog = null;               // the box open, or the last one closed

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
      box.addEventListener('close', () => {
        desktop.inert = false;
        if (returnTo && returnTo.isConnected) returnTo.focus();
        resolve(answer);
      });

      // Shown with the focus already inside (the text box, or "OK" when it is
      // hidden: both are autofocus): the screen reader says the dialog, its text
      // and what has the focus in one go.
      desktop.inert = true;
      requestAnimationFrame(() => requestAnimationFrame(() => {
        document.body.append(box);
        box.showModal();
        shown(message);
      }));
    });
  }

  return {
    notice: (message) => open(message, false).then(() => undefined),
    ask: (message) => open(message, true),
  };
}
