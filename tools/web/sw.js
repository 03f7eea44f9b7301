// The page's service worker: keeps the page's files once they have loaded, so that the game
// starts without a network, and a repeat visit downloads only what changed.
// tools/web/package-page.mjs fills in VERSION and FILES for each build.
//   - the hashed files (quorvane.HASH.js/.wasm/.data) never change under their names: from the
//     kept copy, never asked for again;
//   - the page, its manifest and icons: asked of the server each time (a small revalidation),
//     the kept copy when the network cannot answer or has not answered within 4 s.
// The page registers it after its first frame, so that keeping the files reads them from the
// browser's cache instead of downloading them a second time.
const VERSION = /*@VERSION@*/"";
const FILES = /*@FILES@*/[];
const CACHE = "quorvane-" + VERSION;
const HASHED = /\.[0-9a-f]{10}\.(js|wasm|data)$/;

self.addEventListener("install", (event) => {
  event.waitUntil(caches.open(CACHE).then((cache) => cache.addAll(FILES)).then(() => self.skipWaiting()));
});

self.addEventListener("activate", (event) => {
  event.waitUntil(caches.keys()
    .then((names) => Promise.all(names.filter((n) => n.startsWith("quorvane-") && n !== CACHE).map((n) => caches.delete(n))))
    .then(() => self.clients.claim()));
});

self.addEventListener("fetch", (event) => {
  const request = event.request;
  if (request.method !== "GET" || new URL(request.url).origin !== self.location.origin) return;
  if (HASHED.test(new URL(request.url).pathname)) {
    event.respondWith(caches.match(request).then((kept) => kept || fetch(request).then((response) => {
      if (response.ok) {
        const copy = response.clone();
        caches.open(CACHE).then((cache) => cache.put(request, copy));
      }
      return response;
    })));
    return;
  }
  // Asked of the server first; the kept copy when the network fails, or when it has not
  // answered within a few seconds (a link that connects but carries nothing).
  const network = fetch(request).then((response) => {
    if (response.ok && FILES.some((f) => new URL(f, self.location).href === new URL(request.url).href)) {
      const copy = response.clone();
      caches.open(CACHE).then((cache) => cache.put(request, copy));
    }
    return response;
  });
  network.catch(() => {});  // answered from the kept copy below
  const kept = () => caches.match(request, { ignoreSearch: request.mode === "navigate" })
    .then((copy) => copy || (request.mode === "navigate" ? caches.match("index.html") : undefined));
  const slow = new Promise((ok) => setTimeout(ok, 4000)).then(kept);
  event.respondWith(Promise.race([network, slow.then((copy) => copy || network)])
    .catch(() => kept().then((copy) => copy || Response.error())));
});
