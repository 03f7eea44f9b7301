#include "engine/platform/WebDownload.h"

#include <curl/curl.h>

#include <algorithm>
#include <cctype>
#include <mutex>
#include <thread>

namespace engine {

struct WebDownload::State {
  std::string url;
  DownloadSettings settings;
  std::atomic<bool> done{false};
  std::atomic<bool> cancelled{false};
  // Written by the worker before done is set, read by the main thread after.
  std::string error;
  std::vector<uint8_t> bytes;
  long status = 0;
};

DownloadSettings& downloadSettings() {
  static DownloadSettings s;
  return s;
}

namespace {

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
  if (s->bytes.size() + n > s->settings.maxBytes) {
    s->error = "the reply is larger than " + std::to_string(s->settings.maxBytes) + " bytes";
    return 0;  // aborts the transfer
  }
  s->bytes.insert(s->bytes.end(), data, data + n);
  return n;
}

int onProgress(void* user, curl_off_t, curl_off_t, curl_off_t, curl_off_t) {
  return static_cast<WebDownload::State*>(user)->cancelled.load() ? 1 : 0;
}

void run(const std::shared_ptr<WebDownload::State>& s) {
  CURL* curl = curl_easy_init();
  if (!curl) {
    s->error = "the download could not start";
    s->done.store(true, std::memory_order_release);
    return;
  }
  char detail[CURL_ERROR_SIZE] = {};
  auto ms = [](double seconds) { return static_cast<long>(std::max(seconds, 0.001) * 1000.0); };
  curl_easy_setopt(curl, CURLOPT_URL, s->url.c_str());
  curl_easy_setopt(curl, CURLOPT_PROTOCOLS_STR, "http,https");
  curl_easy_setopt(curl, CURLOPT_REDIR_PROTOCOLS_STR, "http,https");
  curl_easy_setopt(curl, CURLOPT_FOLLOWLOCATION, 1L);
  curl_easy_setopt(curl, CURLOPT_MAXREDIRS, static_cast<long>(std::max(s->settings.maxRedirects, 0)));
  curl_easy_setopt(curl, CURLOPT_SSL_VERIFYPEER, 1L);
  curl_easy_setopt(curl, CURLOPT_SSL_VERIFYHOST, 2L);
  curl_easy_setopt(curl, CURLOPT_TIMEOUT_MS, ms(s->settings.timeoutSeconds));
  curl_easy_setopt(curl, CURLOPT_CONNECTTIMEOUT_MS, ms(s->settings.connectTimeoutSeconds));
  curl_easy_setopt(curl, CURLOPT_NOSIGNAL, 1L);
  curl_easy_setopt(curl, CURLOPT_USERAGENT, "Quorvane");
  curl_easy_setopt(curl, CURLOPT_ACCEPT_ENCODING, "");
  curl_easy_setopt(curl, CURLOPT_MAXFILESIZE_LARGE, static_cast<curl_off_t>(s->settings.maxBytes));
  curl_easy_setopt(curl, CURLOPT_WRITEFUNCTION, onData);
  curl_easy_setopt(curl, CURLOPT_WRITEDATA, s.get());
  curl_easy_setopt(curl, CURLOPT_NOPROGRESS, 0L);
  curl_easy_setopt(curl, CURLOPT_XFERINFOFUNCTION, onProgress);
  curl_easy_setopt(curl, CURLOPT_XFERINFODATA, s.get());
  curl_easy_setopt(curl, CURLOPT_ERRORBUFFER, detail);

  CURLcode code = curl_easy_perform(curl);
  curl_easy_getinfo(curl, CURLINFO_RESPONSE_CODE, &s->status);
  if (s->cancelled.load()) {
    s->error = "cancelled";
  } else if (code == CURLE_FILESIZE_EXCEEDED) {
    s->error = "the reply is larger than " + std::to_string(s->settings.maxBytes) + " bytes";
  } else if (code != CURLE_OK) {
    if (s->error.empty()) {  // the size cap already said why
      s->error = curl_easy_strerror(code);
      if (detail[0]) s->error += std::string(": ") + detail;
    }
  } else if (s->status >= 400) {
    s->error = "HTTP " + std::to_string(s->status);
  }
  if (!s->error.empty()) s->bytes.clear();
  curl_easy_cleanup(curl);
  s->done.store(true, std::memory_order_release);
}

}  // namespace

std::shared_ptr<WebDownload> WebDownload::start(const std::string& url) {
  return start(url, downloadSettings());
}

std::shared_ptr<WebDownload> WebDownload::start(const std::string& url, const DownloadSettings& settings) {
  static std::once_flag init;
  std::call_once(init, [] { curl_global_init(CURL_GLOBAL_DEFAULT); });
  auto state = std::make_shared<State>();
  state->url = url;
  state->settings = settings;
  auto download = std::make_shared<WebDownload>(state);
  if (!isWebAddress(url)) {
    state->error = "only http and https addresses can be downloaded";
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
