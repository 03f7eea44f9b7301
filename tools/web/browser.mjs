// Headless Chromium on a phone-sized portrait touch screen, for the web test and benchmark:
// Debian's chromium driven by playwright-core (installed by web-test.sh), the page served from
// 127.0.0.1, the game's log lines collected, and touches sent as the browser's own input events.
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

export async function openPhone(folder, phone = PHONE) {
  const server = await serve(folder);
  const args = ["--use-angle=swiftshader", "--enable-unsafe-swiftshader", "--ignore-gpu-blocklist",
                "--autoplay-policy=user-gesture-required", "--disable-dev-shm-usage"];
  if (process.getuid && process.getuid() === 0) args.push("--no-sandbox");  // root has no sandbox
  const browser = await chromium.launch({ executablePath: chromiumPath(), args });
  const context = await browser.newContext({ viewport: { width: phone.width, height: phone.height },
                                             deviceScaleFactor: phone.deviceScaleFactor, isMobile: true,
                                             hasTouch: true });
  const page = await context.newPage();
  const log = [];
  page.on("console", (m) => log.push(m.text()));
  page.on("pageerror", (e) => log.push("pageerror: " + e.message));
  const cdp = await context.newCDPSession(page);
  const base = `http://127.0.0.1:${server.address().port}/`;
  return {
    page, log, base,
    async open(query = "") {
      await page.goto(base + "index.html" + query);
      await page.waitForFunction(() => window.Module && Module.firstFrameMs > 0, null, { timeout: 60000 });
    },
    // One finger: "touchStart", "touchMove" or "touchEnd" at CSS pixels (x, y).
    async touch(type, x, y) {
      const touchPoints = type === "touchEnd" ? [] : [{ x, y, id: 1, radiusX: 4, radiusY: 4, force: 1 }];
      await cdp.send("Input.dispatchTouchEvent", { type, touchPoints });
    },
    // Plays the game's hand (Module.hand, with hand=page) back as touches, each change as the
    // page reports it, in order, from the first press after follow() on; lift() ends it. Call
    // watchHand() before the page is opened.
    async watchHand() {
      let queue = Promise.resolve(), down = false, last = null, following = false, held = false;
      const phone = this;
      phone.sent = 0;
      const follow = async (hand) => {
        if (!following) return;
        // A press already under way when following began is not joined half-way: a drag is
        // measured from where it started.
        if (held) {
          held = hand.down;
          return;
        }
        if (hand.down && !down) await phone.touch("touchStart", hand.x, hand.y);
        else if (hand.down) await phone.touch("touchMove", hand.x, hand.y);
        else if (down) await phone.touch("touchEnd", last.x, last.y);
        if (hand.down) ++phone.sent;
        down = hand.down;
        last = hand;
      };
      await page.exposeBinding("quorvaneHand", (source, hand) => { queue = queue.then(() => follow(hand)); });
      phone.follow = async () => {
        const hand = await page.evaluate(() => Module.hand);
        held = !!(hand && hand.down);
        following = true;
      };
      phone.lift = async () => {
        following = false;
        await queue;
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
      await browser.close();
      server.close();
    },
  };
}
