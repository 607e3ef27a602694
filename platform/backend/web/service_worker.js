// The site's worker: at the first visit it keeps every file of the site, as this build made
// them, in a cache named by the build's hash, and serves them from there afterwards, so the game
// starts without the network. A new build's worker keeps its own files, then takes over and
// drops the old build's cache. The build writes the list and the hash in below.
'use strict';
var build = '@DRAVIK_SITE_HASH@';
var files = [@DRAVIK_SITE_FILES@];
var cacheName = 'dravik-' + build;

self.addEventListener('install', function (event) {
  event.waitUntil(caches.open(cacheName).then(function (cache) {
    // From the server itself, never from the browser's cache of an older build.
    return cache.addAll(files.map(function (name) {
      return new Request(name, {cache: 'no-cache'});
    }));
  }).then(function () { return self.skipWaiting(); }));
});

self.addEventListener('activate', function (event) {
  event.waitUntil(caches.keys().then(function (names) {
    return Promise.all(names.filter(function (name) {
      return name.indexOf('dravik-') === 0 && name !== cacheName;
    }).map(function (name) { return caches.delete(name); }));
  }).then(function () { return self.clients.claim(); }));
});

// A file of the site (the folder itself is its index.html, whatever the address's options)
// comes from the cache, anything else from the network.
self.addEventListener('fetch', function (event) {
  if (event.request.method !== 'GET') return;
  var url = new URL(event.request.url);
  var scope = new URL('./', self.location.href);
  if (url.origin !== scope.origin || url.pathname.indexOf(scope.pathname) !== 0) return;
  var name = decodeURIComponent(url.pathname.slice(scope.pathname.length)) || 'index.html';
  if (files.indexOf(name) < 0) return;
  event.respondWith(caches.open(cacheName).then(function (cache) {
    return cache.match(name).then(function (kept) { return kept || fetch(event.request); });
  }));
});
