// The game's boxes in the page: a notice with "OK", and the name box with its
// text box, "OK" and "Annuler", each a modal dialog titled "Bramlo" (the
// element #box of index.html). The rest of the page is inert while one is
// open. A screen reader hears an alert dialog named "Bramlo" with the box's
// text. Texts are only ever set with textContent.
// eslint-disable-next-line no-unused-vars
function createBoxes(dialog, rest) {
  const text = dialog.querySelector('.boxText');
  const field = dialog.querySelector('input');
  const ok = dialog.querySelector('.boxOk');
  const cancel = dialog.querySelector('.boxCancel');
  let answered = null;             // settles the open box's promise
  let returnTo = null;             // what had the focus before the box

  // Enter in the text box validates, as the default button does (the form's
  // only submit button, "OK"); Escape, "Annuler" and the close box cancel the
  // name box, and dismiss a notice as "OK" does.
  dialog.addEventListener('close', () => {
    const answer = dialog.returnValue === 'ok' ? field.value : null;
    rest.inert = false;
    if (returnTo && returnTo.isConnected) returnTo.focus();
    returnTo = null;
    const settle = answered;
    answered = null;
    if (settle) settle(answer);
  });
  cancel.addEventListener('click', () => dialog.close(''));
  dialog.querySelector('.boxClose').addEventListener('click', () => dialog.close(''));

  /** Opens a box with this text, with the text box when `asking`; resolves, once it is
   *  closed, to what was typed when it was validated, null otherwise. */
  function open(message, asking) {
    text.textContent = message;
    field.hidden = cancel.hidden = !asking;
    field.value = '';
    dialog.returnValue = '';
    returnTo = document.activeElement;
    rest.inert = true;
    dialog.showModal();
    text.scrollTop = 0;
    (asking ? field : ok).focus();
    return new Promise((resolve) => { answered = resolve; });
  }

  return {
    notice: (message) => open(message, false).then(() => undefined),
    ask: (message) => open(message, true),
    isOpen: () => dialog.open,
  };
}
