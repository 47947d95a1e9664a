// Keeps the game's files in the browser so it starts at once, with a weak network or none: every
// request of this site is answered from the cache of this build first, and only what is not
// there goes to the network. A new build comes as a new worker (the browser looks for one on
// each visit, in the background): it fills a cache of its own, takes over, and drops the old one.
// tools/web/build.sh writes the build's version and its files into this file.
"use strict";
const kVersion = "@TRB_VERSION@";
const kPrefix = "tiny-road-buddy-";
const kCache = kPrefix + kVersion;
const kPage = "index.html";
// Every file of the site but the page, each address with the build's version.
const kFiles = [@TRB_FILES@];

// Takes one file into the cache, under the name `as`. The page registers this worker only once
// it has loaded the game, so on a first visit the browser's own HTTP cache holds those files
// already: they are taken from there instead of being downloaded a second time. The files'
// addresses carry the version, so a copy kept there is always this build's; the page's address
// does not, so a page of another build is asked for again.
async function keep(cache, file, as = file) {
  let response = await fetch(new Request(file, { cache: "force-cache" }));
  if (as === kPage && response.ok && !(await response.clone().text()).includes(kVersion))
    response = await fetch(new Request(file, { cache: "reload" }));
  if (!response.ok) throw new Error(`${file}: ${response.status}`);
  await cache.put(as, response);
}

// The address the page was opened at ("./", "index.html?events=1"), where the HTTP cache keeps
// it: that of the page that registered this worker.
async function pageAddress() {
  const scope = self.registration.scope;
  for (const client of await self.clients.matchAll({ type: "window", includeUncontrolled: true })) {
    const url = new URL(client.url);
    url.hash = "";
    if (url.href.startsWith(scope)) return url.href;
  }
  return kPage;
}

self.addEventListener("install", (event) => {
  event.waitUntil((async () => {
    const cache = await caches.open(kCache);
    await Promise.all([keep(cache, await pageAddress(), kPage), ...kFiles.map((file) => keep(cache, file))]);
    await self.skipWaiting();
  })());
});

self.addEventListener("activate", (event) => {
  event.waitUntil((async () => {
    for (const name of await caches.keys())
      if (name.startsWith(kPrefix) && name !== kCache) await caches.delete(name);
    await self.clients.claim();
  })());
});

self.addEventListener("fetch", (event) => {
  const request = event.request;
  if (request.method !== "GET") return;
  const url = new URL(request.url);
  const scope = new URL(self.registration.scope);
  if (url.origin !== scope.origin || !url.pathname.startsWith(scope.pathname)) return;
  // The page, whatever its query ("?events=1"), or the folder itself.
  const isPage = request.mode === "navigate" &&
                 (url.pathname === scope.pathname || url.pathname === scope.pathname + kPage);
  event.respondWith((async () => {
    const cache = await caches.open(kCache);
    const kept = await cache.match(isPage ? kPage : request);
    return kept || fetch(request);
  })());
});
