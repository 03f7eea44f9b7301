/*
 * Connects the game to the web page around it: JavaScript bodies embedded with EM_JS, and thin
 * functions in namespace web that call them and convert the arguments. State that lasts between
 * calls sits on the page's Module object, such as the save and sound flags and the figures left
 * there for scripts. Sound depends on order: setSoundRunning resumes a suspended context only
 * after the gesture handler added by installPageHandlers has marked sound as unlocked.
 */
#include "app/web/WebPage.h"

#include <emscripten/emscripten.h>

#include <cstdlib>

#include "engine/platform/Log.h"

namespace {
// The page's side, in JavaScript (not C++: kept out of the formatter's hands).
// clang-format off
EM_JS(char*, jsPageQuery, (), { return allocateUTF8(location.search || ""); });
EM_JS(int, jsPageHidden, (), { return document.hidden ? 1 : 0; });
EM_JS(int, jsPageHasTouch, (), { return (navigator.maxTouchPoints || 0) > 0 || ("ontouchstart" in window) ? 1 : 0; });

// Runs one FS.syncfs at a time. Requests made meanwhile fold into one further pass, so three calls
// during a save cause one more save, not three.
EM_JS(void, jsPersistSoon, (), {
  if (Module.persistBusy) {
    // The pass under way may have missed the newest change, hence another one after it.
    Module.persistAgain = true;
    return;
  }
  Module.persistBusy = true;
  var done = function(err) {
    // A failed pass is reported and not counted, and a pass already asked for still runs.
    if (err) console.error("ERROR: the saved game could not be stored in the browser: " + err);
    else Module.persistCount = (Module.persistCount || 0) + 1;
    if (Module.persistAgain) {
      // Cleared before the new pass starts, so a request arriving during that pass is noted again.
      // persistBusy stays true throughout.
      Module.persistAgain = false;
      FS.syncfs(false, done);
    } else {
      Module.persistBusy = false;
    }
  };
  FS.syncfs(false, done);
});

// Every OpenAL context's Web Audio context (Emscripten's OpenAL keeps them in AL.contexts).
EM_JS(void, jsSetSoundRunning, (int running), {
  Module.soundWanted = !!running;
  if (typeof AL === "undefined" || !AL.contexts) return;
  for (var id in AL.contexts) {
    var ctx = AL.contexts[id] && AL.contexts[id].audioCtx;
    if (!ctx) continue;
    // Before a gesture the browser would not let the context start, so it is left for the gesture
    // handler. Suspending needs no such permission.
    if (running && ctx.state === "suspended" && Module.soundUnlocked) ctx.resume();
    if (!running && ctx.state === "running") ctx.suspend();
  }
});

// Call it once: each call would add another set of listeners. It also resets soundWanted to true.
EM_JS(void, jsInstallPageHandlers, (), {
  Module.soundWanted = true;
  var canvas = Module.canvas || document.getElementById("canvas");
  var touchScreen = (navigator.maxTouchPoints || 0) > 0 || ("ontouchstart" in window);
  // Browsers let a page play sound only after a gesture; touchend, pointerup, click and
  // keydown count as one (touchstart does not).
  var gesture = function() {
    // Remembered even while sound is unwanted, so that a later jsSetSoundRunning(1) can resume
    // without a new gesture.
    Module.soundUnlocked = true;
    if (Module.soundWanted && !document.hidden && typeof AL !== "undefined" && AL.contexts) {
      for (var id in AL.contexts) {
        var ctx = AL.contexts[id] && AL.contexts[id].audioCtx;
        if (ctx && ctx.state === "suspended") ctx.resume();
      }
    }
    // Browsers grant full screen only from within a gesture, so the request is made here, and on
    // touch devices alone.
    if (touchScreen && !document.fullscreenElement && !Module.fullscreenAsked && document.documentElement.requestFullscreen) {
      Module.fullscreenAsked = true;  // once: a player who leaves full screen stays out of it
      document.documentElement.requestFullscreen({navigationUI: "hide"}).then(function() {
        // Returned so that a refused lock also ends in the catch below; the game plays on either
        // way.
        if (screen.orientation && screen.orientation.lock) return screen.orientation.lock("portrait");
      }).catch(function() {});
    }
  };
  ["touchend", "pointerup", "click", "keydown"].forEach(function(name) {
    // Capturing on the document sees the event before the canvas's own listeners can stop it.
    document.addEventListener(name, gesture, {capture: true, passive: true});
  });
  // No scrolling, pull-to-refresh, pinch or double-tap zoom over the game.
  var stop = function(e) { if (e.cancelable) e.preventDefault(); };
  document.addEventListener("touchmove", stop, {passive: false});
  document.addEventListener("gesturestart", stop, {passive: false});
  document.addEventListener("dblclick", stop, {passive: false});
  canvas.addEventListener("contextmenu", stop);
});

EM_JS(void, jsFirstFrameShown, (), {
  Module.firstFrameMs = performance.now();
  if (Module.onFirstFrame) Module.onFirstFrame(Module.firstFrameMs);
});

EM_JS(void, jsFrameDone, (int frames, double gameTime, double frameMs), {
  Module.frames = frames;
  Module.gameTime = gameTime;
  Module.frameMs = frameMs;
});

// Converts from canvas pixels with y upwards to page coordinates with y downwards. A 576x768
// canvas shown at 288x384 in the page's corner has a scale of 2, so (100, 568) becomes (50, 100).
EM_JS(void, jsHandShown, (int down, float x, float y), {
  var canvas = Module.canvas, rect = canvas.getBoundingClientRect();
  var sx = canvas.width / Math.max(1, rect.width), sy = canvas.height / Math.max(1, rect.height);
  var hand = {down: !!down, x: rect.left + x / sx, y: rect.top + (canvas.height - y) / sy};
  var last = Module.hand;
  Module.hand = hand;
  // A test that plays the hand back hears of each change at once (no polling in between).
  if (window.quorvaneHand && (!last || last.down !== hand.down || last.x !== hand.x || last.y !== hand.y))
    window.quorvaneHand(hand);
});

EM_JS(void, jsFail, (const char* what), {
  if (Module.onFail) Module.onFail(UTF8ToString(what));
});
// clang-format on
}  // namespace

namespace web {

// The JavaScript side allocates the string on the C heap, so it is copied and then freed here.
std::string pageQuery() {
  char* q = jsPageQuery();
  std::string s = q ? q : "";
  std::free(q);
  return s;
}

// Works byte by byte, so a UTF-8 character written as several %XX groups comes out whole.
// "a%20b+c" gives "a b c"; a '%' without two hex digits after it stays as it is.
std::string decodeUriComponent(const std::string& text) {
  auto hex = [](char c) {
    if (c >= '0' && c <= '9') return c - '0';
    if (c >= 'a' && c <= 'f') return c - 'a' + 10;
    if (c >= 'A' && c <= 'F') return c - 'A' + 10;
    return -1;
  };
  std::string out;
  for (size_t i = 0; i < text.size(); ++i) {
    if (text[i] == '+') {
      out += ' ';
    } else if (text[i] == '%' && i + 2 < text.size() && hex(text[i + 1]) >= 0 && hex(text[i + 2]) >= 0) {
      out += char(hex(text[i + 1]) * 16 + hex(text[i + 2]));
      // Skips the two digits; the loop's own step passes the '%'.
      i += 2;
    } else {
      out += text[i];
    }
  }
  return out;
}

bool pageHidden() { return jsPageHidden() != 0; }
bool pageHasTouch() { return jsPageHasTouch() != 0; }
// Returns before anything is stored, since the sync finishes later.
void persistSoon() { jsPersistSoon(); }
void setSoundRunning(bool running) { jsSetSoundRunning(running ? 1 : 0); }
void installPageHandlers() { jsInstallPageHandlers(); }
void firstFrameShown() { jsFirstFrameShown(); }
void frameDone(int frames, double gameTime, double frameMs) { jsFrameDone(frames, gameTime, frameMs); }

void handShown(bool down, float x, float y) { jsHandShown(down ? 1 : 0, x, y); }

// Does not end the program: it logs, tells the page and returns 1 for the caller to pass on.
int fail(const std::string& what) {
  engine::log("ERROR: the game cannot start: " + what);
  jsFail(what.c_str());
  return 1;
}

}  // namespace web
