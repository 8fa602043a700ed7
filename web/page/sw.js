// SPDX-FileCopyrightText: 2026 The Bramlo developers
// SPDX-License-Identifier: GPL-3.0-or-later
// Keeps the files of one build, so that a player who opened the game once plays it again at once, with or
// without a network. web/sw.cmake writes in the files and a version made from their contents: each new
// build is a new worker, whose cache replaces the old one whole once it has every file.
'use strict';

const version = '@VERSION@';
const files = [@FILES@];
const cacheName = `bramlo-${version}`;

self.addEventListener('install', (event) => {
  event.waitUntil((async () => {
    const cache = await caches.open(cacheName);
    // All the files of this build, each asked again of the server (a host silent on caching lets the
    // browser keep a file a while, and so mix two builds).
    await cache.addAll(files.map((file) => new Request(file, { cache: 'no-cache' })));
    // The first worker of the site takes over at once: no page of the game runs yet under any. A new build
    // waits until a page of the old one has every file of its own (offline.js says so): it is played from
    // the next visit on, never mixed into a page of the old.
    if (!self.registration.active) await self.skipWaiting();
  })());
});

self.addEventListener('message', (event) => {
  if (event.data === 'take over') self.skipWaiting();
});

self.addEventListener('activate', (event) => {
  event.waitUntil((async () => {
    for (const name of await caches.keys()) {
      if (name.startsWith('bramlo-') && name !== cacheName) await caches.delete(name);
    }
    await self.clients.claim();
  })());
});

// Every file from the build this worker kept, without waiting on the network; the browser looks for a new
// build meanwhile (a new sw.js), which a new worker keeps whole for the next visit. The page under any
// address of the site (index.html, ?seed=...) is the one kept as "./". Only what the build does not hold
// goes to the network.
const scope = new URL(self.registration.scope).pathname;
self.addEventListener('fetch', (event) => {
  const request = event.request;
  const url = new URL(request.url);
  if (request.method !== 'GET' || url.origin !== location.origin) return;
  event.respondWith((async () => {
    const cache = await caches.open(cacheName);
    const page = request.mode === 'navigate' && (url.pathname === scope || url.pathname === `${scope}index.html`);
    const kept = page ? await cache.match('./') : await cache.match(request, { ignoreSearch: true });
    return kept || fetch(request);
  })());
});
