// Runs inside quorvane.js before the program starts (--pre-js): the save and state folders are
// mounted from the browser's storage (IndexedDB) and loaded before main, so the game's first
// read of its profile already finds what the last visit saved.
if (!Module.preRun) Module.preRun = [];
if (typeof Module.preRun === "function") Module.preRun = [Module.preRun];
Module.preRun.push(function() {
  FS.mkdir("/persist");
  FS.mount(IDBFS, {}, "/persist");
  addRunDependency("persist");
  FS.syncfs(true, function(err) {
    if (err) console.error("WARNING: the saved game could not be loaded from the browser: " + err);
    ["/persist/data", "/persist/state"].forEach(function(dir) {
      if (!FS.analyzePath(dir).exists) FS.mkdir(dir);
    });
    Module.persistLoadedMs = performance.now();
    removeRunDependency("persist");
  });
});

// The game's heap grows as it needs (a new race, a bigger picture). When the browser refuses
// (a phone short of memory; only the last of the tries at smaller sizes counts), a failure that
// follows is shown as the memory card (index.html).
(function() {
  var grow = WebAssembly.Memory.prototype.grow;
  WebAssembly.Memory.prototype.grow = function(pages) {
    try {
      var before = grow.call(this, pages);
      Module.memoryRefused = false;
      return before;
    } catch (e) {
      Module.memoryRefused = true;
      throw e;
    }
  };
})();

// The canvas's pixel ratio when frames run long and the scene cannot help. The scene has its own
// scale (the render scale), but some browsers (a software WebGL, an old phone) spend most of a
// frame on the canvas's full-resolution side: the interface, the stretch, the compositor. When
// frames still run long with the scene at its floor, or the scene has found that drawing it
// smaller does not pay, the page draws its whole canvas at fewer pixels per CSS pixel (2, 1.5,
// 1.25, 1) and the browser stretches it over the screen. Patient both ways, so the picture does
// not pump: a step down needs a second of long frames and the last change settled; a step down
// that made the frames no faster is taken back, and no more steps down are tried at that size;
// a step up is a try after a wait of frames on time, and a try taken back soon doubles the next
// wait. A new canvas size (a resize, a turned phone) starts that history afresh: what did not
// pay at one size may pay at another. A player who fixed the picture's scale in the options
// gets the canvas at its full ratio, and nothing changes it behind their back until they set
// the scale back to automatic.
//
//   var steps = new Module.PixelRatioSteps(2);   // the ratio the page starts at
//   steps.frame(intervalMs, sceneCannotHelp, sceneFull, fixedByPlayer);  // each frame: the ratio to draw at
//   steps.resized();                             // the canvas has a new CSS size
Module.PixelRatioSteps = function(start) {
  var ratios = [start];
  [1.5, 1.25, 1].forEach(function(r) { if (r < start) ratios.push(r); });
  var BUDGET = 1000 / 60, LONG = 1.2, SETTLE = 60, CHECK = 90, FIRST_WAIT = 600, LONGEST_WAIT = 7680, TAKEN_BACK = 300;
  var loads = [], level = 0, since = 0, upWait = FIRST_WAIT, sinceUp = -1;
  var check = null, noGain = false, fixed = false;
  var median = function(n) {
    var last = loads.slice(-n).sort(function(a, b) { return a - b; });
    return last.length ? last[last.length >> 1] : 0;
  };
  var go = function(to) {
    level = to;
    since = 0;
    loads = [];  // the frames right after a new canvas size say little
  };
  // A fresh start at the ratio drawn now: no judgement of the last size is kept.
  var afresh = function() {
    go(level);
    check = null;
    noGain = false;
    upWait = FIRST_WAIT;
    sinceUp = -1;
  };
  this.ratio = function() { return ratios[level]; };
  this.steps = [0, 0];
  this.resized = afresh;
  this.frame = function(intervalMs, sceneCannotHelp, sceneFull, fixedByPlayer) {
    if (fixedByPlayer) {
      // The player chose the picture: the canvas at its full ratio, held there.
      if (level > 0) ++this.steps[1];
      level = 0;
      fixed = true;
      afresh();
      return ratios[level];
    }
    if (fixed) {
      fixed = false;  // automatic again: judged afresh from here
      afresh();
    }
    if (!(intervalMs > 0)) return ratios[level];
    loads.push(intervalMs / BUDGET);
    if (loads.length > 120) loads.shift();
    ++since;
    if (sinceUp >= 0) ++sinceUp;
    if (check && since >= CHECK) {
      var after = median(CHECK - 10);
      if (!(after < check.before * 0.9)) {
        go(check.from);
        noGain = true;
      }
      check = null;
      return ratios[level];
    }
    if (since < SETTLE || loads.length < SETTLE || check) return ratios[level];
    var now = median(SETTLE);
    if (!noGain && sceneCannotHelp && now > LONG && level + 1 < ratios.length) {
      check = { from: level, before: now };
      if (sinceUp >= 0 && sinceUp < TAKEN_BACK) upWait = Math.min(upWait * 2, LONGEST_WAIT);
      sinceUp = -1;
      go(level + 1);
      ++this.steps[0];
      return ratios[level];
    }
    // Up: with the scene at full scale and nine frames in ten on time for the whole wait.
    if (level > 0 && sceneFull && since >= upWait && loads.length >= 120) {
      var late = loads.filter(function(l) { return l > LONG; }).length;
      if (late <= 12) {
        go(level - 1);
        sinceUp = 0;
        ++this.steps[1];
      }
    }
    return ratios[level];
  };
};
// A new canvas size from the browser (a resize, a turned phone; not the page's own resize event
// after a step, which is not trusted): the steps start afresh.
window.addEventListener("resize", function(e) {
  var steps = Module.pixelRatioSteps;
  if (e.isTrusted && steps && steps.resized) steps.resized();
});
