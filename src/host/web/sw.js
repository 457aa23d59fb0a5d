// Keeps the page's files, so the game starts without a connection after the
// first visit. Each build has a cache of its own: a new build's worker
// fetches its files, takes over and deletes the old cache. The page names
// its language when it registers the worker (sw.js?language=en); only that
// language's data pack and manifest are kept, another language's once the
// page has been opened in it.
const build = '@ZAVIK_BUILD@';
const cacheName = 'zavik-' + build;
const languageFiles = {
  de: ['index.data.gz?v=' + build, 'manifest.webmanifest'],
  en: ['index-en.data.gz?v=' + build, 'manifest-en.webmanifest'],
};
const language = new URL(self.location.href).searchParams.get('language');
const files = ['./', 'index.js?v=' + build, 'index.wasm.gz?v=' + build, @ZAVIK_ICON_FILES@
               ...(Object.hasOwn(languageFiles, language ?? '') ? languageFiles[language] : languageFiles.de)];

self.addEventListener('install', (event) => {
  // The page puts what it downloaded into the cache itself; only the rest
  // is fetched here. The page itself is asked for anew, the versioned files
  // may come from the browser's cache.
  event.waitUntil(caches.open(cacheName).then((cache) => Promise.all(files.map(async (file) => {
    const request = new Request(file, { cache: file === './' ? 'no-cache' : 'default' });
    if (await cache.match(request)) return;
    const response = await fetch(request);
    if (!response.ok) throw new Error(file + ': ' + response.status);
    await cache.put(request, response);
  }))).then(() => self.skipWaiting()));
});

self.addEventListener('activate', (event) => {
  event.waitUntil(caches.keys()
                    .then((names) => Promise.all(names.filter((n) => n.startsWith('zavik-') && n !== cacheName)
                                                      .map((n) => caches.delete(n))))
                    .then(() => self.clients.claim()));
});

self.addEventListener('fetch', (event) => {
  const request = event.request;
  if (request.method !== 'GET' || new URL(request.url).origin !== self.location.origin) return;
  if (request.mode === 'navigate') {
    // The page from the server when it answers (a new build shows at once);
    // this build's page when it does not.
    event.respondWith(fetch(request, { cache: 'no-cache' })
                        .catch(() => caches.open(cacheName).then((cache) => cache.match('./')))
                        .then((response) => response ?? Response.error()));
    return;
  }
  // Versioned files never change: this build's copy, else the server's (a
  // browser without gzip unpacking asks for the plain files; they are kept too).
  event.respondWith(caches.open(cacheName).then((cache) => cache.match(request).then((kept) => kept ??
    fetch(request).then((response) => {
      if (response.ok && new URL(request.url).searchParams.get('v') === build) cache.put(request, response.clone());
      return response;
    }))));
});
