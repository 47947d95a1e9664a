// Keeps the game's files in the browser so it starts at once, with a weak network or none: every
// request of this site is answered from the cache of this build first, and only what is not
// there goes to the network. A new build comes as a new worker (the browser looks for one on
// each visit, in the background): it fills a cache of its own, takes over, and drops the old one.
// The spoken names of a language other than English (voices/LANGUAGE/) are not part of the first
// visit: they are kept, in a cache of their own, once the game has fetched them (when a parent
// chooses the language), so a phone offline still speaks that language. That cache is named by
// the voices' checksum, so it outlives builds that leave the voices as they were; a build with
// new voices fetches again, as it installs, the languages the old cache held.
// tools/web/build.sh writes the build's version, its files and the voices' checksum into this file.
"use strict";
const kVersion = "@TRB_VERSION@";
const kPrefix = "tiny-road-buddy-";
const kCache = kPrefix + kVersion;
const kPage = "index.html";
// Every file of the site but the page, each address with the build's version.
const kFiles = [@TRB_FILES@];
const kVoicesPrefix = "voices-tiny-road-buddy-";
const kVoices = kVoicesPrefix + "@TRB_VOICES@";
const kVoicesPath = "voices/";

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

// The languages an older voices cache holds, fetched anew into this build's: the list of each
// (voices/LANGUAGE/files.txt), then its clips, at the addresses the game asks for them by. A
// language that cannot be fetched now (no network) is left out; the game fetches it when it
// next needs it.
async function carryVoices() {
  const languages = new Set();
  for (const name of await caches.keys()) {
    if (!name.startsWith(kVoicesPrefix) || name === kVoices) continue;
    for (const request of await (await caches.open(name)).keys()) {
      const m = new URL(request.url).pathname.match(/\/voices\/([a-z]+)\//);
      if (m) languages.add(m[1]);
    }
  }
  const voices = await caches.open(kVoices);
  for (const language of languages) {
    try {
      const list = new URL(`${kVoicesPath}${language}/files.txt`, self.registration.scope);
      const response = await fetch(list, { cache: "reload" });
      if (!response.ok) continue;
      const files = (await response.clone().text()).split("\n").map((f) => f.trim()).filter(Boolean);
      const clips = await Promise.all(files.map(async (file) => {
        const clip = new URL(`${kVoicesPath}${language}/${encodeURIComponent(file)}`, self.registration.scope);
        const got = await fetch(clip, { cache: "reload" });
        if (!got.ok) throw new Error(`${clip}: ${got.status}`);
        return [clip, got];
      }));
      await voices.put(list, response);
      for (const [clip, got] of clips) await voices.put(clip, got);
    } catch { /* offline or gone: fetched when the game asks */ }
  }
}

self.addEventListener("install", (event) => {
  event.waitUntil((async () => {
    const cache = await caches.open(kCache);
    await Promise.all([keep(cache, await pageAddress(), kPage), ...kFiles.map((file) => keep(cache, file))]);
    await carryVoices();
    await self.skipWaiting();
  })());
});

self.addEventListener("activate", (event) => {
  event.waitUntil((async () => {
    for (const name of await caches.keys())
      if ((name.startsWith(kPrefix) && name !== kCache) || (name.startsWith(kVoicesPrefix) && name !== kVoices))
        await caches.delete(name);
    await self.clients.claim();
  })());
});

// A language's clip or list: from the voices cache, or fetched and kept there.
async function voice(request) {
  const cache = await caches.open(kVoices);
  const kept = await cache.match(request);
  if (kept) return kept;
  const response = await fetch(request);
  if (response.ok) await cache.put(request, response.clone());
  return response;
}

self.addEventListener("fetch", (event) => {
  const request = event.request;
  if (request.method !== "GET") return;
  const url = new URL(request.url);
  const scope = new URL(self.registration.scope);
  if (url.origin !== scope.origin || !url.pathname.startsWith(scope.pathname)) return;
  // The page, whatever its query ("?events=1"), or the folder itself.
  const isPage = request.mode === "navigate" &&
                 (url.pathname === scope.pathname || url.pathname === scope.pathname + kPage);
  if (url.pathname.startsWith(scope.pathname + kVoicesPath)) {
    event.respondWith(voice(request));
    return;
  }
  event.respondWith((async () => {
    const cache = await caches.open(kCache);
    const kept = await cache.match(isPage ? kPage : request);
    return kept || fetch(request);
  })());
});
