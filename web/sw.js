// The site's service worker, for use without the network: the first visit keeps every file of
// the site; later visits take each file from the network when it answers, keeping what it gives,
// and from what was kept when it does not. A new release thus shows on the first visit online,
// and its worker (this file with another version) replaces the kept files of the old one.
const version = '@PROJECT_VERSION@';
// Relative to this file, as web/CMakeLists.txt lists them.
const files = '@INTCALC_SITE_FILES@'.split(' ');
// Two copies of the site in two folders of one host keep their files apart.
const prefix = `intcalc ${self.registration.scope} `;
const kept = prefix + version;

self.addEventListener('install', (event) => {
    event.waitUntil(
        caches
            .open(kept)
            .then((cache) => cache.addAll(files))
            .then(() => self.skipWaiting()),
    );
});

self.addEventListener('activate', (event) => {
    const old = (name) => name.startsWith(prefix) && name !== kept;
    event.waitUntil(
        caches
            .keys()
            .then((names) => Promise.all(names.filter(old).map((name) => caches.delete(name))))
            .then(() => self.clients.claim()),
    );
});

self.addEventListener('fetch', (event) => {
    const { request } = event;
    if (request.method !== 'GET' || !request.url.startsWith(self.registration.scope)) return;
    event.respondWith(
        fetch(request).then(
            (response) => {
                if (response.ok) {
                    const copy = response.clone();
                    event.waitUntil(caches.open(kept).then((cache) => cache.put(request, copy)));
                }
                return response;
            },
            async (error) => {
                const cached = await caches.match(request, { cacheName: kept, ignoreSearch: true });
                if (cached === undefined) throw error;
                return cached;
            },
        ),
    );
});
