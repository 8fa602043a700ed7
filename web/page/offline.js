// SPDX-FileCopyrightText: 2026 The Bramlo developers
// SPDX-License-Identifier: GPL-3.0-or-later
// Play offline, and the next visit at once: the service worker (sw.js) keeps the site's files and answers
// from them. Browsers give service workers to secure pages only (https, or this machine): elsewhere the
// page needs the network. Once this page has every file of its build, a new build the worker found meanwhile
// may take over: its files serve the next visit, never this page.
if ('serviceWorker' in navigator) {
  const takeOver = (worker) => {
    if (!worker) return;
    if (worker.state === 'installed') worker.postMessage('take over');
    else if (worker.state === 'installing') {
      worker.addEventListener('statechange', () => {
        if (worker.state === 'installed') worker.postMessage('take over');
      });
    }
  };
  const register = async () => {
    try {
      const registration = await navigator.serviceWorker.register('sw.js');
      takeOver(registration.waiting || registration.installing);
      registration.addEventListener('updatefound', () => takeOver(registration.installing));
      // A new build looked for in the background, whatever the browser does of its own; offline, none.
      if (registration.active) registration.update().catch(() => {});
    } catch (error) {
      console.warn(`Bramlo: no play offline (${error})`);
    }
  };
  if (document.readyState === 'complete') register();
  else addEventListener('load', register, { once: true });
}
