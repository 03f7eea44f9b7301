// The web page's test: the built page (make web) in headless Chromium on a phone-sized portrait
// touch screen, played through the browser's own touch events.
//
//   node tools/web/web-test.mjs build/web [SHOTS_DIR]      (make web-test runs it)
//
// Ends with "N passed, N failed"; the screenshots it takes are in SHOTS_DIR to look at.
import { mkdirSync, writeFileSync } from "node:fs";
import { join, resolve } from "node:path";
import { openPhone, PHONE } from "./browser.mjs";
import { decodePng } from "./png.mjs";

const folder = resolve(process.argv[2] || "build/web");
const shots = resolve(process.argv[3] || join(folder, "test", "shots"));
mkdirSync(shots, { recursive: true });

const RACE = "?scene=Scenes/Race&seed=11";

// ---- looking at pictures -----------------------------------------------------------------------
async function picture(phone, name) {
  const png = await phone.page.screenshot({ path: join(shots, name + ".png") });
  return decodePng(png);
}
// The share of pixels in the band of rows [top, bottom) (fractions of the height) that pass test.
function share(img, test, top = 0, bottom = 1) {
  let hits = 0, all = 0;
  for (let y = Math.floor(top * img.height); y < Math.floor(bottom * img.height); y += 2) {
    for (let x = 0; x < img.width; x += 2) {
      const i = (y * img.width + x) * 4;
      if (test(img.pixels[i], img.pixels[i + 1], img.pixels[i + 2])) ++hits;
      ++all;
    }
  }
  return hits / Math.max(1, all);
}
// The largest share of pixels that pass test in one row of the band [top, bottom).
function bestRow(img, test, top, bottom) {
  let best = 0;
  for (let y = Math.floor(top * img.height); y < Math.floor(bottom * img.height); y++) {
    let hits = 0;
    for (let x = 0; x < img.width; x++) {
      const i = (y * img.width + x) * 4;
      if (test(img.pixels[i], img.pixels[i + 1], img.pixels[i + 2])) ++hits;
    }
    best = Math.max(best, hits / img.width);
  }
  return best;
}
const river = (r, g, b) => b > 200 && g > 150 && r < 140;  // the river's light blue
const white = (r, g, b) => r > 235 && g > 235 && b > 235;   // the interface's top bar
const loadingBlue = (r, g, b) => r === 0x1b && g === 0x6f && b === 0xa8;

// ---- the cases -----------------------------------------------------------------------------------
const cases = [];
const test = (name, fn) => cases.push({ name, fn });
function check(ok, what) {
  if (!ok) throw new Error(what);
}

test("the page fills a portrait phone screen at the device pixel ratio and does not scroll or zoom", async (phone) => {
  const p = await phone.page.evaluate(() => {
    const c = document.getElementById("canvas");
    window.scrollTo(0, 500);
    return { cw: c.width, ch: c.height, w: innerWidth, h: innerHeight, dpr: devicePixelRatio, scrollY,
             canvasAction: getComputedStyle(c).touchAction, bodyAction: getComputedStyle(document.body).touchAction,
             viewport: document.querySelector("meta[name=viewport]").content };
  });
  check(p.cw === Math.round(p.w * p.dpr) && p.ch === Math.round(p.h * p.dpr),
        `the canvas has ${p.cw}x${p.ch} pixels for a ${p.w}x${p.h} page at ${p.dpr}`);
  check(p.dpr === PHONE.deviceScaleFactor && p.ch > p.cw, `not a portrait phone screen: ${JSON.stringify(p)}`);
  check(p.scrollY === 0, "the page scrolled");
  check(p.canvasAction === "none" && p.bodyAction === "none", "touches may pan or zoom the page");
  check(/user-scalable=no/.test(p.viewport), "the page can be zoomed");
});

test("the first pictures show the race: river, racers and the interface, no loading screen", async (phone) => {
  const img = await picture(phone, "race-start");
  const water = share(img, river);
  check(water > 0.35 && water < 0.97, `${(water * 100).toFixed(0)}% of the picture is river`);
  check(bestRow(img, white, 0, 0.2) > 0.6, "no interface bar at the top");
  check(share(img, loadingBlue) < 0.01, "the loading screen is still up");
});

test("a hidden page pauses the race and it goes on when shown again", async (phone) => {
  const visibility = (hidden) => phone.page.evaluate((h) => {
    Object.defineProperty(document, "hidden", { configurable: true, get: () => h });
    document.dispatchEvent(new Event("visibilitychange"));
  }, hidden);
  await visibility(true);
  await phone.page.waitForTimeout(100);
  const before = await phone.page.evaluate(() => Module.gameTime);
  await phone.page.waitForTimeout(700);
  const during = await phone.page.evaluate(() => Module.gameTime);
  await visibility(false);
  await phone.page.waitForTimeout(500);
  const after = await phone.page.evaluate(() => Module.gameTime);
  check(during === before, `the game ran ${(during - before).toFixed(2)} s while hidden`);
  check(after > during + 0.2, "the game did not go on when shown again");
  check(after - during < 0.7, "the hidden time counted when it came back");
  await phone.waitForLog(/The page is hidden: the game is paused/, 1000);
});

test("touch drags win the race, and after a reload the saved stage is the next one", async (phone) => {
  // The game's steering bot picks the line; its drags come back as real touches on the screen.
  await phone.open(RACE + "&autoplay&hand=page");
  let down = false, last = null, midRace = null, touches = 0;
  const started = Date.now();
  while (!phone.log.some((l) => /^Race: stage 1, /.test(l))) {
    check(Date.now() - started < 150000, "the race did not end");
    const hand = await phone.page.evaluate(() => Module.hand || { down: false });
    if (hand.down && !down) await phone.touch("touchStart", hand.x, hand.y);
    else if (hand.down && (hand.x !== last.x || hand.y !== last.y)) await phone.touch("touchMove", hand.x, hand.y);
    else if (!hand.down && down) await phone.touch("touchEnd", last.x, last.y);
    if (hand.down) ++touches;
    down = hand.down;
    last = hand;
    if (!midRace && Date.now() - started > 9000) midRace = await picture(phone, "race-middle");
    await phone.page.waitForTimeout(8);
  }
  if (down) await phone.touch("touchEnd", last.x, last.y);
  const line = phone.log.find((l) => /^Race: stage 1, /.test(l));
  check(touches > 20, "the race was played without touches");
  check(/victory/.test(line), `lost: ${line}`);
  check(midRace && share(midRace, river) > 0.35, "no river in the middle of the race");
  check(bestRow(midRace, white, 0, 0.2) > 0.6, "no interface bar in the middle of the race");
  await phone.page.waitForFunction(() => Module.persistCount > 0 && !Module.persistBusy, null, { timeout: 10000 });

  await phone.page.reload();
  await phone.page.waitForFunction(() => window.Module && Module.firstFrameMs > 0, null, { timeout: 60000 });
  const stage = await phone.page.evaluate(() => {
    const bytes = FS.readFile("/persist/data/profiles.dat");
    return new DataView(bytes.buffer, bytes.byteOffset).getInt32(14, true);  // the stage shown
  });
  check(stage === 2, `the saved stage after the reload is ${stage}`);
  await phone.page.waitForTimeout(2500);  // past the reveal: the next stage's course
  await picture(phone, "after-reload");
});

// ---- running -------------------------------------------------------------------------------------
let passed = 0, failed = 0;
const phone = await openPhone(folder);
try {
  await phone.open(RACE);
  // Past the reveal, with the interface in place.
  await phone.page.waitForFunction(() => Module.gameTime > 2.5, null, { timeout: 60000 });
  for (const c of cases) {
    try {
      await c.fn(phone);
      ++passed;
      console.log(`ok   ${c.name}`);
    } catch (e) {
      ++failed;
      console.log(`FAIL ${c.name}: ${e.message}`);
    }
  }
} finally {
  writeFileSync(join(shots, "console.log"), phone.log.join("\n") + "\n");
  await phone.close();
}
console.log(`screenshots and the page's log: ${shots}`);
console.log(`${passed} passed, ${failed} failed`);
process.exit(failed ? 1 : 0);
