/*
 * Each download runs on its own detached thread and shares a State with the handle that start
 * returns. The worker fills in the State through libcurl callbacks and sets done last; until then
 * the handle's getters for results give empty values. In the other direction only the cancelled
 * flag travels, which the progress callback picks up. libcurl itself is opened at run time through
 * a table of function pointers that is filled once.
 */
#include "engine/platform/WebDownload.h"

#define CURL_DISABLE_TYPECHECK  // the calls go through pointers from dlopen
#include <curl/curl.h>
#include <dlfcn.h>

#include <algorithm>
#include <cctype>
#include <string>
#include <thread>
#include <type_traits>

#include "engine/platform/Files.h"
#include "engine/scene/ProcessState.h"

namespace engine {

// Owned jointly by the handle and the worker, so it outlives whichever lets go first. url and
// settings are set before the thread starts and not changed afterwards.
struct WebDownload::State {
  std::string url;
  DownloadSettings settings;
  std::atomic<bool> done{false};
  std::atomic<bool> cancelled{false};
  // Written by the worker before done is set, read by the main thread after.
  std::string error;
  std::vector<uint8_t> bytes;
  long status = 0;
  files::AtomicFile file;  // the worker's, when settings.saveTo is set
  uint64_t received = 0;
};

DownloadSettings& downloadSettings() {
  static DownloadSettings s;
  return s;
}
QUORVANE_PROCESS_STATE(s) { downloadSettings() = DownloadSettings{}; }

namespace {

// libcurl and the TLS, Kerberos and LDAP libraries it pulls in are loaded when the first download
// starts, not at every start of the game (linking them cost about 10 ms before main()).
struct Curl {
  CURLcode (*globalInit)(long) = nullptr;
  CURL* (*easyInit)() = nullptr;
  CURLcode (*easySetopt)(CURL*, CURLoption, ...) = nullptr;
  CURLcode (*easyPerform)(CURL*) = nullptr;
  CURLcode (*easyGetinfo)(CURL*, CURLINFO, ...) = nullptr;
  const char* (*easyStrerror)(CURLcode) = nullptr;
  void (*easyCleanup)(CURL*) = nullptr;
  std::string error;  // why it is not there
};

const Curl& curl() {
  // A static's initializer runs once even when threads race for it, so the global init is not
  // repeated. start calls curl() before it makes a thread, so the load happens on the caller's
  // thread.
  static const Curl lib = [] {
    Curl c;
    void* so = dlopen("libcurl.so.4", RTLD_NOW | RTLD_LOCAL);
    if (!so) {
      c.error = "downloads need libcurl (libcurl.so.4), which is not installed";
      return c;
    }
    auto get = [&](auto& fn, const char* name) {
      fn = reinterpret_cast<std::remove_reference_t<decltype(fn)>>(dlsym(so, name));
    };
    get(c.globalInit, "curl_global_init");
    get(c.easyInit, "curl_easy_init");
    get(c.easySetopt, "curl_easy_setopt");
    get(c.easyPerform, "curl_easy_perform");
    get(c.easyGetinfo, "curl_easy_getinfo");
    get(c.easyStrerror, "curl_easy_strerror");
    get(c.easyCleanup, "curl_easy_cleanup");
    if (!c.globalInit || !c.easyInit || !c.easySetopt || !c.easyPerform || !c.easyGetinfo ||
        !c.easyStrerror || !c.easyCleanup) {
      c.error = "the installed libcurl lacks the functions downloads need";
      // A null easyInit is the one sign of an unusable library that downloadsAvailable and start
      // test, so it is cleared even if this function was found.
      c.easyInit = nullptr;
      return c;
    }
    c.globalInit(CURL_GLOBAL_DEFAULT);
    return c;
  }();
  return lib;
}

bool isWebAddress(const std::string& url) {
  auto starts = [&](const char* scheme) {
    size_t n = std::char_traits<char>::length(scheme);
    if (url.size() <= n) return false;
    for (size_t i = 0; i < n; ++i)
      if (std::tolower(static_cast<unsigned char>(url[i])) != scheme[i]) return false;
    return true;
  };
  return starts("http://") || starts("https://");
}

size_t onData(char* data, size_t size, size_t count, void* user) {
  auto* s = static_cast<WebDownload::State*>(user);
  size_t n = size * count;
  // The total is tested before the piece is stored, so neither memory nor the file goes past the
  // cap. With a cap of 100 and 90 received, a piece of 10 passes and one of 11 ends the transfer.
  if (s->received + n > s->settings.maxBytes) {
    s->error = "the reply is larger than " + std::to_string(s->settings.maxBytes) + " bytes";
    return 0;  // aborts the transfer
  }
  s->received += n;
  if (s->file.isOpen()) return s->file.write(data, n, &s->error) ? n : 0;
  s->bytes.insert(s->bytes.end(), data, data + n);
  return n;
}

// A nonzero return makes libcurl abort the transfer, which is how cancel reaches a running
// download.
int onProgress(void* user, curl_off_t, curl_off_t, curl_off_t, curl_off_t) {
  return static_cast<WebDownload::State*>(user)->cancelled.load() ? 1 : 0;
}

// Every way out sets done as its last touch of the State, because the main thread may read the
// results from then on.
void run(const std::shared_ptr<WebDownload::State>& s) {
  const Curl& lib = curl();
  CURL* curl = lib.easyInit();
  if (!curl) {
    s->error = "the download could not start";
    s->done.store(true, std::memory_order_release);
    return;
  }
  if (!s->settings.saveTo.empty() && !s->file.open(s->settings.saveTo, files::Links::Replace, &s->error)) {
    lib.easyCleanup(curl);
    s->done.store(true, std::memory_order_release);
    return;
  }
  char detail[CURL_ERROR_SIZE] = {};
  // libcurl takes a time-out of 0 as "use the default", not "at once", so values are raised to at
  // least 1 ms: 30 seconds gives 30000, 0 gives 1.
  auto ms = [](double seconds) { return static_cast<long>(std::max(seconds, 0.001) * 1000.0); };
  lib.easySetopt(curl, CURLOPT_URL, s->url.c_str());
  lib.easySetopt(curl, CURLOPT_PROTOCOLS_STR, "http,https");
  lib.easySetopt(curl, CURLOPT_REDIR_PROTOCOLS_STR, "http,https");
  lib.easySetopt(curl, CURLOPT_FOLLOWLOCATION, 1L);
  lib.easySetopt(curl, CURLOPT_MAXREDIRS, static_cast<long>(std::max(s->settings.maxRedirects, 0)));
  lib.easySetopt(curl, CURLOPT_SSL_VERIFYPEER, 1L);
  lib.easySetopt(curl, CURLOPT_SSL_VERIFYHOST, 2L);
  lib.easySetopt(curl, CURLOPT_TIMEOUT_MS, ms(s->settings.timeoutSeconds));
  lib.easySetopt(curl, CURLOPT_CONNECTTIMEOUT_MS, ms(s->settings.connectTimeoutSeconds));
  // Without this libcurl may use signals for time-outs, which does not suit a program with several
  // threads.
  lib.easySetopt(curl, CURLOPT_NOSIGNAL, 1L);
  lib.easySetopt(curl, CURLOPT_USERAGENT, "Quorvane");
  lib.easySetopt(curl, CURLOPT_ACCEPT_ENCODING, "");
  // This stops a reply early when its announced length is too large; onData counts the bytes that
  // really arrive, for replies that announce none.
  lib.easySetopt(curl, CURLOPT_MAXFILESIZE_LARGE, static_cast<curl_off_t>(s->settings.maxBytes));
  lib.easySetopt(curl, CURLOPT_WRITEFUNCTION, onData);
  lib.easySetopt(curl, CURLOPT_WRITEDATA, s.get());
  // Progress calls are off by default, and without them onProgress would not run.
  lib.easySetopt(curl, CURLOPT_NOPROGRESS, 0L);
  lib.easySetopt(curl, CURLOPT_XFERINFOFUNCTION, onProgress);
  lib.easySetopt(curl, CURLOPT_XFERINFODATA, s.get());
  lib.easySetopt(curl, CURLOPT_ERRORBUFFER, detail);

  CURLcode code = lib.easyPerform(curl);
  lib.easyGetinfo(curl, CURLINFO_RESPONSE_CODE, &s->status);
  // Cancelling is tested first because it also makes easyPerform fail, and its own text should
  // win. A cancel that arrives just after a complete transfer still counts here.
  if (s->cancelled.load()) {
    s->error = "cancelled";
  } else if (code == CURLE_FILESIZE_EXCEEDED) {
    s->error = "the reply is larger than " + std::to_string(s->settings.maxBytes) + " bytes";
  } else if (code != CURLE_OK) {
    if (s->error.empty()) {  // the size cap already said why
      s->error = lib.easyStrerror(code);
      if (detail[0]) s->error += std::string(": ") + detail;
    }
  } else if (s->status >= 400) {
    s->error = "HTTP " + std::to_string(s->status);
  }
  // Commit comes after all the checks, so the body of a 404 reply is never put in place of the
  // saved file. A failed commit sets error and so falls into the cleanup below.
  if (s->error.empty() && s->file.isOpen() && !s->file.commit(&s->error))
    s->error = "cannot save: " + s->error;
  if (!s->error.empty()) {
    s->bytes.clear();
    s->file.abandon();
  }
  lib.easyCleanup(curl);
  // The release store pairs with the acquire load in isDone: whoever sees true also sees the
  // error, bytes and status written before it.
  s->done.store(true, std::memory_order_release);
}

}  // namespace

bool downloadsAvailable(std::string* why) {
  const Curl& lib = curl();
  if (lib.easyInit) return true;
  if (why) *why = lib.error;
  return false;
}

std::shared_ptr<WebDownload> WebDownload::start(const std::string& url) {
  return start(url, downloadSettings());
}

std::shared_ptr<WebDownload> WebDownload::start(const std::string& url, const DownloadSettings& settings) {
  auto state = std::make_shared<State>();
  state->url = url;
  state->settings = settings;
  // The handle is made before the checks, so a refused address comes back as a finished download
  // with an error, not as a null pointer.
  auto download = std::make_shared<WebDownload>(state);
  if (!isWebAddress(url)) {
    state->error = "only http and https addresses can be downloaded";
    state->done.store(true);
    return download;
  }
  if (!curl().easyInit) {
    state->error = curl().error;
    state->done.store(true);
    return download;
  }
  // The worker keeps its own share of the state, so a dropped handle never waits for it.
  std::thread([state] { run(state); }).detach();
  return download;
}

WebDownload::~WebDownload() { cancel(); }

bool WebDownload::isDone() const { return state_->done.load(std::memory_order_acquire); }
const std::string& WebDownload::url() const { return state_->url; }

const std::string& WebDownload::error() const {
  // The worker may still be writing its string, so callers get a separate empty one until done is
  // set.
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

void WebDownload::cancel() {
  if (!isDone()) state_->cancelled.store(true);
}

}  // namespace engine
