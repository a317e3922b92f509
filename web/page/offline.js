// Offline and installed: the service worker (sw.js, made by the build with
// the list of the page's files and a version that changes with any of
// them) keeps the page's own files, so that after one visit the page opens,
// reloads and answers with the network off. A new build is fetched by the
// browser when the page is opened and takes over as soon as it is kept, so
// the visit after it was found opens it.

export function keep_offline() {
  if (!('serviceWorker' in navigator)) return;
  navigator.serviceWorker.register(new URL('sw.js', import.meta.url), { updateViaCache: 'none' }).catch(() => {
    // Without a service worker (a private window, a file: address) the page
    // still works while online.
  });
}
