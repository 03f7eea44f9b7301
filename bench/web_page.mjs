// The web page's download, start and speed in headless Chromium with its software WebGL
// (SwiftShader), served by tools/web/serve.mjs from 127.0.0.1 as a production server would
// serve it (brotli, immutable hashed files, a revalidated page):
//   files        each file of the game raw and as sent (brotli)
//   first visit  the bytes the server sent for a first visit (fresh profile) up to the first frame,
//                and once the service worker has kept the files
//   repeat visit the bytes sent for a second visit in the same profile
//   first frame  page load (navigation start) to the game's first frame on emulated links
//                (4G: 9 Mbit/s, 60 ms; 3G: 1.6 Mbit/s, 150 ms), a fresh profile each time:
//                median and worst of RUNS
//   race fps     frames a second over 10 s of a race the steering bot plays, at device pixel
//                ratios 1, 2 and 3 of a 390 x 844 phone (and 2 of a 360 x 640 one): the mean, the
//                median and the worst of its seconds, the game's own time per frame, and the
//                render scale the 3D scene was drawn at when the 10 s ended
//
//   make web-test (or tools/web/web-test.sh) installs playwright-core into build/web/test; then
//   node bench/web_page.mjs build/web/page [RUNS] [PARTS]
// PARTS: some of files,download,first,fps, comma-separated (all without).
// QUORVANE_WEB_MAX_PIXEL_RATIO=3 measures the race with the canvas at another limit than the
// page's own (2), for a before and after; QUORVANE_WEB_STEP_PIXEL_RATIO=0 keeps the canvas at that
// ratio (the page steps it down toward 1 while frames run long and the scene's scale cannot help);
// QUORVANE_WEB_RACE_WAIT_MS waits longer before the 10 s (2500 ms, past the reveal).
// (QUORVANE_WEB_NODE_MODULES names another folder that holds node_modules/playwright-core.)
import { existsSync, readFileSync, readdirSync } from "node:fs";
import { dirname, join, resolve } from "node:path";
import { fileURLToPath, pathToFileURL } from "node:url";

const folder = resolve(process.argv[2] || "build/web/page");
const runs = Number(process.argv[3] || 5);
const parts = new Set((process.argv[4] || "files,download,first,fps").split(","));
if (!process.env.QUORVANE_WEB_NODE_MODULES) {
  // Where web-test.sh installs playwright-core for a page in build/web/page: build/web/test.
  const beside = join(dirname(folder), "test") + "/";
  if (existsSync(join(beside, "node_modules", "playwright-core"))) process.env.QUORVANE_WEB_NODE_MODULES = beside;
} else {
  process.env.QUORVANE_WEB_NODE_MODULES = resolve(process.env.QUORVANE_WEB_NODE_MODULES) + "/";
}
const here = dirname(fileURLToPath(import.meta.url));
const { openPhone, PHONE } = await import(pathToFileURL(join(here, "..", "tools", "web", "browser.mjs")).href);
const { serve } = await import(pathToFileURL(join(here, "..", "tools", "web", "serve.mjs")).href);
const kb = (n) => (n / 1e3).toFixed(1) + " KB";
const mb = (n) => (n / 1e6).toFixed(2) + " MB";

for (const name of readdirSync(folder).filter((n) => parts.has("files") && /^quorvane\.[0-9a-f]{10}\.(js|wasm|data)$/.test(n)).sort()) {
  const raw = readFileSync(join(folder, name)).length, br = readFileSync(join(folder, name + ".br")).length;
  console.log(`file      ${name.padEnd(26)} ${mb(raw)} raw, ${mb(br)} brotli`);
}

// ---- first and repeat visit ---------------------------------------------------------------------
if (parts.has("download")) {
  const server = await serve(folder);
  const phone = await openPhone(folder, PHONE, { server, persistent: true });
  await phone.open();
  const first = server.sent;
  await phone.page.evaluate(() => navigator.serviceWorker.ready.then(() => true));
  await phone.page.waitForFunction(() => navigator.serviceWorker.controller !== null, null, { polling: 100 });
  await phone.page.waitForTimeout(500);
  const kept = server.sent;
  // A new visit: the tab goes to another page and comes back to the game.
  await phone.page.goto("about:blank");
  const before = server.sent, asked = server.requests;
  await phone.open();
  await phone.page.waitForTimeout(1000);
  const repeat = server.sent - before, requests = server.requests - asked;
  console.log(`download  first visit ${mb(first)} to the first frame (${mb(kept)} once the service worker keeps the files)`);
  console.log(`download  repeat visit ${kb(repeat)} of bodies in ${requests} requests (the rest answered 304 or from the service worker)`);
  await phone.close();
  server.close();
}

// ---- first frame on emulated links --------------------------------------------------------------
const LINKS = parts.has("first") ? [["4G", 9e6, 60], ["3G", 1.6e6, 150]] : [];
for (const [link, bits, latency] of LINKS) {
  const firsts = [];
  let steps = null;
  for (let i = 0; i < (link === "4G" ? runs : Math.min(runs, 2)); i++) {
    const phone = await openPhone(folder);
    await phone.cdp.send("Network.enable");
    await phone.cdp.send("Network.emulateNetworkConditions", { offline: false, latency, downloadThroughput: bits / 8,
                                                              uploadThroughput: bits / 8 / 4 });
    await phone.open();
    firsts.push(await phone.page.evaluate(() => Module.firstFrameMs));
    steps = await phone.page.evaluate(() => window.quorvaneTimings);
    await phone.close();
  }
  firsts.sort((a, b) => a - b);
  console.log(`first frame on ${link}: the last load's steps (ms) ` +
              Object.entries(steps || {}).sort((a, b) => a[1] - b[1]).map(([k, v]) => `${k} ${v}`).join(", "));
  console.log(`first frame on ${link} (${bits / 1e6} Mbit/s, ${latency} ms)  median ${firsts[firsts.length >> 1].toFixed(0)} ms, ` +
              `worst ${firsts[firsts.length - 1].toFixed(0)} ms (${firsts.map((f) => f.toFixed(0)).join(" ")})`);
}

// ---- race frame rate -------------------------------------------------------------------------------
const PHONES = [[PHONE.width, PHONE.height, 1], [PHONE.width, PHONE.height, 2], [PHONE.width, PHONE.height, 3], [360, 640, 2]];
for (const [width, height, dpr] of parts.has("fps") ? PHONES : []) {
  const most = Number(process.env.QUORVANE_WEB_MAX_PIXEL_RATIO || 0);
  const step = process.env.QUORVANE_WEB_STEP_PIXEL_RATIO !== "0";
  const phone = await openPhone(folder, { width, height, deviceScaleFactor: dpr }, {
    init: ([m, st]) => {
      if (m > 0) window.quorvaneMaxPixelRatio = m;
      window.quorvaneStepPixelRatio = st;
    },
    initArg: [most, step] });
  await phone.open("?scene=Scenes/Race&seed=11&autoplay");
  await phone.page.waitForTimeout(Number(process.env.QUORVANE_WEB_RACE_WAIT_MS || 2500));
  const sample = () => phone.page.evaluate(() => [Module.frames, performance.now(), Module.frameMs]);
  const samples = [await sample()];
  for (let i = 0; i < 100; i++) {
    await phone.page.waitForTimeout(100);
    samples.push(await sample());
  }
  const [f0, t0] = samples[0], [f1, t1] = samples[samples.length - 1];
  const frameMs = samples.slice(1).map((s) => s[2]).sort((a, b) => a - b);
  // Each second's frame rate, from the samples a second apart.
  const seconds = [];
  for (let i = 10; i < samples.length; i += 10)
    seconds.push((samples[i][0] - samples[i - 10][0]) / ((samples[i][1] - samples[i - 10][1]) / 1000));
  seconds.sort((a, b) => a - b);
  const [size, scale, steps, ratioSteps] = await phone.page.evaluate(() => [[Module.canvas.width, Module.canvas.height],
    Module.sceneScale, Module.sceneScaleSteps, Module.pixelRatioStepCount || [0, 0]]);
  console.log(`race fps  ${width}x${height} at device pixel ratio ${dpr} (canvas ${size.join("x")} after ` +
              `${ratioSteps[0]} ratio steps down and ${ratioSteps[1]} up, scene at ` +
              `${(scale * 100).toFixed(0)} % after ${steps[0]} steps down and ${steps[1]} up): ` +
              `${((f1 - f0) / ((t1 - t0) / 1000)).toFixed(1)} fps, seconds' median ${seconds[seconds.length >> 1].toFixed(1)}, ` +
              `worst ${seconds[0].toFixed(1)}; the game's own frame time median ` +
              `${frameMs[frameMs.length >> 1].toFixed(2)} ms, p95 ${frameMs[Math.floor(frameMs.length * 0.95)].toFixed(2)} ms`);
  await phone.close();
}
