// The web page's test: the built page (make web) in headless Chromium on a phone-sized portrait
// touch screen, the whole game from its main menu played through the browser's own touch events.
//
//   node tools/web/web-test.mjs build/web [SHOTS_DIR]      (make web-test runs it)
//
// Ends with "N passed, N failed"; the screenshots it takes are in SHOTS_DIR to look at.
import { mkdirSync, readFileSync, writeFileSync } from "node:fs";
import { dirname, join, resolve } from "node:path";
import { fileURLToPath } from "node:url";
import { openPhone, PHONE } from "./browser.mjs";
import { decodePng } from "./png.mjs";

const folder = resolve(process.argv[2] || "build/web");
const shots = resolve(process.argv[3] || join(folder, "test", "shots"));
mkdirSync(shots, { recursive: true });

const GAME = "?seed=11";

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
const orange = (r, g, b) => r > 220 && g > 110 && g < 170 && b < 100;  // the main menu's play button

// Where the play button is on the page (CSS pixels): the middle of the orange disc in the middle
// of the screen, or null when there is none.
function playButton(img) {
  let sx = 0, sy = 0, n = 0;
  for (let y = Math.floor(img.height * 0.35); y < Math.floor(img.height * 0.8); y += 2) {
    for (let x = 0; x < img.width; x += 2) {
      const i = (y * img.width + x) * 4;
      if (orange(img.pixels[i], img.pixels[i + 1], img.pixels[i + 2])) (sx += x), (sy += y), ++n;
    }
  }
  // A disc of at least a fifth of the screen's width across.
  const minimum = (Math.PI * (img.width * 0.1) ** 2) / 4;
  return n >= minimum ? { x: sx / n / PHONE.deviceScaleFactor, y: sy / n / PHONE.deviceScaleFactor } : null;
}

// The play button once the main menu has come to rest: in the same place for 1.5 s of the
// game's own time, however slowly it draws (null when it does not settle within 30 s).
async function restingPlayButton(phone) {
  let since = null, at = null;
  const end = Date.now() + 30000;
  while (Date.now() < end) {
    const time = await phone.page.evaluate(() => Module.gameTime);
    const button = playButton(await picture(phone, "before-play"));
    if (!button || !at || Math.hypot(button.x - at.x, button.y - at.y) >= 1) {
      at = button;
      since = time;
    } else if (time - since >= 1.5) {
      return button;
    }
    await phone.page.waitForTimeout(100);
  }
  return null;
}

// The states of the game's Web Audio contexts (Emscripten's OpenAL keeps one per context).
const soundStates = (phone) =>
  phone.page.evaluate(() => Object.values(AL.contexts).map((c) => c.audioCtx.state).join(","));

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

test("the main menu shows over the river with its play button, no loading screen", async (phone) => {
  const img = await picture(phone, "main-menu");
  const water = share(img, river);
  check(water > 0.25 && water < 0.95, `${(water * 100).toFixed(0)}% of the picture is river`);
  check(playButton(img), "no play button");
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
  check(/^(suspended,?)+$/.test(await soundStates(phone)), "the sound plays on in a hidden page");
  await visibility(false);
  await phone.page.waitForTimeout(500);
  const after = await phone.page.evaluate(() => Module.gameTime);
  check(during === before, `the game ran ${(during - before).toFixed(2)} s while hidden`);
  check(after > during + 0.2, "the game did not go on when shown again");
  check(after - during < 0.7, "the hidden time counted when it came back");
  await phone.waitForLog(/The page is hidden: the game is paused/, 1000);
});

test("a tap on play starts the race, touch drags win it, and after a reload the menu offers the next stage", async (phone) => {
  // The game's steering bot picks the line; its drags come back as real touches on the screen.
  await phone.watchHand();
  await phone.open(GAME + "&autoplay&hand=page");
  await phone.waitForLog(/^Main menu: level 1$/);
  const button = await restingPlayButton(phone);
  check(button, "no play button to tap");
  // A phone's browser holds the sound back until the first touch (this one lets it start alone).
  await phone.page.evaluate(() => Promise.all(Object.values(AL.contexts).map((c) => c.audioCtx.suspend())));
  await phone.tap(button.x, button.y);
  await phone.follow();  // the steering bot's drags from here on (it grabs once the race is on)
  await phone.page.waitForTimeout(1500);
  check(!playButton(await picture(phone, "after-play")), "the main menu is still up after the tap");
  check(/^(running,?)+$/.test(await soundStates(phone)), "the first touch did not start the sound");

  let midRace = null;
  const started = Date.now();
  while (!phone.log.some((l) => /^Race: stage 1, /.test(l))) {
    check(Date.now() - started < 150000, "the race did not end");
    if (!midRace && Date.now() - started > 9000) midRace = await picture(phone, "race-middle");
    await phone.page.waitForTimeout(50);
  }
  await phone.lift();
  const touches = phone.sent;
  const line = phone.log.find((l) => /^Race: stage 1, /.test(l));
  check(touches > 20, "the race was played without touches");
  check(/victory/.test(line), `lost after ${touches} touch moves: ${line}`);
  check(midRace && share(midRace, river) > 0.35, "no river in the middle of the race");
  check(bestRow(midRace, white, 0, 0.2) > 0.6, "no interface bar in the middle of the race");
  await phone.page.waitForTimeout(2000);  // the end-of-race menu
  await picture(phone, "race-end");
  await phone.page.waitForFunction(() => Module.persistCount > 0 && !Module.persistBusy, null, { timeout: 10000 });

  phone.log.length = 0;
  await phone.page.reload();
  await phone.page.waitForFunction(() => window.Module && Module.firstFrameMs > 0, null, { timeout: 60000 });
  await phone.waitForLog(/^Main menu: level \d+$/);
  const stage = await phone.page.evaluate(() => {
    const bytes = FS.readFile("/persist/data/profiles.dat");
    return new DataView(bytes.buffer, bytes.byteOffset).getInt32(14, true);  // the stage shown
  });
  check(stage === 2, `the saved stage after the reload is ${stage}`);
  check(phone.log.includes("Main menu: level 2"), "the main menu does not offer level 2 after the reload");
  await phone.page.waitForTimeout(1000);
  await picture(phone, "after-reload");
});

test("a challenge link made by a headless desktop run opens its stage against the friend's run", async (phone) => {
  // fuzz/seeds/challenge_link/stage1-link.txt: printed by `quorvane --headless --autoplay --races 1
  // --seed 3` as its new best (a victory on stage 1 in 20.33 s).
  const here = dirname(fileURLToPath(import.meta.url));
  const link = readFileSync(join(here, "../../fuzz/seeds/challenge_link/stage1-link.txt"), "utf8").trim();
  phone.log.length = 0;
  if (!phone.follow) await phone.watchHand();  // once per page: the earlier case may have
  await phone.open("?seed=5&autoplay&hand=page" + link.slice(link.indexOf("#")));
  await phone.waitForLog(/^Challenge: a friend's run on stage 1$/, 10000);
  check((await phone.page.evaluate(() => location.hash)) === "", "the challenge stays in the address for a reload");
  // The bot's hand, played back as touches, takes it from here: the menu, a tutorial the profile
  // has not seen yet, the countdown and the race.
  await phone.follow();
  const started = Date.now();
  let line;
  while (!(line = phone.log.find((l) => /^Race against your friend: /.test(l)))) {
    check(Date.now() - started < 150000, "the race against the friend's run did not end");
    await phone.page.waitForTimeout(100);
  }
  await phone.lift();
  const m = /you ([0-9.]+) s, your friend ([0-9.]+) s: (you were faster|your friend was faster|a tie)$/.exec(line);
  check(m && m[2] === "20.33", `not the friend's run: ${line}`);
  const mine = Number(m[1]), theirs = Number(m[2]);
  check(m[3] === (mine < theirs ? "you were faster" : mine > theirs ? "your friend was faster" : "a tie"),
        `the wrong one named faster: ${line}`);
  await picture(phone, "challenge-race-end");
});

// ---- running -------------------------------------------------------------------------------------
let passed = 0, failed = 0;
const phone = await openPhone(folder);
try {
  await phone.open(GAME);
  await phone.waitForLog(/^Main menu: level 1$/);
  await restingPlayButton(phone);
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
