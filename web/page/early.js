// SPDX-FileCopyrightText: 2026 The Bramlo developers
// SPDX-License-Identifier: GPL-3.0-or-later
// The speed dialog's buttons take a click from the moment they show: on a slow network the dialog is
// painted well before the page's modules and the game's module have come, and a click the player sees
// taken must not be lost. Until the page has started (page.js says so with the event "bramlo-started"),
// a click on "Vallider" or on the dialog's close, by the pointer or by a key on the focused button, is
// kept, the pointer showing that the page works meanwhile; the page then gets each kept click again, in
// order, and acts on it as soon as the module can. The one classic script of the page, run from the head
// before the body is read: a module could only run once the document has been read, after the dialog
// may have been painted and clicked.
(() => {
  'use strict';
  const kept = [];
  const keep = (event) => {
    const button = event.target instanceof Element && event.target.closest('#Command1, #Form2Close');
    if (!button) return;
    if (!kept.includes(button.id)) kept.push(button.id);
    document.documentElement.classList.add('starting');
  };
  document.addEventListener('click', keep, true);
  document.addEventListener('bramlo-started', () => {
    document.removeEventListener('click', keep, true);
    document.documentElement.classList.remove('starting');
    for (const id of kept) {
      const button = document.getElementById(id);
      if (button) button.click();
    }
  }, { once: true });
})();
