// SPDX-FileCopyrightText: 2026 The Bramlo developers
// SPDX-License-Identifier: GPL-3.0-or-later
// Keeps the files of one build, so that a player who opened the game once plays it again without a network.
// web/sw.cmake writes in the files and a version made from their contents: each new build is a new worker,
// whose cache replaces the old one whole once it has every file.
'use strict';

const version = '@VERSION@';
const files = [@FILES@];
const cacheName = `bramlo-${version}`;

self.addEventListener('install', (event) => {
  event.waitUntil((async () => {
    const cache = await caches.open(cacheName);
    // All the files of this build, each asked again of the server: the page's,
    // just loaded, come back as "not modified", never as another build's.
    await cache.addAll(files.map((file) => new Request(file, { cache: 'no-cache' })));
    await self.skipWaiting();
  })());
});

self.addEventListener('activate', (event) => {
  event.waitUntil((async () => {
    for (const name of await caches.keys()) {
      if (name.startsWith('bramlo-') && name !== cacheName) await caches.delete(name);
    }
    await self.clients.claim();
  })());
});

// The network first, each file asked again of the server (a host silent on caching lets the browser keep a
// file a while, and so mix two builds); offline, the build this worker kept. The page under any address of
// the site (index.html, ?seed=...) is the one kept as "./".
self.addEventListener('fetch', (event) => {
  const request = event.request;
  if (request.method !== 'GET' || new URL(request.url).origin !== location.origin) return;
  event.respondWith((async () => {
    try {
      return await fetch(new Request(request, { cache: 'no-cache' }));
    } catch (offline) {
      const cache = await caches.open(cacheName);
      const kept = request.mode === 'navigate' ? await cache.match('./')
        : await cache.match(request, { ignoreSearch: true });
      if (kept) return kept;
      throw offline;
    }
  })());
});
