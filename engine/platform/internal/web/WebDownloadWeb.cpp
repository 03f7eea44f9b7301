// Web downloads in the browser: the page's own fetch (emscripten_fetch), whose callbacks come on
// the main thread between frames. The rules of WebDownload.h hold, but for two the browser keeps:
// it checks certificates and follows redirects itself (its own limit), and it answers only
// addresses the page may reach (same origin or CORS).
#include <emscripten/emscripten.h>
#include <emscripten/fetch.h>

#include <cctype>
#include <cstring>

#include "engine/platform/Files.h"
#include "engine/platform/WebDownload.h"
#include "engine/scene/ProcessState.h"

namespace engine {

struct WebDownload::State {
  std::string url;
  DownloadSettings settings;
  std::atomic<bool> done{false};
  std::string error;
  std::vector<uint8_t> bytes;
  long status = 0;
  emscripten_fetch_t* fetch = nullptr;  // while it runs
  std::string abortReason;              // why it was stopped early
};

bool downloadsAvailable(std::string*) { return true; }  // the browser's fetch

DownloadSettings& downloadSettings() {
  static DownloadSettings s;
  return s;
}
QUORVANE_PROCESS_STATE(s) { downloadSettings() = DownloadSettings{}; }

namespace {
using StatePtr = std::shared_ptr<WebDownload::State>;

bool isWebAddress(const std::string& url) {
  auto starts = [&](const char* scheme) {
    size_t n = std::strlen(scheme);
    if (url.size() <= n) return false;
    for (size_t i = 0; i < n; ++i)
      if (std::tolower(static_cast<unsigned char>(url[i])) != scheme[i]) return false;
    return true;
  };
  return starts("http://") || starts("https://");
}

std::string tooLarge(const WebDownload::State& s) {
  return "the reply is larger than " + std::to_string(s.settings.maxBytes) + " bytes";
}

// Stops a running fetch; its error callback comes at once, inside the close.
void abort(WebDownload::State& s, std::string reason) {
  if (!s.fetch || s.done) return;
  s.abortReason = std::move(reason);
  emscripten_fetch_t* f = s.fetch;
  s.fetch = nullptr;
  emscripten_fetch_close(f);
}

// The fetch's one end, success or not: takes the results and frees the fetch (unless it is being
// closed already) and the callbacks' share of the state.
void finish(emscripten_fetch_t* f, bool ok) {
  auto* share = static_cast<StatePtr*>(f->userData);
  WebDownload::State& s = **share;
  const bool closing = s.fetch == nullptr;  // abort() closes it
  s.fetch = nullptr;
  s.status = f->status == static_cast<unsigned short>(-1) ? 0 : f->status;
  if (!s.abortReason.empty()) {
    s.error = s.abortReason;
  } else if (s.status >= 400) {
    s.error = "HTTP " + std::to_string(s.status);
  } else if (!ok) {
    s.error =
        std::string("the download failed") + (f->statusText[0] ? std::string(": ") + f->statusText : "");
  } else if (f->numBytes > s.settings.maxBytes) {
    s.error = tooLarge(s);
  } else if (!s.settings.saveTo.empty()) {
    // The browser holds the whole reply anyway; it goes to the file at once and is not kept.
    std::vector<uint8_t> body(f->data, f->data + f->numBytes);
    if (!files::writeAtomic(s.settings.saveTo, body, &s.error, files::Links::Replace))
      s.error = "cannot save: " + s.error;
  } else {
    s.bytes.assign(f->data, f->data + f->numBytes);
  }
  s.done.store(true);
  delete share;
  if (!closing) emscripten_fetch_close(f);
}

void onSuccess(emscripten_fetch_t* f) { finish(f, true); }
void onError(emscripten_fetch_t* f) { finish(f, false); }

// A reply past the cap is stopped on the next turn of the page's event loop (closing a fetch
// inside its own progress callback would free it under the browser's feet).
void onProgress(emscripten_fetch_t* f) {
  WebDownload::State& s = **static_cast<StatePtr*>(f->userData);
  uint64_t seen = f->totalBytes > 0 ? f->totalBytes : f->dataOffset + f->numBytes;
  if (seen <= s.settings.maxBytes || !s.abortReason.empty()) return;
  s.abortReason = tooLarge(s);
  emscripten_async_call(
      [](void* arg) {
        auto* later = static_cast<StatePtr*>(arg);
        std::string reason = (*later)->abortReason;
        abort(**later, reason);
        delete later;
      },
      new StatePtr(*static_cast<StatePtr*>(f->userData)), 0);
}
}  // namespace

std::shared_ptr<WebDownload> WebDownload::start(const std::string& url) {
  return start(url, downloadSettings());
}

std::shared_ptr<WebDownload> WebDownload::start(const std::string& url, const DownloadSettings& settings) {
  auto state = std::make_shared<State>();
  state->url = url;
  state->settings = settings;
  auto download = std::make_shared<WebDownload>(state);
  if (!isWebAddress(url)) {
    state->error = "only http and https addresses can be downloaded";
    state->done.store(true);
    return download;
  }
  emscripten_fetch_attr_t attr;
  emscripten_fetch_attr_init(&attr);
  std::strcpy(attr.requestMethod, "GET");
  attr.attributes = EMSCRIPTEN_FETCH_LOAD_TO_MEMORY;
  attr.timeoutMSecs =
      static_cast<unsigned long>(settings.timeoutSeconds > 0 ? settings.timeoutSeconds * 1000 : 0);
  attr.onsuccess = onSuccess;
  attr.onerror = onError;
  attr.onprogress = onProgress;
  attr.userData = new StatePtr(state);  // the callbacks' share, freed by finish
  state->fetch = emscripten_fetch(&attr, url.c_str());
  return download;
}

WebDownload::~WebDownload() { cancel(); }

bool WebDownload::isDone() const { return state_->done.load(); }
const std::string& WebDownload::url() const { return state_->url; }

const std::string& WebDownload::error() const {
  static const std::string running;
  return isDone() ? state_->error : running;
}

const std::vector<uint8_t>& WebDownload::bytes() const {
  static const std::vector<uint8_t> none;
  return isDone() ? state_->bytes : none;
}

std::string WebDownload::text() const {
  const auto& b = bytes();
  return std::string(b.begin(), b.end());
}

long WebDownload::status() const { return isDone() ? state_->status : 0; }

void WebDownload::cancel() { abort(*state_, "cancelled"); }

}  // namespace engine
