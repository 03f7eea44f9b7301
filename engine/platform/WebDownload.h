#pragma once
// Web downloads by URL, on a background thread, polled once per frame from the main thread.
//
//   auto d = WebDownload::start("https://example.org/newsfeed/newsinfo.dat");
//   ... each frame: if (d->isDone()) { d->error().empty() ? use(d->bytes()) : log(d->error()); }
//
// Only http and https addresses are fetched; HTTPS certificates and host names are checked;
// redirects are followed up to a limit (and only to http or https); a reply larger than the
// size cap or slower than the time-out is an error; an HTTP status of 400 or more is an error
// ("HTTP 404"). Dropping the handle cancels a download that is still running (never blocking).
// A download with a file to save to writes it on the worker and is done once the file is in place.
#include <atomic>
#include <cstddef>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

namespace engine {

struct DownloadSettings {
  size_t maxBytes = 64u << 20;  // the largest body accepted
  double timeoutSeconds = 30;   // the whole transfer
  double connectTimeoutSeconds = 10;
  int maxRedirects = 5;
  // A file the body goes to as it arrives (not held in memory; bytes() stays empty). It replaces
  // the file only when the whole download succeeded, and a link of that name is replaced itself,
  // never written through. Empty: the body is kept in memory.
  std::string saveTo;
};

// The settings new downloads take unless given their own.
DownloadSettings& downloadSettings();

// Whether downloads can run at all (the desktop needs libcurl, which is only recommended, not
// required, by the package); false with *why when not. Loads libcurl on the desktop.
bool downloadsAvailable(std::string* why = nullptr);

class WebDownload {
 public:
  struct State;
  static std::shared_ptr<WebDownload> start(const std::string& url);
  static std::shared_ptr<WebDownload> start(const std::string& url, const DownloadSettings& settings);
  ~WebDownload();
  WebDownload(const WebDownload&) = delete;
  WebDownload& operator=(const WebDownload&) = delete;

  bool isDone() const;  // the results below are final once this is true
  const std::string& url() const;
  const std::string& error() const;  // empty when the download succeeded
  const std::vector<uint8_t>& bytes() const;
  std::string text() const;
  long status() const;  // the HTTP status of the last reply, 0 when none came
  void cancel();        // ends it soon with the error "cancelled"

  explicit WebDownload(std::shared_ptr<State> state) : state_(std::move(state)) {}

 private:
  std::shared_ptr<State> state_;
};

}  // namespace engine
