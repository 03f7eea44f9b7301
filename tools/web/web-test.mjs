// The web page's test: the built page (make web) in Chromium on a phone-sized portrait touch
// screen, the whole game from its main menu played through the browser's own touch events; the
// page's life as a phone lives it (a real tab switch, a lost WebGL context, an offline start, a
// phone turned sideways, installing it) and each failure a player may meet.
//
//   node tools/web/web-test.mjs build/web/page [SHOTS_DIR]      (make web-test runs it)
//
// The main browser is headful (a real window; web-test.sh gives it Xvfb when there is no
// display): only there does a tab switch really hide the page. Ends with "N passed, N failed";
// the screenshots it takes are in SHOTS_DIR to look at.
import { copyFileSync, mkdirSync, readFileSync, readdirSync, writeFileSync } from "node:fs";
import { request } from "node:http";
import { dirname, join, resolve } from "node:path";
import { fileURLToPath } from "node:url";
import { brotliDecompressSync, gunzipSync } from "node:zlib";
import { openPhone, openPlainChromium, PHONE } from "./browser.mjs";
import { decodePng } from "./png.mjs";
import { serve } from "./serve.mjs";

const folder = resolve(process.argv[2] || "build/web/page");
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
// of the screen (the steering tutorial's sits lower: top and bottom give the band of rows), or null
// when there is none.
function playButton(img, top = 0.35, bottom = 0.8) {
  let sx = 0, sy = 0, n = 0;
  for (let y = Math.floor(img.height * top); y < Math.floor(img.height * bottom); y += 2) {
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
    // The device pixel ratio, unless frames ran long and the page stepped it down already.
    return { cw: c.width, ch: c.height, w: innerWidth, h: innerHeight, dpr: devicePixelRatio, scrollY,
             ratio: Module.pixelRatio || devicePixelRatio,
             canvasAction: getComputedStyle(c).touchAction, bodyAction: getComputedStyle(document.body).touchAction,
             viewport: document.querySelector("meta[name=viewport]").content };
  });
  check(p.cw === Math.floor(p.w * p.ratio) && p.ch === Math.floor(p.h * p.ratio) && p.ratio <= p.dpr,
        `the canvas has ${p.cw}x${p.ch} pixels for a ${p.w}x${p.h} page at ${p.dpr} (drawn at ${p.ratio})`);
  check(p.dpr === PHONE.deviceScaleFactor && p.ch > p.cw, `not a portrait phone screen: ${JSON.stringify(p)}`);
  check(p.scrollY === 0, "the page scrolled");
  check(p.canvasAction === "none" && p.bodyAction === "none", "touches may pan or zoom the page");
  check(/user-scalable=no/.test(p.viewport), "the page can be zoomed");
});

// The canvas's pixel ratio steps (WebPage.js's PixelRatioSteps), fed made-up frame intervals: each
// case is a browser whose frames take intervalMs(ratio, frame) ms, with the scene's own scale
// unable to help or not; what the ratio did over the frames.
test("long frames step the canvas's pixel ratio down only when the scene cannot help, without pumping, never under a fixed scale", async (phone) => {
  const runs = await phone.page.evaluate(() => {
    // events: fixed(f), whether the player has fixed the scene's scale at frame f; resizedAt, the
    // frames at which the canvas gets a new CSS size; the ratio is also noted at the frames seen.
    const run = (start, frames, intervalMs, cannotHelp = () => true, events = {}) => {
      const steps = new Module.PixelRatioSteps(start);
      const fixed = events.fixed || (() => false), resizedAt = events.resizedAt || [], seen = {};
      let atStart = 0, changes = 0, last = steps.ratio();
      for (let f = 0; f < frames; ++f) {
        if (resizedAt.includes(f)) steps.resized();
        const ms = intervalMs(steps.ratio(), f), stuck = cannotHelp(f, ms);
        const r = steps.frame(ms, stuck, !stuck, fixed(f));
        atStart += r === start;
        changes += r !== last;
        last = r;
        if ((events.seen || []).includes(f)) seen[f] = r;
      }
      return { end: steps.ratio(), down: steps.steps[0], up: steps.steps[1], changes, atStart, seen };
    };
    // Frames cost as many pixels as the canvas has: 2x runs at 17 fps, 1.5x at 30, 1x at 60.
    const pixels = (r) => Math.max(1000 / 60, 15 * r * r);
    // The scene's scale reaches its floor (or finds it does not pay) while frames run long.
    const whileLong = (f, ms) => ms > 20;
    return {
      slow: run(2, 1200, pixels),
      sceneHelps: run(2, 1200, pixels, () => false),
      // A browser paced at 30 Hz whatever it draws: a smaller canvas gains nothing.
      paced: run(2, 3000, () => 1000 / 30),
      // Only 2x is too much (30 fps; 1.5x holds 60): tries up are taken back, each later than the last.
      edge: run(2, 20000, (r) => (r > 1.5 ? 33 : 1000 / 60), whileLong),
      // A busy spell of a thousand frames, then every frame on time at any size: the ratio comes back.
      hitch: run(2, 6000, (r, f) => (f < 1000 ? pixels(r) : 1000 / 60), whileLong),
      oneX: run(1, 600, pixels),
      threeX: run(3, 1500, pixels),
      // The player fixed the scene's scale: from the start, and after the ratio had stepped down
      // (then back to automatic at frame 2400).
      fixed: run(2, 1200, pixels, () => true, { fixed: () => true }),
      fixedLater: run(2, 3600, pixels, () => true, { fixed: (f) => f >= 1200 && f < 2400, seen: [1199, 1200, 2399, 3599] }),
      // Paced at 30 Hz, and the canvas resized half-way: the new size gets its own try.
      pacedResized: run(2, 3000, () => 1000 / 30, () => true, { resizedAt: [1500] }),
    };
  });
  const r = JSON.stringify(runs);
  check(runs.slow.end === 1 && runs.slow.up === 0, `2x at 28 fps did not end at 1x and stay: ${r}`);
  check(runs.sceneHelps.end === 2 && runs.sceneHelps.changes === 0, `the ratio stepped while the scene could help: ${r}`);
  check(runs.paced.end === 2 && runs.paced.down === 1 && runs.paced.changes === 2,
        `a step that gained nothing was not taken back for good: ${r}`);
  check(runs.edge.end === 1.5 && runs.edge.up >= 2 && runs.edge.up <= 5 && runs.edge.atStart < 1500,
        `the ratio pumped between 2 and 1.5 (or never tried 2 again): ${r}`);
  check(runs.hitch.end === 2 && runs.hitch.down >= 3, `the ratio did not come back after the hitch: ${r}`);
  check(runs.oneX.changes === 0 && runs.oneX.end === 1, `a 1x page changed its ratio: ${r}`);
  check(runs.threeX.end === 1 && runs.threeX.down === 3, `a 3x page did not step 3, 1.5, 1.25, 1: ${r}`);
  check(runs.fixed.end === 2 && runs.fixed.changes === 0, `the ratio stepped under a scale the player fixed: ${r}`);
  const s = runs.fixedLater.seen;
  check(s[1199] < 2 && s[1200] === 2 && s[2399] === 2 && s[3599] < 2,
        `fixing the scale did not bring the ratio back and hold it, or automatic again did not step: ${r}`);
  check(runs.pacedResized.end === 2 && runs.pacedResized.down === 2 && runs.pacedResized.changes === 4,
        `a new canvas size did not give a step that had gained nothing a fresh try: ${r}`);
});

test("the main menu shows over the river with its play button, no loading screen", async (phone) => {
  const img = await picture(phone, "main-menu");
  const water = share(img, river);
  check(water > 0.25 && water < 0.95, `${(water * 100).toFixed(0)}% of the picture is river`);
  check(playButton(img), "no play button");
  check(share(img, loadingBlue) < 0.01, "the loading screen is still up");
  // The page's sounds are Ogg and its font a cut one: the game read them all.
  const unread = phone.log.filter((l) => /^ERROR: .*\.(ogg|ttf)\b/.test(l) || /font/i.test(l) && /ERROR|WARNING/.test(l));
  check(!unread.length, unread.join("; "));
});

// The main menu's heart opens the maker's page in a new tab; the game must not take the tab it
// opened for a blocked one and say there is no internet.
test("the main menu's links open a new tab, with no 'no internet' card over the game", async (phone) => {
  const img = await picture(phone, "before-link");
  let sx = 0, sy = 0, n = 0;  // the heart's red disc, bottom left
  for (let y = Math.floor(img.height * 0.72); y < Math.floor(img.height * 0.88); y += 2) {
    for (let x = 0; x < img.width / 2.5; x += 2) {
      const i = (y * img.width + x) * 4, [r, g, b] = [img.pixels[i], img.pixels[i + 1], img.pixels[i + 2]];
      if (r > 200 && g < 110 && b > 60 && b < 130) (sx += x), (sy += y), ++n;
    }
  }
  check(n > 500, "no heart button on the main menu");
  const opened = phone.context.waitForEvent("page", { timeout: 10000 }).catch(() => null);
  await phone.tap(sx / n / PHONE.deviceScaleFactor, sy / n / PHONE.deviceScaleFactor);
  const tab = await opened;
  check(tab, "the heart opened no tab");
  await tab.close();
  await phone.page.bringToFront();
  await phone.page.waitForTimeout(1500);
  check(playButton(await picture(phone, "after-link")), "a card covers the main menu after the link opened");
});

// Polls without animation frames: a hidden page has none.
const until = (phone, fn, arg, timeout = 20000) => phone.page.waitForFunction(fn, arg, { polling: 100, timeout });
const gameTime = (phone) => phone.page.evaluate(() => Module.gameTime);

test("a lost WebGL context waits, and once restored the game draws again and plays on", async (phone) => {
  await phone.page.evaluate(() => {
    window.loseContext = Module.canvas.getContext("webgl2").getExtension("WEBGL_lose_context");
    window.loseContext.loseContext();
  });
  await until(phone, () => Module.contextLosses === 1);
  const lost = await gameTime(phone);
  await phone.page.waitForTimeout(500);
  check((await gameTime(phone)) === lost, "the game ran on without its pictures");
  await phone.page.evaluate(() => window.loseContext.restoreContext());
  await until(phone, () => Module.contextRestores === 1);
  const frames = await phone.page.evaluate(() => Module.frames);
  await until(phone, (f) => Module.frames > f + 30, frames);
  const img = await picture(phone, "context-restored");
  const water = share(img, river);
  check(water > 0.25, `after the restore ${(water * 100).toFixed(0)}% of the picture is river`);
  check(playButton(img), "no play button after the restore");
  await phone.waitForLog(/The WebGL context is back/, 1000);
  check(!phone.log.some((l) => /INVALID_OPERATION|object does not belong/.test(l)), "the rebuild used dead GL objects");
});

test("a phone turned sideways shows the 'turn your phone' card and pauses; upright it goes on", async (phone) => {
  await phone.page.setViewportSize({ width: PHONE.height, height: PHONE.width });
  try {
    await until(phone, () => !document.getElementById("turn").hidden && Module.away);
    const before = await gameTime(phone);
    await phone.page.waitForTimeout(500);
    check((await gameTime(phone)) === before, "the game ran on under the card");
    const img = await picture(phone, "landscape");
    check(share(img, loadingBlue) > 0.6, "the card does not cover the page");
  } finally {
    await phone.page.setViewportSize({ width: PHONE.width, height: PHONE.height });
  }
  await until(phone, () => document.getElementById("turn").hidden && !Module.away);
  const back = await gameTime(phone);
  await phone.page.waitForTimeout(500);
  check((await gameTime(phone)) > back + 0.2, "the game did not go on upright");
});

test("Chromium finds the page installable: manifest, icons and a service worker", async (phone) => {
  await phone.page.evaluate(() => navigator.serviceWorker.ready.then(() => true));
  const manifest = await phone.cdp.send("Page.getAppManifest");
  check(!manifest.errors.length, "manifest errors: " + JSON.stringify(manifest.errors));
  const { installabilityErrors } = await phone.cdp.send("Page.getInstallabilityErrors");
  check(!installabilityErrors.length, "installability errors: " + JSON.stringify(installabilityErrors));
  const m = JSON.parse(manifest.data);
  check(m.display === "standalone" && m.orientation === "portrait" && m.short_name && m.theme_color, "manifest: " + manifest.data);
  check(m.icons.some((i) => i.purpose === "maskable" && i.sizes === "512x512"), "no maskable icon");
  const touchIcon = await phone.page.evaluate(() => fetch("apple-touch-icon.png").then((r) => r.ok && r.headers.get("content-type")));
  check(touchIcon === "image/png", "no apple-touch-icon");
});

test("offline, a reload starts the game from the service worker's copies", async (phone) => {
  await until(phone, () => navigator.serviceWorker.controller !== null);
  const sent = phone.server.sent;
  await phone.context.setOffline(true);
  try {
    phone.log.length = 0;
    await phone.page.reload();
    await until(phone, () => window.Module && Module.firstFrameMs > 0, null, 60000);
    await phone.waitForLog(/^Main menu: level \d+$/);
    await phone.page.waitForTimeout(1000);
    const img = await picture(phone, "offline");
    check(share(img, river) > 0.25 && playButton(img), "the offline start shows no main menu");
  } finally {
    await phone.context.setOffline(false);
  }
  check(phone.server.sent === sent, `${phone.server.sent - sent} bytes came from the server while offline`);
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
  await phone.page.waitForTimeout(2500);
  // The first race opens with the steering tutorial: the bot's hand, followed from below, presses
  // its play button (a tap of the test's own would leave the bot's press half-way when following
  // begins, and the race would start without its steering).
  await picture(phone, "tutorial");
  // When the bot moved its finger and when that move reached the page, to tell a lost race from
  // touches that came late.
  await phone.page.evaluate(() => {
    const moved = (window.quorvaneMoved = []), arrived = (window.quorvaneArrived = []);
    const report = window.quorvaneHand;
    window.quorvaneHand = (hand) => {
      moved.push([performance.now(), hand.x, hand.y]);
      report(hand);
    };
    document.addEventListener("touchmove", (e) => {
      for (const t of e.changedTouches) arrived.push([performance.now(), t.clientX, t.clientY]);
    }, { capture: true });
  });
  await phone.follow();  // the steering bot's drags from here on (it grabs once the race is on)
  await phone.page.waitForTimeout(1500);
  check(!playButton(await picture(phone, "after-play")), "the main menu is still up after the tap");
  check(/^(running,?)+$/.test(await soundStates(phone)), "the first touch did not start the sound");

  // The race's interface bar stays at the top all race long: looked at every 3 s of it.
  let midRace = null, nextLook = 4000;
  const noBar = [];
  const started = Date.now(), frames0 = await phone.page.evaluate(() => Module.frames);
  while (!phone.log.some((l) => /^Race: stage 1, /.test(l))) {
    const now = Date.now() - started;
    check(now < 150000, "the race did not end");
    if (now > nextLook) {
      nextLook += 3000;
      const seconds = await phone.page.evaluate(() => Module.gameTime.toFixed(1));
      const name = now > 9000 && !midRace ? "race-middle" : "race-look";
      const img = await picture(phone, name);
      if (name === "race-middle") midRace = img;
      if (!phone.log.some((l) => /^Race: stage 1, /.test(l)) && bestRow(img, white, 0, 0.2) <= 0.6) {
        noBar.push(seconds);
        copyFileSync(join(shots, name + ".png"), join(shots, `race-no-bar-${seconds}.png`));
      }
    }
    await phone.page.waitForTimeout(50);
  }
  const fps = ((await phone.page.evaluate(() => Module.frames)) - frames0) / ((Date.now() - started) / 1000);
  await phone.lift();
  const touches = phone.sent;
  const line = phone.log.find((l) => /^Race: stage 1, /.test(l));
  // Each move that arrived, matched to the bot's move to the same place.
  const late = await phone.page.evaluate(() => {
    const ms = [];
    let j = 0;
    for (const [at, x, y] of window.quorvaneArrived) {
      const same = (m) => Math.abs(m[1] - x) < 0.01 && Math.abs(m[2] - y) < 0.01;
      while (j < window.quorvaneMoved.length && !same(window.quorvaneMoved[j])) ++j;
      if (j < window.quorvaneMoved.length) ms.push(at - window.quorvaneMoved[j][0]);
    }
    return ms.sort((a, b) => a - b);
  });
  const after = (q) => (late.length ? late[Math.min(late.length - 1, Math.floor(late.length * q))].toFixed(0) : "-");
  console.log(`     ${line}: ${touches} touch moves at ${fps.toFixed(0)} frames a second, each on the page ` +
              `${after(0.5)} ms after the bot moved (90 % within ${after(0.9)} ms)`);
  check(late.length > 20 && Number(after(0.9)) < 400, `the bot's touches reached the page late: 90 % within ${after(0.9)} ms`);
  check(touches > 20, "the race was played without touches");
  check(/victory/.test(line), `lost after ${touches} touch moves: ${line}`);
  check(midRace && share(midRace, river) > 0.35, "no river in the middle of the race");
  check(!noBar.length, `no interface bar at the top at the game's ${noBar.join(", ")} s`);
  await phone.page.waitForTimeout(2000);  // the end-of-race menu
  await picture(phone, "race-end");
  await phone.page.waitForFunction(() => Module.persistCount > 0 && !Module.persistBusy, null, { timeout: 10000 });
  check(await phone.page.evaluate(() => Module.persistAsked), "no save asked the browser to keep its storage");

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

// Opens the game afresh at its main menu and taps into a race, past the countdown.
async function startRace(phone) {
  phone.log.length = 0;
  await phone.open(GAME);  // the main menu, whatever the race before left up
  await phone.waitForLog(/^Main menu: level \d+$/);
  const button = await restingPlayButton(phone);
  check(button, "no play button to tap");
  await phone.tap(button.x, button.y);
  await phone.page.waitForTimeout(2500);
  // A first race opens with the steering tutorial: its play button starts the race.
  const tutorial = playButton(await picture(phone, "before-race"), 0.6, 0.95);
  if (tutorial) await phone.tap(tutorial.x, tutorial.y);
  await phone.waitForLog(/^screen: race$/, 15000);  // past the countdown, racing
  const racing = await gameTime(phone);
  await phone.page.waitForTimeout(500);
  check((await gameTime(phone)) > racing + 0.2, "the race is not running");
}

test("a race the player turned away from waits on its pause card when they come back", async (phone) => {
  await startRace(phone);
  await phone.page.setViewportSize({ width: PHONE.height, height: PHONE.width });
  await until(phone, () => Module.away);
  await phone.page.setViewportSize({ width: PHONE.width, height: PHONE.height });
  await until(phone, () => !Module.away);
  await phone.page.waitForTimeout(500);
  const back = await gameTime(phone);
  await phone.page.waitForTimeout(1000);
  const card = await picture(phone, "pause-card");
  check((await gameTime(phone)) - back < 0.05, "the race ran on after the player came back, with no pause");
  check(bestRow(card, white, 0.4, 0.75) > 0.6, "no pause card over the race");
});

// A phone's back button (or its edge swipe, easily made while steering) is the game's back: the
// race pauses on its card; a second back with no touch in between leaves the page.
test("the browser's back pauses the race instead of leaving the page; a second back leaves", async (phone) => {
  await startRace(phone);
  await phone.page.evaluate(() => { window.quorvaneSamePage = true; history.back(); });
  await phone.page.waitForTimeout(1500);
  const time = await gameTime(phone);
  await phone.page.waitForTimeout(500);
  const card = await picture(phone, "back-pause");
  const still = await phone.page.evaluate(() => window.quorvaneSamePage === true);
  check(still, "the back button left the page mid-race");
  check((await gameTime(phone)) - time < 0.05 && bestRow(card, white, 0.4, 0.75) > 0.6, "no pause card after the back button");
  await phone.page.evaluate(() => history.back());
  await phone.page.waitForFunction(() => window.quorvaneSamePage !== true, null, { timeout: 10000 })
    .catch(() => check(false, "a second back did not leave the page"));
});

// A friend's link as apps pass it on: percent-encoded once or twice, or opened in the tab the game
// already runs in (only the fragment changes: nothing loads by itself).
test("a challenge link encoded on its way, or opened over the running game, still starts the challenge", async (phone) => {
  const here = dirname(fileURLToPath(import.meta.url));
  const link = readFileSync(join(here, "../../fuzz/seeds/challenge_link/stage1-link.txt"), "utf8").trim();
  const fragment = link.slice(link.indexOf("#") + 1);
  const rows = [
    { name: "encoded once", hash: encodeURIComponent(fragment) },
    { name: "encoded twice", hash: encodeURIComponent(encodeURIComponent(fragment)) },
    { name: "opened over the running game", hash: fragment, over: true },
  ];
  const wrong = [];
  for (const row of rows) {
    if (row.over) await phone.open(GAME);
    else await phone.page.goto("about:blank");
    phone.log.length = 0;
    if (row.over) await phone.page.evaluate((h) => { location.hash = h; }, row.hash);
    else await phone.page.goto(phone.base + "index.html" + GAME + "#" + row.hash);
    await phone.waitForLog(/^Challenge: a friend's run on stage 1$/, 30000).catch(() => wrong.push(row.name));
  }
  check(!wrong.length, `no challenge from the link ${wrong.join(", ")}`);
});

// Addresses a link may bring that the page cannot play as asked: each starts the normal game.
test("a page address the game cannot play as asked starts the normal game, without a failure card", async (phone) => {
  const rows = ["?scene=Scenes/Nowhere", "?scene=Game/Items/Item_00", "?scene=..%2F..%2Fetc%2Fpasswd", "?stage=999",
                "?seed=-1&stage=x", "?%ZZ&&==&%00"];
  const wrong = [];
  for (const query of rows) {
    phone.log.length = 0;
    await phone.page.goto("about:blank");
    await phone.open(query);
    await phone.waitForLog(/^Main menu: level \d+$/, 30000).catch(() => {});
    const failed = await phone.page.evaluate(() => !document.getElementById("failed").hidden);
    if (failed || !phone.log.some((l) => /^Main menu: level \d+$/.test(l))) wrong.push(query);
  }
  check(!wrong.length, `no main menu for ${wrong.join(" ")}`);
});

// ---- what the server sends -------------------------------------------------------------------
function get(server, path, headers = {}) {
  return new Promise((ok, no) => {
    const req = request({ host: "127.0.0.1", port: server.address().port, path, headers }, (res) => {
      const chunks = [];
      res.on("data", (c) => chunks.push(c));
      res.on("end", () => ok({ status: res.statusCode, headers: res.headers, body: Buffer.concat(chunks) }));
    });
    req.on("error", no);
    req.end();
  });
}
test("the server sends each file compressed as the browser asks, hashed ones immutable, the page revalidated", async (phone) => {
  const wasm = readdirSync(folder).find((n) => /^quorvane\.[0-9a-f]{10}\.wasm$/.test(n));
  const html = readFileSync(join(folder, "index.html")), code = readFileSync(join(folder, wasm));
  const cases = [
    { path: "/index.html", accept: "gzip, deflate, br", encoding: "br", unpack: brotliDecompressSync, bytes: html, cache: /^no-cache$/ },
    { path: "/" + wasm, accept: "gzip", encoding: "gzip", unpack: gunzipSync, bytes: code, cache: /max-age=31536000, immutable/ },
    { path: "/" + wasm, accept: "", encoding: undefined, unpack: (b) => b, bytes: code, cache: /immutable/ },
  ];
  for (const c of cases) {
    const r = await get(phone.server, c.path, { "Accept-Encoding": c.accept });
    check(r.status === 200 && r.headers["content-encoding"] === c.encoding, `${c.path} (${c.accept}): ${r.status} ${r.headers["content-encoding"]}`);
    check(c.unpack(r.body).equals(c.bytes), `${c.path} (${c.accept}) unpacks to other bytes`);
    check(c.cache.test(r.headers["cache-control"]) && /Accept-Encoding/.test(r.headers.vary), `${c.path}: ${r.headers["cache-control"]}`);
  }
  const first = await get(phone.server, "/index.html", { "Accept-Encoding": "br" });
  const again = await get(phone.server, "/index.html", { "Accept-Encoding": "br", "If-None-Match": first.headers.etag });
  check(first.headers.etag && again.status === 304 && again.body.length === 0, `revalidation: ${again.status}`);
  for (const path of ["/../../etc/passwd", "/%2e%2e/%2e%2e/etc/passwd", "/missing.js"])
    check((await get(phone.server, path)).status === 404, `${path} is served`);
});

// ---- failures, each in a browser of its own (no service worker, so every request can be cut) ----
const failures = [];
const failure = (name, kind, options, then) => failures.push({ name, kind, options, then });
failure("a missing resources file shows a download failure, and its retry starts the game", "download",
  { route: [/\.data$/, (route) => route.fulfill({ status: 404, body: "not found" })] },
  async (phone) => {
    await phone.page.unroute(/\.data$/);
    await phone.page.click("#failed button");
    await until(phone, () => window.Module && Module.firstFrameMs > 0, null, 60000);
    check(await phone.page.evaluate(() => document.getElementById("failed").hidden), "the failure card stays after the retry");
  });
failure("a game code cut short shows that the download was cut off", "cut",
  { route: [/\.wasm$/, async (route) => {
    const whole = await (await route.fetch()).body();
    await route.fulfill({ status: 200, contentType: "application/wasm", body: whole.subarray(0, whole.length >> 1) });
  }] });
failure("a download that never answers gives up after a while", "timeout",
  { init: () => { window.quorvaneStallMs = 1500; }, route: [/\.data$/, () => {}] });
failure("a browser without WebGL 2 is told so before anything downloads", "webgl",
  { init: () => {
    const real = HTMLCanvasElement.prototype.getContext;
    HTMLCanvasElement.prototype.getContext = function(type, ...rest) { return /webgl/.test(type) ? null : real.call(this, type, ...rest); };
  } },
  async (phone) => check(phone.server.sent < 20000, `${phone.server.sent} bytes downloaded for a browser that cannot play`));
failure("too little memory for the game says so", "memory",
  { init: () => {
    WebAssembly.instantiate = () => Promise.reject(new RangeError("WebAssembly.instantiate(): Out of memory: Cannot allocate Wasm memory for new instance"));
  } });
// A bad pointer's trap speaks of memory too, but a player with memory to spare is not told to
// close their apps.
failure("a trap in the game's code shows that the game stopped, not a memory card", "crash",
  { init: () => {
    WebAssembly.instantiate = () => Promise.reject(new WebAssembly.RuntimeError("memory access out of bounds"));
  } });
// The bar on a slow link (4 Mbit/s, brotli from the server): it rises with what arrives, with no
// early leap and no jump at the end.
// A 3x phone: the canvas draws two pixels per CSS pixel (a third would cost the frame rate and
// not be seen), on the first frame and after the page changes size.
// The ratio's own steps are off here, so that a slow frame cannot change what is looked at; then a
// step down the page takes (as PixelRatioSteps would) gives the canvas fewer pixels.
async function threeTimesPhone() {
  const phone = await openPhone(folder, { ...PHONE, deviceScaleFactor: 3 },
                                { serviceWorkers: "block", init: () => { window.quorvaneStepPixelRatio = false; } });
  try {
    await phone.open(GAME);
    const size = () => phone.page.evaluate(() => [Module.canvas.width, Module.canvas.height, innerWidth, innerHeight]);
    const [cw, ch, w, h] = await size();
    check(cw === w * 2 && ch === h * 2, `the canvas has ${cw}x${ch} pixels for a ${w}x${h} page at 3x`);
    await phone.page.setViewportSize({ width: 360, height: 640 });
    await phone.page.waitForFunction(() => Module.canvas.width === 720 && Module.canvas.height === 1280, null,
                                     { timeout: 5000 }).catch(() => {});
    const [rw, rh] = await size();
    check(rw === 720 && rh === 1280, `after a resize to 360x640 at 3x the canvas has ${rw}x${rh} pixels`);
    await phone.page.evaluate(() => {
      let ratio = 2;
      Module.pixelRatioSteps = { steps: [1, 0], ratio: () => ratio, frame: () => (ratio = 1.25) };
    });
    await phone.page.waitForFunction(() => Module.canvas.width === 450, null, { timeout: 5000 }).catch(() => {});
    const [sw, sh] = await size();
    check(sw === 450 && sh === 800, `stepped down to 1.25 at 360x640 the canvas has ${sw}x${sh} pixels`);
  } finally {
    await phone.close();
  }
}

// Out of memory mid-game: the browser stops giving the page more (init: as a phone short of
// memory does once asked) and the heap the game has is full (taken by the test, from the game's
// own malloc, down to the last few bytes). The game's next allocation finds no memory: the page
// shows the memory card, not "The game stopped".
async function outOfMemoryInPlay() {
  const phone = await openPhone(folder, PHONE, { serviceWorkers: "block", init: () => {
    const grow = WebAssembly.Memory.prototype.grow;
    WebAssembly.Memory.prototype.grow = function(pages) {
      if (window.quorvaneNoMoreMemory) throw new RangeError("WebAssembly.Memory.grow(): Maximum memory size exceeded");
      return grow.call(this, pages);
    };
  } });
  try {
    await phone.open(GAME);
    await phone.waitForLog(/^Main menu: level 1$/);
    const button = await restingPlayButton(phone);
    check(button, "no play button to tap");
    const taken = await phone.page.evaluate(() => {
      window.quorvaneNoMoreMemory = true;
      let bytes = 0;
      for (let size = 1 << 26; size >= 8; size >>= 1) while (Module._malloc(size)) bytes += size;
      return bytes;
    });
    // The menu may not allocate while it rests: the tap starts a race, which does.
    await phone.tap(button.x, button.y).catch(() => {});
    await until(phone, () => !document.getElementById("failed").hidden, null, 20000);
    const card = await phone.page.evaluate(() => ({ kind: document.getElementById("failed").dataset.kind,
                                                    text: document.getElementById("failed").innerText }));
    await picture(phone, "failed-memory-in-play");
    check(card.kind === "memory" && /not enough memory/.test(card.text),
          `out of memory after ${(taken / 1048576).toFixed(1)} MB taken, the card reads: ${card.text}`);
    check(phone.log.some((l) => /^ERROR: the game ran out of memory/.test(l)), "the game did not say it ran out of memory");
  } finally {
    await phone.close();
  }
}

// The main menu's "quit?" (the desktop's Escape, a phone's back): the page goes back to where the
// player came from instead of stopping on its last picture.
async function quitLeaves() {
  const phone = await openPhone(folder, PHONE, { serviceWorkers: "block" });
  try {
    await phone.page.goto(phone.base + "icon-192.png");  // where the player came from
    await phone.open(GAME);
    await phone.waitForLog(/^Main menu: level 1$/);
    check(await restingPlayButton(phone), "no main menu");
    for (const type of ["keyDown", "keyUp"])
      await phone.cdp.send("Input.dispatchKeyEvent", { type, key: "Escape", code: "Escape", windowsVirtualKeyCode: 27 });
    await phone.page.waitForTimeout(1500);
    // The card's green "yes", on the left.
    const img = await picture(phone, "quit");
    let sx = 0, sy = 0, n = 0;
    for (let y = Math.floor(img.height * 0.45); y < Math.floor(img.height * 0.75); y += 2) {
      for (let x = 0; x < img.width / 2; x += 2) {
        const i = (y * img.width + x) * 4, [r, g, b] = [img.pixels[i], img.pixels[i + 1], img.pixels[i + 2]];
        if (g > 170 && r > 80 && r < 150 && b < 110) (sx += x), (sy += y), ++n;
      }
    }
    check(n > 500, "no quit? card with a yes");
    await phone.tap(sx / n / PHONE.deviceScaleFactor, sy / n / PHONE.deviceScaleFactor).catch(() => {});
    await phone.page.waitForURL(/icon-192\.png$/, { timeout: 10000 }).catch(() => check(false, "quitting did not leave the page"));
  } finally {
    await phone.close();
  }
}

// A link shared to a player's browser: the developer options in its address are left out (the
// page does not end after a race, no console, no other news address, the player's stage kept),
// and a challenge in it is still raced.
async function playerLink() {
  const phone = await openPhone(folder, PHONE, { serviceWorkers: "block", player: true });
  try {
    await phone.open("?races=1&dev&news-url=https%3A%2F%2Fexample.com%2Fnews.json&stage=4&autoplay&scene=Scenes%2FRace");
    await phone.waitForLog(/^Main menu: level 1$/, 30000).catch(() => check(false, "no main menu at level 1"));
    check(phone.log.some((l) => /^WARNING: the page address: races, dev, news-url, stage, autoplay, scene left out/.test(l)),
          "no word that the developer options were left out");
    const here = dirname(fileURLToPath(import.meta.url));
    const link = readFileSync(join(here, "../../fuzz/seeds/challenge_link/stage1-link.txt"), "utf8").trim();
    phone.log.length = 0;
    await phone.page.goto("about:blank");
    await phone.page.goto(phone.base + "index.html?dev#" + link.slice(link.indexOf("#") + 1));
    await phone.waitForLog(/^Challenge: a friend's run on stage 1$/, 30000).catch(() => check(false, "the challenge was not raced"));
  } finally {
    await phone.close();
  }
}

// A full storage (the browser refuses every write): the game plays on, and the player is told
// that their progress is not being saved, in a note that goes away by itself.
async function fullStorage() {
  const phone = await openPhone(folder, PHONE, { serviceWorkers: "block", init: () => {
    IDBObjectStore.prototype.put = function() { throw new DOMException("The quota has been exceeded.", "QuotaExceededError"); };
  } });
  try {
    await phone.open(GAME);  // a first start saves its profile and sound settings at once
    await phone.waitForLog(/^Main menu: level 1$/);
    await until(phone, () => !document.getElementById("unsaved").hidden, null, 10000)
      .catch(() => check(false, "no word that the progress is not saved"));
    await picture(phone, "storage-full");
    check(await restingPlayButton(phone), "no main menu under the note");
    await until(phone, () => document.getElementById("unsaved").hidden, null, 10000)
      .catch(() => check(false, "the note stays over the game"));
  } finally {
    await phone.close();
  }
}

// The game in a second tab of the same browser: each would save its own profile over the other's.
// The tab started last plays; the first stops with a card, and playing there again stops the second.
async function secondTab() {
  const phone = await openPhone(folder, PHONE, { serviceWorkers: "block" });
  try {
    await phone.open(GAME);
    const second = await phone.context.newPage();
    await second.goto(phone.base + "index.html" + GAME);
    await second.waitForFunction(() => window.Module && Module.firstFrameMs > 0, null, { timeout: 60000 });
    const card = (page) => page.evaluate(() => !document.getElementById("failed").hidden && document.getElementById("failed").dataset.kind);
    await until(phone, () => !document.getElementById("failed").hidden, null, 10000).catch(() => {});
    check((await card(phone.page)) === "elsewhere" && !(await card(second)), "the first tab plays on beside the second");
    check(await phone.page.evaluate(() => Module.away), "the first tab's game is not paused");
    await picture(phone, "second-tab");
    await phone.page.click("#failed button");
    await phone.page.waitForFunction(() => window.Module && Module.firstFrameMs > 0, null, { timeout: 60000 });
    await second.waitForFunction(() => !document.getElementById("failed").hidden, null, { timeout: 10000 }).catch(() => {});
    check((await card(second)) === "elsewhere" && !(await card(phone.page)), "playing in the first tab again did not stop the second");
  } finally {
    await phone.close();
  }
}

async function loadingBar() {
  const phone = await openPhone(folder, PHONE, { serviceWorkers: "block" });
  try {
    await phone.cdp.send("Network.enable");
    await phone.cdp.send("Network.emulateNetworkConditions", { offline: false, latency: 40, downloadThroughput: 4e6 / 8,
                                                              uploadThroughput: 1e6 / 8 });
    await phone.page.goto(phone.base + "index.html" + GAME, { waitUntil: "commit" });
    const widths = [];
    for (;;) {
      const at = await phone.page.evaluate(() => {
        const fill = document.querySelector("#loading .fill");
        return fill ? { width: parseFloat(fill.style.width) || 0, started: !!(window.Module && Module.firstFrameMs) } : null;
      }).catch(() => null);
      if (at) widths.push(at.width);
      if (at && at.started) break;
      check(widths.length < 2000, "the game did not start");
      await phone.page.waitForTimeout(40);
    }
    const leaps = widths.slice(1).map((w, i) => w - widths[i]);
    check(widths.filter((w) => w > 0 && w < 100).length >= 8, `the bar shows too few steps: ${widths.join(" ")}`);
    check(leaps.every((d) => d >= 0), `the bar goes back: ${widths.join(" ")}`);
    check(Math.max(...leaps) <= 25, `the bar leaps: ${widths.join(" ")}`);
    check(widths[widths.length - 1] === 100, `the bar ends at ${widths[widths.length - 1]}%`);
  } finally {
    await phone.close();
  }
}

// A real tab switch in a headful Chromium of its own (see openPlainChromium).
async function hiddenTab() {
  const chromium = await openPlainChromium(phoneServerBase + "index.html" + GAME);
  const sound = "Object.values(AL.contexts).map((c) => c.audioCtx.state).join()";
  const time = () => chromium.evaluate("Module.gameTime");
  try {
    await chromium.until("window.Module && Module.firstFrameMs > 0");
    // A key press is a gesture: the browser lets the page play sound.
    for (const type of ["keyDown", "keyUp"]) await chromium.send("Input.dispatchKeyEvent", { type, key: "Shift", code: "ShiftLeft" });
    await chromium.until(`/^(running,?)+$/.test(${sound})`, 10000);
    const back = await chromium.tab();
    await chromium.until("document.visibilityState === 'hidden'", 10000);
    await new Promise((r) => setTimeout(r, 200));
    const before = await time();
    await new Promise((r) => setTimeout(r, 1000));
    const during = await time();
    const silent = await chromium.evaluate(sound);
    const away = await chromium.evaluate("Module.away");
    await back();
    await chromium.until("document.visibilityState === 'visible'", 10000);
    const shown = await time();
    await new Promise((r) => setTimeout(r, 800));
    const after = await time();
    check(/^(suspended,?)+$/.test(silent), `the sound plays on in a hidden tab: ${silent}`);
    check(during === before, `the game ran ${(during - before).toFixed(2)} s while hidden`);
    check(away, "the page does not know it is away");
    check(after > shown + 0.2, "the game did not go on when shown again");
    check(after - shown < 1.0, "the hidden time counted when it came back");
    await chromium.until(`/^(running,?)+$/.test(${sound})`, 10000);
  } finally {
    await chromium.close();
  }
}

const FAILURE_TEXT = { download: /could not be downloaded/, cut: /cut off/, timeout: /stopped answering/,
                       webgl: /cannot show the game's 3D/, memory: /not enough memory/, crash: /The game stopped/ };

async function runFailure(f) {
  const phone = await openPhone(folder, PHONE, { serviceWorkers: "block", init: f.options.init });
  try {
    if (f.options.route) await phone.page.route(...f.options.route);
    await phone.page.goto(phone.base + "index.html" + GAME);
    await until(phone, () => !document.getElementById("failed").hidden, null, 30000);
    const card = await phone.page.evaluate(() => {
      const c = document.getElementById("failed");
      return { kind: c.dataset.kind, text: c.innerText, button: c.querySelector("button").offsetHeight > 0 };
    });
    await picture(phone, "failed-" + f.kind);
    check(card.kind === f.kind, `the card says ${card.kind}: ${card.text}`);
    check(FAILURE_TEXT[f.kind].test(card.text) && card.button, `the card reads: ${card.text}`);
    check(!/Uncaught|EGL_|undefined|\[object/.test(card.text), `the card shows raw errors: ${card.text}`);
    if (f.then) await f.then(phone);
  } finally {
    await phone.close();
  }
}

// ---- running -------------------------------------------------------------------------------------
// QUORVANE_WEB_TEST_ONLY=PATTERN runs only the cases whose names match it.
const only = process.env.QUORVANE_WEB_TEST_ONLY ? new RegExp(process.env.QUORVANE_WEB_TEST_ONLY) : null;
let passed = 0, failed = 0;
async function run(name, fn) {
  if (only && !only.test(name)) return;
  try {
    await fn();
    ++passed;
    console.log(`ok   ${name}`);
  } catch (e) {
    ++failed;
    console.log(`FAIL ${name}: ${e.message}`);
  }
}
const phone = await openPhone(folder, PHONE, { headful: true, persistent: true });
try {
  await phone.open(GAME);
  await phone.waitForLog(/^Main menu: level 1$/);
  await restingPlayButton(phone);
  for (const c of cases) await run(c.name, () => c.fn(phone));
} finally {
  writeFileSync(join(shots, "console.log"), phone.log.join("\n") + "\n");
  await phone.close();
}
const server = await serve(folder);
const phoneServerBase = `http://127.0.0.1:${server.address().port}/`;
await run("another tab in front hides the page: no sound and no game time until it is back", hiddenTab);
server.close();
await run("a 3x phone's canvas draws two pixels per CSS pixel, before and after a resize, and fewer once stepped down", threeTimesPhone);
await run("a shared link's address carries a challenge but no developer options", playerLink);
await run("quitting from the main menu goes back to where the player came from", quitLeaves);
await run("a full storage tells the player their progress is not saved, and the game plays on", fullStorage);
await run("the game in a second tab stops the first, which offers to play there again", secondTab);
await run("memory that runs out mid-game shows the memory card", outOfMemoryInPlay);
await run("the loading bar rises with the bytes that arrive", loadingBar);
for (const f of failures) await run(f.name, () => runFailure(f));
console.log(`screenshots and the page's log: ${shots}`);
console.log(`${passed} passed, ${failed} failed`);
process.exit(failed ? 1 : 0);
