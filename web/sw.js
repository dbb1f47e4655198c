// Keeps one version of the game's files for play with no network. Each build writes its own
// version and file list in here, so a changed build is a changed worker: it downloads that version
// whole into a cache of its own while the old one goes on serving, and waits. The page tells it to
// take over at a start, before any file of the game is loaded; it then drops the older caches.
"use strict";
const VERSION = "@REEFRUN_VERSION@";
const FILES = [@REEFRUN_FILES@];
const CACHE = "reefrun-" + VERSION;

self.addEventListener("install", (event) => {
  // Past the browser's HTTP cache: a file kept there from the older version must not slip in.
  event.waitUntil(caches.open(CACHE).then((cache) => cache.addAll(FILES.map((f) => new Request(f, { cache: "reload" })))));
});

self.addEventListener("message", (event) => {
  if (event.data === "take-over") self.skipWaiting();
});

self.addEventListener("activate", (event) => {
  event.waitUntil(caches.keys()
    .then((keys) => Promise.all(keys.filter((k) => k.startsWith("reefrun-") && k !== CACHE).map((k) => caches.delete(k))))
    .then(() => self.clients.claim()));
});

self.addEventListener("fetch", (event) => {
  const request = event.request;
  const url = new URL(request.url);
  // The leaderboard's API (when the server that serves the page keeps one) always asks the network.
  if (request.method !== "GET" || url.origin !== self.location.origin || url.pathname.startsWith("/api/")) return;
  // The page opens with test and play parameters ("?fixedstep&seed=14"): every one is the same page.
  const key = request.mode === "navigate" ? "index.html" : request;
  event.respondWith(caches.open(CACHE)
    .then((cache) => cache.match(key, { ignoreSearch: true }))
    .then((kept) => kept || fetch(request)));
});
