// Linked into quorvane.js (--js-library): how many canvas pixels the page draws per CSS pixel.
// SDL sizes the canvas's backing store at its CSS size times this, on the first frame and on
// every resize. A phone's 3x screen would give the canvas 9 pixels for each CSS pixel, most of
// them too small to see, and filling them all costs the frame rate; the page draws at most
// Module.maxPixelRatio (index.html: 2) and the browser stretches the canvas over the screen.
// The interface is drawn at that resolution and stays sharp; the 3D scene has its own scale on
// top of it (the render scale), which can go lower when frames run long; when that does not
// help, the page steps this ratio itself down toward 1 (WebPage.js).
mergeInto(LibraryManager.library, {
  emscripten_get_device_pixel_ratio: function() {
    var ratio = (typeof devicePixelRatio == "number" && devicePixelRatio) || 1.0;
    var most = Module.maxPixelRatio > 0 ? Module.maxPixelRatio : ratio;
    // Module.pixelRatio: lower still while frames run long (WebPage.js, PixelRatioSteps).
    var now = Module.pixelRatio > 0 ? Module.pixelRatio : most;
    return Math.min(ratio, most, now);
  }
});
