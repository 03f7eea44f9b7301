#include "app/web/WebPage.h"

#include <emscripten/emscripten.h>

#include <cstdlib>

#include "engine/platform/Log.h"
#include "engine/render/RenderScale.h"

namespace {
// The page's side, in JavaScript (not C++: kept out of the formatter's hands).
// clang-format off
EM_JS(char*, jsPageQuery, (), { return allocateUTF8(location.search || ""); });
EM_JS(int, jsPageHasTouch, (), { return (navigator.maxTouchPoints || 0) > 0 || ("ontouchstart" in window) ? 1 : 0; });

EM_JS(void, jsPersistSoon, (), {
  // The first save asks the browser to keep the page's storage (it may say no: the save still
  // works, only it may be evicted when the disk runs full).
  if (!Module.persistAsked && navigator.storage && navigator.storage.persist) {
    Module.persistAsked = true;
    navigator.storage.persisted().then(function(kept) { return kept || navigator.storage.persist(); })
      .then(function(kept) {
        Module.storagePersisted = kept;
        if (!kept) console.log("WARNING: the browser may clear the saved game when its storage runs short");
      }, function() {});
  }
  if (Module.persistBusy) {
    Module.persistAgain = true;
    return;
  }
  Module.persistBusy = true;
  var done = function(err) {
    if (err) console.error("ERROR: the saved game could not be stored in the browser: " + err);
    else Module.persistCount = (Module.persistCount || 0) + 1;
    if (Module.onSaved) Module.onSaved(err);  // the page tells the player when saving fails
    if (Module.persistAgain) {
      Module.persistAgain = false;
      FS.syncfs(false, done);
    } else {
      Module.persistBusy = false;
    }
  };
  FS.syncfs(false, done);
});

EM_JS(void, jsInstallPageHandlers, (void* awayChanged, void* contextRestored, void* backPressed), {
  var canvas = Module.canvas || document.getElementById("canvas");
  var touchScreen = (navigator.maxTouchPoints || 0) > 0 || ("ontouchstart" in window);
  // Every OpenAL context's Web Audio context (Emscripten's OpenAL keeps them in AL.contexts).
  var eachSound = function(fn) {
    if (typeof AL === "undefined" || !AL.contexts) return;
    for (var id in AL.contexts) {
      var ctx = AL.contexts[id] && AL.contexts[id].audioCtx;
      if (ctx) fn(ctx);
    }
  };
  var soundOn = function() {
    if (Module.away || !Module.soundUnlocked) return;
    // Safari calls a context the system stopped (a call, another app's sound) "interrupted".
    eachSound(function(ctx) { if (ctx.state === "suspended" || ctx.state === "interrupted") ctx.resume(); });
  };
  // Away: hidden, sideways, without its context, or failed. Any one reason is enough.
  Module.awayReasons = {};
  Module.away = false;
  Module.setAway = function(reason, on) {
    if (on) Module.awayReasons[reason] = true;
    else delete Module.awayReasons[reason];
    var away = Object.keys(Module.awayReasons).length > 0;
    if (away === Module.away) return;
    Module.away = away;
    if (away) eachSound(function(ctx) { if (ctx.state === "running") ctx.suspend(); });
    else soundOn();
    console.log(away ? "The page is away (" + Object.keys(Module.awayReasons).join(", ") + "): the game is paused and silent"
                     : "The page is back: the game goes on");
    wasmTable.get(awayChanged)(away ? 1 : 0);
  };
  var hidden = function() { Module.setAway("hidden", document.hidden); };
  document.addEventListener("visibilitychange", hidden);
  window.addEventListener("pagehide", function() { Module.setAway("hidden", true); });
  window.addEventListener("pageshow", hidden);
  document.addEventListener("freeze", function() { Module.setAway("hidden", true); });
  document.addEventListener("resume", hidden);
  hidden();
  if (window.quorvaneSideways) Module.setAway("sideways", window.quorvaneSideways.matches);

  // A lost context is kept for restoring; until it is back the game waits.
  Module.contextLosses = 0;
  canvas.addEventListener("webglcontextlost", function(e) {
    e.preventDefault();
    ++Module.contextLosses;
    Module.setAway("context", true);
  }, false);
  canvas.addEventListener("webglcontextrestored", function() {
    // Extensions are switched on per context: the restored one has none yet.
    var context = GL.currentContext;
    if (context) {
      context.initExtensionsDone = false;
      GL.initExtensions(context);
    }
    if (!wasmTable.get(contextRestored)()) {
      if (Module.onFail) Module.onFail("webgl", "the restored WebGL context cannot draw");
      return;
    }
    Module.contextRestores = (Module.contextRestores || 0) + 1;
    Module.setAway("context", false);
  }, false);

  // Browsers let a page play sound only after a gesture; touchend, pointerup, click and
  // keydown count as one (touchstart does not).
  // The history entry the browser's back comes down to (see WebPage.h); a reload keeps it.
  var ownEntry = function() { return !!(history.state && history.state.quorvane); };
  var keepEntry = function() {
    if (!ownEntry() && !Module.away && !Module.ended) history.pushState({quorvane: true}, "");
  };
  window.addEventListener("popstate", function() {
    if (ownEntry() || Module.away || Module.ended) return;  // forward into it again, or nothing to tell
    wasmTable.get(backPressed)();
  });
  window.addEventListener("hashchange", function() {
    if (/challenge(=|%3D|%253D)/i.test(location.hash)) location.reload();
  });
  var gesture = function() {
    keepEntry();
    Module.soundUnlocked = true;
    soundOn();
    if (touchScreen && !document.fullscreenElement && !Module.fullscreenAsked && document.documentElement.requestFullscreen) {
      Module.fullscreenAsked = true;  // once: a player who leaves full screen stays out of it
      document.documentElement.requestFullscreen({navigationUI: "hide"}).then(function() {
        if (screen.orientation && screen.orientation.lock) return screen.orientation.lock("portrait");
      }).catch(function() {});
    }
  };
  ["touchend", "pointerup", "click", "keydown"].forEach(function(name) {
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

EM_JS(void, jsFrameDone, (int frames, double gameTime, double frameMs, double sceneScale, int stepsDown, int stepsUp,
                         int sceneCannotHelp, int fixedByPlayer), {
  Module.frames = frames;
  Module.gameTime = gameTime;
  Module.frameMs = frameMs;
  Module.sceneScale = sceneScale;
  Module.sceneScaleSteps = [stepsDown, stepsUp];
  // The canvas's own pixel ratio steps down when the scene cannot help (WebPage.js).
  var now = performance.now(), interval = Module.lastFrameAt ? now - Module.lastFrameAt : 0;
  Module.lastFrameAt = now;
  if (!Module.pixelRatioSteps && Module.stepPixelRatio !== false && frames === 1)
    Module.pixelRatioSteps =
        new Module.PixelRatioSteps(Math.min(devicePixelRatio || 1, Module.maxPixelRatio > 0 ? Module.maxPixelRatio : 8));
  var steps = Module.pixelRatioSteps;
  if (!steps) return;
  var before = steps.ratio(), ratio = steps.frame(interval, !!sceneCannotHelp, sceneScale >= 1, !!fixedByPlayer);
  Module.pixelRatioStepCount = steps.steps;
  if (ratio !== before) {
    Module.pixelRatio = ratio;
    window.dispatchEvent(new Event("resize"));  // SDL sizes the canvas again (PixelRatio.js)
  }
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

EM_JS(void, jsFail, (const char* kind, const char* what), {
  if (Module.onFail) Module.onFail(UTF8ToString(kind), UTF8ToString(what));
});

EM_JS(void, jsGameEnded, (), {
  Module.ended = true;
  if (Module.setAway) Module.setAway("ended", true);
  if (Module.onEnded) Module.onEnded();
});

EM_JS(void, jsOutOfMemory, (), {
  Module.outOfMemory = true;
  console.log("ERROR: the game ran out of memory: the browser gives the page no more");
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

bool pageHasTouch() { return jsPageHasTouch() != 0; }
void persistSoon() { jsPersistSoon(); }
void installPageHandlers(void (*awayChanged)(bool away), bool (*contextRestored)(), void (*backPressed)()) {
  jsInstallPageHandlers(reinterpret_cast<void*>(awayChanged), reinterpret_cast<void*>(contextRestored),
                        reinterpret_cast<void*>(backPressed));
}
void firstFrameShown() { jsFirstFrameShown(); }
void frameDone(int frames, double gameTime, double frameMs, const engine::RenderScale& scale) {
  // The scene cannot help when it is at its floor or drawing it smaller was found not to make
  // frames cheaper. A scale the player fixed holds the canvas's ratio too (WebPage.js).
  const bool cannotHelp = scale.scalingDoesNotPay() || scale.scale() <= scale.floor() + 0.001f;
  jsFrameDone(frames, gameTime, frameMs, scale.scale(), scale.stepsDown(), scale.stepsUp(),
              cannotHelp ? 1 : 0, scale.automatic() ? 0 : 1);
}

void handShown(bool down, float x, float y) { jsHandShown(down ? 1 : 0, x, y); }

int fail(const std::string& what, const char* kind) {
  engine::log("ERROR: the game cannot start: " + what);
  jsFail(kind, what.c_str());
  return 1;
}

void gameEnded() { jsGameEnded(); }

void stopped(const std::string& what) {
  engine::log("ERROR: the game stopped: " + what);
  jsFail("crash", what.c_str());
}

void outOfMemory() { jsOutOfMemory(); }

}  // namespace web
