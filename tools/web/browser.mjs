// Chromium on a phone-sized portrait touch screen, for the web test and benchmark: Debian's
// chromium driven by playwright-core (installed by web-test.sh), the page served from 127.0.0.1
// (server.sent counts the bytes sent), the game's log lines collected, and touches sent as the
// browser's own input events. Headless unless told headful (a real window, under Xvfb without a
// display: a tab switch really hides the page only there).
import { createRequire } from "node:module";
import { existsSync } from "node:fs";
import { serve } from "./serve.mjs";

const require = createRequire(process.env.QUORVANE_WEB_NODE_MODULES || import.meta.url);
const { chromium } = require("playwright-core");

// A phone held upright: CSS pixels and the device pixel ratio.
export const PHONE = { width: 390, height: 844, deviceScaleFactor: 2 };

function chromiumPath() {
  for (const p of [process.env.CHROMIUM, "/usr/lib/chromium/chromium", "/usr/bin/chromium"])
    if (p && existsSync(p)) return p;
  throw new Error("no chromium found: apt-get install chromium (or set CHROMIUM)");
}

// options: headful (a window), persistent (a profile on disk, not a private window), serviceWorkers ("allow" or "block": a blocked one lets routes see
// every request), init (a function run in the page before its own scripts), server (one to share),
// player (a player's browser: without it the phone is a developer's, whose page address takes the
// developer options, ?scene=, ?seed=, ?autoplay and the like).
export async function openPhone(folder, phone = PHONE, options = {}) {
  const server = options.server || (await serve(folder));
  const args = ["--use-angle=swiftshader", "--enable-unsafe-swiftshader", "--ignore-gpu-blocklist",
                "--autoplay-policy=user-gesture-required", "--disable-dev-shm-usage"];
  if (process.getuid && process.getuid() === 0) args.push("--no-sandbox");  // root has no sandbox
  const contextOptions = { viewport: { width: phone.width, height: phone.height }, deviceScaleFactor: phone.deviceScaleFactor,
                           isMobile: true, hasTouch: true, serviceWorkers: options.serviceWorkers || "allow" };
  // A profile on disk (persistent) is what an installed app needs: the browser does not offer
  // installing from a private window.
  let browser = null, context, profile = null;
  if (options.persistent) {
    const { mkdtempSync } = await import("node:fs");
    const { tmpdir } = await import("node:os");
    const { join } = await import("node:path");
    profile = mkdtempSync(join(tmpdir(), "quorvane-phone-"));
    context = await chromium.launchPersistentContext(profile, { executablePath: chromiumPath(), args,
                                                               headless: !options.headful, ...contextOptions });
  } else {
    browser = await chromium.launch({ executablePath: chromiumPath(), args, headless: !options.headful });
    context = await browser.newContext(contextOptions);
  }
  if (!options.player) await context.addInitScript(() => localStorage.setItem("quorvane.developer", "on"));
  if (options.init) await context.addInitScript(options.init, options.initArg);
  const page = context.pages()[0] || (await context.newPage());
  const log = [];
  page.on("console", (m) => log.push(m.text()));
  page.on("pageerror", (e) => log.push("pageerror: " + e.message));
  const cdp = await context.newCDPSession(page);
  const base = `http://127.0.0.1:${server.address().port}/`;
  return {
    page, log, base, browser, context, cdp, server,
    async open(query = "") {
      await page.goto(base + "index.html" + query);
      await page.waitForFunction(() => window.Module && Module.firstFrameMs > 0, null, { timeout: 60000 });
    },
    // One finger: "touchStart", "touchMove" or "touchEnd" at CSS pixels (x, y).
    async touch(type, x, y) {
      const touchPoints = type === "touchEnd" ? [] : [{ x, y, id: 1, radiusX: 4, radiusY: 4, force: 1 }];
      await cdp.send("Input.dispatchTouchEvent", { type, touchPoints });
    },
    // Plays the game's hand (Module.hand, with hand=page) back as touches, in order, from the
    // first press after follow() on; lift() ends it. Call watchHand() before the page is opened.
    // Each change goes out the moment the page reports it, as a finger's do, without waiting
    // for the browser to take the one before (it keeps them in order and, as a phone's browser
    // does, hands the page the newest move once a frame). Waiting for each in turn had the
    // moves queue up behind a slow frame: the bot's finger arrived half a second and more after
    // it moved, and it lost races it won by steering the game directly.
    async watchHand() {
      let down = false, last = null, following = false, held = false;
      const sending = new Set();
      const phone = this;
      phone.sent = 0;
      const send = (type, x, y) => {
        // (A touch sent as the page closes fails: nothing is left to steer then.)
        const sent = phone.touch(type, x, y).catch(() => {});
        sending.add(sent);
        sent.then(() => sending.delete(sent));
      };
      await page.exposeBinding("quorvaneHand", (source, hand) => {
        if (!following) return;
        // A press already under way when following began is not joined half-way: a drag is
        // measured from where it started.
        if (held) {
          held = hand.down;
          return;
        }
        if (hand.down && !down) send("touchStart", hand.x, hand.y);
        else if (hand.down) send("touchMove", hand.x, hand.y);
        else if (down) send("touchEnd", last.x, last.y);
        if (hand.down) ++phone.sent;
        down = hand.down;
        last = hand;
      });
      phone.follow = async () => {
        const hand = await page.evaluate(() => Module.hand);
        held = !!(hand && hand.down);
        following = true;
      };
      phone.lift = async () => {
        following = false;
        await Promise.all([...sending]);
        if (down) await phone.touch("touchEnd", last.x, last.y);
        down = false;
      };
    },
    // A finger's tap: down for at least two of the game's frames, however slowly it draws.
    async tap(x, y) {
      await this.touch("touchStart", x, y);
      const frames = await page.evaluate(() => Module.frames);
      await page.waitForFunction((f) => Module.frames >= f + 2, frames);
      await this.touch("touchEnd", x, y);
    },
    async waitForLog(pattern, timeout = 120000) {
      const end = Date.now() + timeout;
      for (;;) {
        const line = log.find((l) => pattern.test(l));
        if (line) return line;
        if (Date.now() > end) throw new Error(`no log line like ${pattern} in ${timeout / 1000} s`);
        await page.waitForTimeout(100);
      }
    },
    async close() {
      await (browser || context).close();
      if (profile) (await import("node:fs")).rmSync(profile, { recursive: true, force: true });
      if (!options.server) server.close();
    },
  };
}

// Chromium with no driver in between, spoken to over its DevTools pipe: a headful window whose
// tabs hide and show as a player's do (the driver above keeps every page it drives visible,
// so a tab switch there hides nothing). open(url) gives { send(method, params), evaluate(js),
// tab(), close() }; tab() opens another tab in front and gives back a function that brings the
// page's tab to the front again.
export async function openPlainChromium(url) {
  const { spawn } = await import("node:child_process");
  const { mkdtempSync, rmSync } = await import("node:fs");
  const { tmpdir } = await import("node:os");
  const { join } = await import("node:path");
  const profile = mkdtempSync(join(tmpdir(), "quorvane-chromium-"));
  const args = ["--remote-debugging-pipe", "--user-data-dir=" + profile, "--no-first-run", "--no-default-browser-check",
                "--use-angle=swiftshader", "--enable-unsafe-swiftshader", "--ignore-gpu-blocklist",
                "--autoplay-policy=user-gesture-required", "--disable-dev-shm-usage", "--window-size=420,900", url];
  if (process.getuid && process.getuid() === 0) args.unshift("--no-sandbox");
  const proc = spawn(chromiumPath(), args, { stdio: ["ignore", "ignore", "ignore", "pipe", "pipe"] });
  const toBrowser = proc.stdio[3], fromBrowser = proc.stdio[4];
  let id = 0, buffer = "";
  const pending = new Map();
  fromBrowser.on("data", (chunk) => {
    buffer += chunk.toString("utf8");
    let end;
    while ((end = buffer.indexOf("\0")) >= 0) {
      const message = JSON.parse(buffer.slice(0, end));
      buffer = buffer.slice(end + 1);
      const waiting = message.id && pending.get(message.id);
      if (!waiting) continue;
      pending.delete(message.id);
      if (message.error) waiting.no(new Error(JSON.stringify(message.error)));
      else waiting.ok(message.result);
    }
  });
  const send = (method, params = {}, sessionId) => new Promise((ok, no) => {
    pending.set(++id, { ok, no });
    toBrowser.write(JSON.stringify({ id, method, params, sessionId }) + "\0");
  });
  let page = null;
  for (let i = 0; i < 100 && !page; i++) {
    const { targetInfos } = await send("Target.getTargets");
    page = targetInfos.find((t) => t.type === "page" && t.url.startsWith(url.split("?")[0]));
    if (!page) await new Promise((r) => setTimeout(r, 100));
  }
  if (!page) throw new Error("chromium opened no tab for " + url);
  const { sessionId } = await send("Target.attachToTarget", { targetId: page.targetId, flatten: true });
  const evaluate = async (expression) => {
    const r = await send("Runtime.evaluate", { expression, returnByValue: true, awaitPromise: true }, sessionId);
    if (r.exceptionDetails) throw new Error(r.exceptionDetails.text + " in " + expression);
    return r.result.value;
  };
  return {
    send: (method, params) => send(method, params, sessionId),
    evaluate,
    async until(expression, timeout = 60000) {
      const end = Date.now() + timeout;
      while (!(await evaluate(expression))) {
        if (Date.now() > end) throw new Error(`not true in ${timeout / 1000} s: ${expression}`);
        await new Promise((r) => setTimeout(r, 100));
      }
    },
    async tab() {
      const { targetId } = await send("Target.createTarget", { url: "about:blank" });
      return async () => {
        await send("Target.activateTarget", { targetId: page.targetId });
        await send("Target.closeTarget", { targetId });
      };
    },
    async close() {
      const exited = new Promise((r) => (proc.exitCode !== null ? r() : proc.once("exit", r)));
      await Promise.race([send("Browser.close").catch(() => {}), new Promise((r) => setTimeout(r, 3000))]);
      await Promise.race([exited, new Promise((r) => setTimeout(r, 3000))]);
      proc.kill("SIGKILL");
      await exited;
      rmSync(profile, { recursive: true, force: true });
    },
  };
}
