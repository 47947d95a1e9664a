// Keeps the game's files in the browser so it starts again without a network: every request
// of this site goes to the network first and falls back to the copy kept from the last visit.
"use strict";
const kCache = "tiny-road-buddy";
const kFiles = ["./", "index.html", "manifest.webmanifest", "app_icon.png", "play.png", "tiny-road-buddy.js",
                "tiny-road-buddy.wasm", "tiny-road-buddy.data"];

self.addEventListener("install", (event) => {
  event.waitUntil(caches.open(kCache).then((cache) => cache.addAll(kFiles)).then(() => self.skipWaiting()));
});
self.addEventListener("activate", (event) => event.waitUntil(self.clients.claim()));
self.addEventListener("fetch", (event) => {
  const request = event.request;
  if (request.method !== "GET" || new URL(request.url).origin !== self.location.origin) return;
  event.respondWith(
    fetch(request)
      .then((response) => {
        if (response.ok) {
          const copy = response.clone();
          caches.open(kCache).then((cache) => cache.put(request, copy));
        }
        return response;
      })
      .catch(() => caches.match(request, { ignoreSearch: true }).then((kept) => kept || Response.error())));
});
