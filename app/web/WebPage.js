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
