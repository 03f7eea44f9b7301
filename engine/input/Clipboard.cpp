#include "engine/input/Clipboard.h"

#include <SDL2/SDL.h>

#include "engine/scene/ProcessState.h"

#if defined(__EMSCRIPTEN__)
#include <emscripten/emscripten.h>
#endif

namespace engine::clipboard {
namespace {
Sink gSink;
QUORVANE_PROCESS_STATE(gSink) { gSink = nullptr; }

#if defined(__EMSCRIPTEN__)
// (JavaScript, not C++: kept out of the formatter.)
// clang-format off
// The share sheet needs the page's recent user gesture, which the tap on the button gave.
EM_JS(int, webShare, (const char* title, const char* url), {
  if (!navigator.share) return 0;
  navigator.share({title : UTF8ToString(title), url : UTF8ToString(url)}).catch(function() {});
  return 1;
});
EM_JS(int, webCopy, (const char* text), {
  if (!navigator.clipboard || !navigator.clipboard.writeText) return 0;
  navigator.clipboard.writeText(UTF8ToString(text)).catch(function() {});
  return 1;
});
// clang-format on
#endif
}  // namespace

void setSink(Sink sink) { gSink = std::move(sink); }

bool setText(const std::string& text) {
  if (gSink) return gSink(text);
#if defined(__EMSCRIPTEN__)
  return webCopy(text.c_str()) != 0;
#else
  if (!SDL_WasInit(SDL_INIT_VIDEO)) return false;
  return SDL_SetClipboardText(text.c_str()) == 0;
#endif
}

Shared shareLink(const std::string& aTitle, const std::string& aUrl) {
#if defined(__EMSCRIPTEN__)
  if (!gSink && webShare(aTitle.c_str(), aUrl.c_str())) return Shared::ShareSheet;
#else
  (void)aTitle;
#endif
  return setText(aUrl) ? Shared::Copied : Shared::None;
}

}  // namespace engine::clipboard
