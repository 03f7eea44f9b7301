#pragma once
// What the game asks of its web page: the address, the page's state, the sound's and the
// storage's JavaScript side, and the read-outs the page (and its test) sees in Module.
#include <string>

namespace engine {
class RenderScale;
}

namespace web {

// Where the page puts things in the program's file system (see WebPage.js).
inline constexpr const char* kSaveFolder = "/persist/data";    // the browser's storage (IndexedDB)
inline constexpr const char* kStateFolder = "/persist/state";  // likewise
inline constexpr const char* kGeneratedResources = "/resources/generated";  // packed in quorvane.data
inline constexpr const char* kSourceResources = "/resources/source";

std::string pageQuery();                                  // location.search, "?..." or empty
std::string decodeUriComponent(const std::string& text);  // "%20" and "+" to spaces; bad escapes kept
bool pageHasTouch();                                      // a touch screen is the page's pointer

// Copies the save folder to the browser's storage, once the copy running now (if any) is done;
// calls coming while one runs make one more copy, not one each. The first one also asks the
// browser to keep the storage for good (navigator.storage.persist), so that a full disk does
// not evict the saved game.
void persistSoon();
// The page's own handlers, run by the browser outside the frame loop (which stops when the page
// is hidden):
// - the page is away while it is hidden (another tab, the screen off, the app switched: the
//   visibilitychange, pagehide and freeze events), while a phone is held sideways (the page's
//   "turn your phone" card), while its WebGL context is lost, or once it shows a failure: then
//   the sound's Web Audio contexts are suspended at once and the game hears awayChanged(true);
//   back, the sound resumes and it hears awayChanged(false);
// - a lost WebGL context is kept for restoring (preventDefault); restored, the game rebuilds
//   its GL objects through contextRestored();
// - the first touch, click or key starts the sound (browsers hold it back until a gesture); on
//   a touch screen it also asks for full screen, portrait;
// - no scrolling, pull-to-refresh, pinch or double-tap zoom over the game;
// - the browser's back button (a phone's back, its edge swipe) calls backPressed() instead of
//   leaving the page: the page keeps an entry of its own in the history for it, made again at
//   the next touch after each back (browsers honour only entries made at a gesture), so a
//   second back with no touch in between leaves the page;
// - a friend's challenge link opened over the running page (only its fragment changes, which
//   loads nothing) reloads the page, which then reads it.
// The calls into the game must be given before the handlers go in.
void installPageHandlers(void (*awayChanged)(bool away), bool (*contextRestored)(), void (*backPressed)());

void firstFrameShown();  // Module.firstFrameMs: page load to the first frame
// Module.frames, .gameTime and .frameMs (the game's own time of each frame: its code and its
// drawing calls, not the browser's drawing after it), .sceneScale (the render scale the 3D scene
// was drawn at) and .sceneScaleSteps ([down, up] so far), for the page's test and benchmark.
void frameDone(int frames, double gameTime, double frameMs, const engine::RenderScale& scale);
// Module.hand: {down, x, y} in the page's CSS pixels from the top left, from a hand at picture
// pixels (x, y) from the bottom left; each change also goes to window.quorvaneHand when the
// page has one (a test's binding).
void handShown(bool down, float x, float y);
// Shows that the game cannot start, on the page (the card of that kind: "webgl" for no usable
// WebGL, "crash" for anything else) and in the log; gives main's exit code.
int fail(const std::string& what, const char* kind = "crash");
// The player quit the game (the main menu's "quit?"): the page goes back to where the player came
// from, closes its window when it has nothing to go back to, or else shows its "ended" card.
void gameEnded();
// The game stopped while it ran (an error nothing caught): the "crash" card and the log.
void stopped(const std::string& what);
// Marks the page out of memory (Module.outOfMemory), so that the abort which follows shows the
// memory card; allocates nothing, for a std::new_handler.
void outOfMemory();

}  // namespace web
