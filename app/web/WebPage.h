#pragma once
// What the game asks of its web page: the address, the page's state, the sound's and the
// storage's JavaScript side, and the read-outs the page (and its test) sees in Module.
#include <string>

namespace web {

// Where the page puts things in the program's file system (see WebPage.js).
inline constexpr const char* kSaveFolder = "/persist/data";    // the browser's storage (IndexedDB)
inline constexpr const char* kStateFolder = "/persist/state";  // likewise
inline constexpr const char* kGeneratedResources = "/resources/generated";  // packed in quorvane.data
inline constexpr const char* kSourceResources = "/resources/source";

std::string pageQuery();                                  // location.search, "?..." or empty
std::string decodeUriComponent(const std::string& text);  // "%20" and "+" to spaces; bad escapes kept
bool pageHidden();                                        // the tab is in the background or the screen is off
bool pageHasTouch();                                      // a touch screen is the page's pointer

// Copies the save folder to the browser's storage, once the copy running now (if any) is done;
// calls coming while one runs make one more copy, not one each.
void persistSoon();
// Suspends or resumes the game's sound (resuming waits for the first touch when the browser
// has not let the page play sound yet).
void setSoundRunning(bool running);
// The first touch, click or key starts the sound; on a touch screen it also asks for full
// screen, portrait. The page also stops scrolling and zooming with the fingers.
void installPageHandlers();

void firstFrameShown();  // Module.firstFrameMs: page load to the first frame
// Module.frames, .gameTime and .frameMs (the game's own time of each frame: its code and its
// drawing calls, not the browser's drawing after it), for the page's test.
void frameDone(int frames, double gameTime, double frameMs);
// Module.hand: {down, x, y} in the page's CSS pixels from the top left, from a hand at picture
// pixels (x, y) from the bottom left; each change also goes to window.quorvaneHand when the
// page has one (a test's binding).
void handShown(bool down, float x, float y);
// Shows that the game cannot start, on the page and in the log; gives main's exit code.
int fail(const std::string& what);

}  // namespace web
