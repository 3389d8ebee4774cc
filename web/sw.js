// The service worker: the site's files kept at its first load, so that the
// page opens and answers with no network. A new build has a new name for
// its cache (the build puts the list of files and their digest below), and
// the older caches go once it is active.
const cacheName = "wwlocator-%DIGEST%";
const files = %FILES%;

// On the first visit the browser's own cache holds what the page has just
// loaded: taken from there, not downloaded again (what the page has not
// loaded yet, the console and the single file, comes from the network).
// A new build's files come from the network, checked.
self.addEventListener("install", (event) => {
  event.waitUntil((async () => {
    const first = (await caches.keys()).length === 0;
    const cache = await caches.open(cacheName);
    await Promise.all(files.map((file) => cache.add(new Request(file, { cache: first ? "force-cache" : "no-cache" }))));
    await self.skipWaiting();
  })());
});

self.addEventListener("activate", (event) => {
  event.waitUntil(
    caches.keys()
      .then((names) => Promise.all(names.filter((name) => name !== cacheName).map((name) => caches.delete(name))))
      .then(() => self.clients.claim()),
  );
});

// The kept file first (the page itself for any address of it), the network
// for anything else, kept too once it came.
self.addEventListener("fetch", (event) => {
  const request = event.request;
  if (request.method !== "GET" || new URL(request.url).origin !== self.location.origin) return;
  const url = new URL(request.url);
  const isPage = url.pathname.endsWith("/") || url.pathname.endsWith("/index.html");
  event.respondWith((async () => {
    const cache = await caches.open(cacheName);
    const kept = await cache.match(isPage ? "./" : request, { ignoreSearch: true });
    if (kept) return kept;
    const response = await fetch(request);
    if (response.ok) cache.put(request, response.clone()).catch(() => {});
    return response;
  })());
});
