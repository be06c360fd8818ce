// Keeps the whole game in the browser so that it starts without network after the first visit.
// The build writes the list of files and a version made of their contents; a new build is a new
// version, which the browser installs beside the running one. The page lets it take over once the
// game it runs has everything loaded, so the next start plays the new build and a running game is
// never fed files of two builds.
'use strict';
const VERSION = /*@VERSION@*/"";
const FILES = /*@FILES@*/[];
const CACHE = `wintercamp-${VERSION}`;

self.addEventListener('install', (event) => {
  // "no-cache": ask the server whether each file changed; an unchanged one costs a revalidation.
  event.waitUntil(caches.open(CACHE).then((cache) =>
    Promise.all(FILES.map((name) => fetch(name, { cache: 'no-cache' }).then((response) => {
      if (!response.ok) throw new Error(`${name}: ${response.status}`);
      return cache.put(name, response);
    })))));
});

self.addEventListener('message', (event) => {
  if (event.data === 'take-over') self.skipWaiting();
});

self.addEventListener('activate', (event) => {
  event.waitUntil(caches.keys()
    .then((names) => Promise.all(names.filter((name) => name.startsWith('wintercamp-') && name !== CACHE)
      .map((name) => caches.delete(name))))
    .then(() => self.clients.claim()));
});

self.addEventListener('fetch', (event) => {
  const request = event.request;
  if (request.method !== 'GET') return;
  const url = new URL(request.url);
  if (url.origin !== self.location.origin) return;
  // Every address of the page (with or without ?autoplay) is the one page.
  const name = request.mode === 'navigate' ? 'index.html' : url.pathname.slice(url.pathname.lastIndexOf('/') + 1);
  if (!FILES.includes(name)) return;
  event.respondWith(caches.open(CACHE)
    .then((cache) => cache.match(name))
    .then((cached) => cached ?? fetch(request)));
});
