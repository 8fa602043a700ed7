// SPDX-FileCopyrightText: 2026 The Bramlo developers
// SPDX-License-Identifier: GPL-3.0-or-later
// Play offline: the service worker (sw.js) keeps the site's files for the next visit. Browsers give
// service workers to secure pages only (https, or this machine): elsewhere the page needs the network.
if ('serviceWorker' in navigator) {
  const register = () => {
    navigator.serviceWorker.register('sw.js').catch((error) => {
      console.warn(`Bramlo: no play offline (${error})`);
    });
  };
  if (document.readyState === 'complete') register();
  else addEventListener('load', register, { once: true });
}
