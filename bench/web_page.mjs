// The web page's speed and size in headless Chromium with its software WebGL (SwiftShader), from
// a server on 127.0.0.1:
//   download    the bytes of index.html, quorvane.js, .wasm and .data (and gzipped, for a server
//               that compresses)
//   first frame page load (navigation start) to the game's first frame, a fresh browser cache
//               each time: median and worst of RUNS
//   race fps    frames a second over 10 s of a race the steering bot plays, at device pixel
//               ratios 1, 2 and 3 of a 390 x 844 phone, with the game's own time per frame
//
//   tools/web/web-test.sh installs playwright-core; then
//   QUORVANE_WEB_NODE_MODULES=build/web/test/ node bench/web_page.mjs build/web [RUNS]
import { readFileSync } from "node:fs";
import { join, resolve } from "node:path";
import { gzipSync } from "node:zlib";
import { openPhone, PHONE } from "../tools/web/browser.mjs";

const folder = resolve(process.argv[2] || "build/web");
const runs = Number(process.argv[3] || 5);
const mb = (n) => (n / 1e6).toFixed(2) + " MB";

let raw = 0, zipped = 0;
for (const name of ["index.html", "quorvane.js", "quorvane.wasm", "quorvane.data"]) {
  const bytes = readFileSync(join(folder, name));
  raw += bytes.length;
  zipped += gzipSync(bytes, { level: 6 }).length;
  console.log(`download  ${name.padEnd(14)} ${mb(bytes.length)}`);
}
console.log(`download  total          ${mb(raw)} (${mb(zipped)} gzipped)`);

const firsts = [];
for (let i = 0; i < runs; i++) {
  const phone = await openPhone(folder);
  await phone.open();
  firsts.push(await phone.page.evaluate(() => Module.firstFrameMs));
  await phone.close();
}
firsts.sort((a, b) => a - b);
console.log(`first frame  median ${firsts[runs >> 1].toFixed(0)} ms, worst ${firsts[runs - 1].toFixed(0)} ms ` +
            `(${runs} loads: ${firsts.map((f) => f.toFixed(0)).join(" ")})`);

for (const dpr of [1, 2, 3]) {
  const phone = await openPhone(folder, { ...PHONE, deviceScaleFactor: dpr });
  await phone.open("?scene=Scenes/Race&seed=11&autoplay");
  await phone.page.waitForTimeout(2500);  // past the reveal
  const sample = () => phone.page.evaluate(() => [Module.frames, performance.now()]);
  const [f0, t0] = await sample();
  const frameMs = [];
  for (let i = 0; i < 100; i++) {
    await phone.page.waitForTimeout(100);
    frameMs.push(await phone.page.evaluate(() => Module.frameMs));
  }
  const [f1, t1] = await sample();
  frameMs.sort((a, b) => a - b);
  const size = await phone.page.evaluate(() => [Module.canvas.width, Module.canvas.height]);
  console.log(`race fps  device pixel ratio ${dpr} (${size.join("x")} pixels): ` +
              `${((f1 - f0) / ((t1 - t0) / 1000)).toFixed(1)} fps, the game's own frame time median ` +
              `${frameMs[50].toFixed(2)} ms, p95 ${frameMs[95].toFixed(2)} ms`);
  await phone.close();
}
