// The game's boxes: a notice with "OK" and the name box with "OK" and "Annuler", each a modal alert
// dialog named "Bramlo" (from #boxTemplate), the rest of the page inert meanwhile; texts only by textContent.
// Each box is a dialog of its own, the one before removed: one box often follows another at once (the
// name box after "vous avez perdu"), and the same dialog opened again would be heard without its new text.
export function createBoxes(template, desktop) {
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
      // "OK" and Enter in the text box validate, as a desktop's default button; Escape, "Annuler" and
      // the close box cancel the name box, and dismiss a notice as "OK" does.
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

      // Shown with the focus already inside (the text box, or "OK" when it is hidden: both are autofocus),
      // so the screen reader says the dialog, its text and what has the focus in one go.
      desktop.inert = true;
      document.body.append(box);
      box.showModal();
    });
  }

  return {
    notice: (message) => open(message, false).then(() => undefined),
    ask: (message) => open(message, true),
  };
}
