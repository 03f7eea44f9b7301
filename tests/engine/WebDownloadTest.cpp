/*
 * Runs real downloads against servers on the local machine, so no outside network is needed. A
 * small threaded HTTP server answers a fixed set of paths, and each test starts a download, polls
 * it until it is done and then looks at its error, bytes and status. The held-back /slow reply
 * gives the time-out and cancel tests a request that cannot finish by itself. For the certificate
 * test an openssl child process plays the server, and its address is read from its output through
 * a pipe.
 */
#include <arpa/inet.h>
#include <fcntl.h>
#include <gtest/gtest.h>
#include <netinet/in.h>
#include <signal.h>
#include <spawn.h>
#include <sys/socket.h>
#include <sys/wait.h>
#include <unistd.h>

#include <atomic>
#include <chrono>
#include <condition_variable>
#include <cstdlib>
#include <filesystem>
#include <map>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

#include "engine/platform/WebDownload.h"

using namespace engine;
using namespace std::chrono_literals;
namespace fs = std::filesystem;
// The environment passed on to the spawned openssl; POSIX leaves its declaration to the program.
extern char** environ;

namespace {

// A small HTTP/1.0 server on 127.0.0.1 (an ephemeral port it binds and keeps), one thread per
// connection.
//   /ok        200 "hello news"        /missing  404
//   /big       200 with 100000 bytes   /slow     200 "late", held back until the server closes
//   /redirect  302 to /ok              /loop     302 to /loop
class TestServer {
 public:
  // If binding or listening fails, the constructor returns early with port_ still 0 and no accept
  // thread, which is what a test can check through port().
  TestServer() {
    listen_ = ::socket(AF_INET, SOCK_STREAM, 0);
    int on = 1;
    ::setsockopt(listen_, SOL_SOCKET, SO_REUSEADDR, &on, sizeof on);
    sockaddr_in addr{};
    addr.sin_family = AF_INET;
    addr.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    // Port 0 lets the kernel pick a free one, so parallel test runs do not collide; getsockname()
    // then tells which it was.
    addr.sin_port = 0;
    if (::bind(listen_, reinterpret_cast<sockaddr*>(&addr), sizeof addr) != 0 || ::listen(listen_, 16) != 0)
      return;
    socklen_t len = sizeof addr;
    ::getsockname(listen_, reinterpret_cast<sockaddr*>(&addr), &len);
    port_ = ntohs(addr.sin_port);
    // Started last, when the socket is listening and the port is known.
    accepter_ = std::thread([this] { acceptLoop(); });
  }
  // The order matters: first release the held /slow replies, then shut the socket down so that a
  // blocked accept() returns, then join the accept thread, and only then the workers, since no new
  // one can be added by that time.
  ~TestServer() {
    {
      // Setting the flag under the waiters' mutex keeps a worker from checking it, missing the
      // notification and then sleeping for good.
      std::lock_guard<std::mutex> lock(slowMutex_);
      stopping_ = true;
    }
    slowChanged_.notify_all();
    ::shutdown(listen_, SHUT_RDWR);
    ::close(listen_);
    // Not joinable when the constructor gave up early.
    if (accepter_.joinable()) accepter_.join();
    std::lock_guard<std::mutex> lock(mutex_);
    // Holding mutex_ here cannot deadlock, because serve() does not take it.
    for (auto& t : workers_) t.join();
  }
  std::string url(const std::string& path) const {
    return "http://127.0.0.1:" + std::to_string(port_) + path;
  }
  int port() const { return port_; }
  // Waits until a request for /slow has come in.
  void waitForSlowRequest() {
    std::unique_lock<std::mutex> lock(slowMutex_);
    // Waits on a count, so a request that arrived before this call is noticed too.
    slowChanged_.wait(lock, [this] { return slowRequests_ > 0; });
  }

 private:
  void acceptLoop() {
    for (int served = 0; !stopping_ && served < 64; ++served) {  // bounded: a test makes a few requests
      int c = ::accept(listen_, nullptr, nullptr);
      // Reached when the destructor shuts the socket down.
      if (c < 0) return;
      // Guards workers_, which the destructor walks through.
      std::lock_guard<std::mutex> lock(mutex_);
      workers_.emplace_back([this, c] { serve(c); });
    }
  }
  void serve(int c) {
    std::string request;
    char buf[1024];
    // The request may arrive in pieces, so reading goes on until the blank line that ends the
    // headers, or until the client hangs up.
    while (request.find("\r\n\r\n") == std::string::npos) {
      ssize_t n = ::recv(c, buf, sizeof buf, 0);
      if (n <= 0) break;
      request.append(buf, static_cast<size_t>(n));
    }
    // Takes the text between the first two spaces: in "GET /ok HTTP/1.1" the path starts at 4 and
    // the next space is at 7, which gives 3 characters, "/ok".
    std::string path = request.substr(4, request.find(' ', 4) - 4);
    std::string status = "200 OK", body, extra;
    if (path == "/ok") {
      body = "hello news";
    } else if (path == "/big") {
      body.assign(100000, 'x');
    } else if (path == "/slow") {
      std::unique_lock<std::mutex> lock(slowMutex_);
      ++slowRequests_;
      // The waiting test and the held-back workers share one condition variable, so all are woken
      // and each checks its own condition.
      slowChanged_.notify_all();
      // Lets go of the mutex while waiting, so other requests and the destructor can take it.
      slowChanged_.wait(lock, [this] { return stopping_.load(); });
      body = "late";
    } else if (path == "/redirect") {
      status = "302 Found";
      extra = "Location: /ok\r\n";
    } else if (path == "/loop") {
      status = "302 Found";
      extra = "Location: /loop\r\n";
    } else {
      status = "404 Not Found";
      body = "no such page";
    }
    std::string reply = "HTTP/1.0 " + status + "\r\nContent-Length: " + std::to_string(body.size()) + "\r\n" +
                        extra + "Connection: close\r\n\r\n" + body;
    ::send(c, reply.data(), reply.size(), MSG_NOSIGNAL);
    ::close(c);
  }

  int listen_ = -1;
  int port_ = 0;
  // Atomic because the accept loop reads it without a lock.
  std::atomic<bool> stopping_{false};
  std::thread accepter_;
  std::mutex mutex_;
  std::vector<std::thread> workers_;
  // Guards slowRequests_ and the change of stopping_ that slowChanged_ announces.
  std::mutex slowMutex_;
  std::condition_variable slowChanged_;
  int slowRequests_ = 0;
};

// Polls as the frame loop does, until the download ends (its own time-out ends it at the latest).
bool waitDone(WebDownload& d) {
  while (!d.isDone()) std::this_thread::sleep_for(1ms);
  // The loop ends only when the download is done, so the result merely lets callers use this
  // inside an assertion or a condition.
  return true;
}

}  // namespace

TEST(WebDownloadTest, FetchesBytesAndFollowsARedirect) {
  TestServer server;
  ASSERT_NE(server.port(), 0);
  for (const char* path : {"/ok", "/redirect"}) {
    SCOPED_TRACE(path);
    auto d = WebDownload::start(server.url(path));
    ASSERT_TRUE(waitDone(*d));
    EXPECT_EQ(d->error(), "");
    EXPECT_EQ(d->text(), "hello news");
    // The status belongs to the last reply, so the redirect shows 200 and not 302.
    EXPECT_EQ(d->status(), 200);
  }
}

TEST(WebDownloadTest, ReportsErrorsAsText) {
  TestServer server;
  DownloadSettings small;
  small.maxBytes = 1000;
  DownloadSettings quick;
  // The server holds /slow until it is destroyed, which happens after the loop, so the time-out
  // comes first.
  quick.timeoutSeconds = 0.3;
  DownloadSettings fewRedirects;
  fewRedirects.maxRedirects = 3;
  struct Case {
    const char* path;
    DownloadSettings settings;
    const char* error;  // the start of the error text
  };
  const Case cases[] = {
      {"/missing", {}, "HTTP 404"},
      {"/big", small, "the reply is larger than 1000 bytes"},
      {"/slow", quick, "Timeout was reached"},
      {"/loop", fewRedirects, "Number of redirects hit maximum amount"},
  };
  for (auto& c : cases) {
    SCOPED_TRACE(c.path);
    auto d = WebDownload::start(server.url(c.path), c.settings);
    ASSERT_TRUE(waitDone(*d));
    // Compares the start only, leaving room for further detail in the message.
    EXPECT_EQ(d->error().rfind(c.error, 0), 0u) << d->error();
    // A failed download hands out no bytes, even where the server did send a body, as /missing and
    // /big do.
    EXPECT_TRUE(d->bytes().empty());
  }
  auto big = WebDownload::start(server.url("/big"));
  ASSERT_TRUE(waitDone(*big));
  EXPECT_EQ(big->bytes().size(), 100000u);  // under the default cap
}

TEST(WebDownloadTest, RefusesOtherSchemesAndCancels) {
  // These are finished on return from start(), without polling and before any server exists.
  for (const char* url : {"file:///etc/passwd", "ftp://127.0.0.1/x", "market://details?id=x", ""}) {
    auto d = WebDownload::start(url);
    ASSERT_TRUE(d->isDone());
    EXPECT_EQ(d->error(), "only http and https addresses can be downloaded");
  }
  TestServer server;
  auto d = WebDownload::start(server.url("/slow"));
  // Without this wait the cancel could come before the request had reached the server, and a
  // transfer under way would go untested.
  server.waitForSlowRequest();  // under way, its reply held back
  d->cancel();
  ASSERT_TRUE(waitDone(*d));
  EXPECT_EQ(d->error(), "cancelled");
}

// A TLS server with a self-signed certificate (openssl s_server on 127.0.0.1): the download must
// refuse it.
TEST(WebDownloadTest, RefusesAnUntrustedCertificate) {
  if (std::system("command -v openssl >/dev/null 2>&1") != 0) GTEST_SKIP() << "no openssl";
  fs::path dir = fs::temp_directory_path() / ("quorvane_tls_" + std::to_string(::getpid()));
  fs::create_directories(dir);
  std::string key = (dir / "key.pem").string(), cert = (dir / "cert.pem").string();
  std::string make = "openssl req -x509 -newkey rsa:2048 -nodes -keyout '" + key + "' -out '" + cert +
                     "' -days 1 -subj /CN=127.0.0.1 >/dev/null 2>&1";
  ASSERT_EQ(std::system(make.c_str()), 0);
  // The server takes a free port itself and names it on its first line, "ACCEPT 127.0.0.1:port",
  // once it listens.
  std::vector<std::string> args = {"openssl", "s_server", "-accept", "127.0.0.1:0", "-cert",
                                   cert,      "-key",     key,       "-www"};
  // The pointers refer to the strings in args, which must stay unchanged until the spawn.
  std::vector<char*> argv;
  for (auto& a : args) argv.push_back(a.data());
  argv.push_back(nullptr);
  int out[2];
  ASSERT_EQ(::pipe2(out, O_CLOEXEC), 0);  // the read end stays out of other children
  posix_spawn_file_actions_t actions;
  posix_spawn_file_actions_init(&actions);
  // The duplicate on standard output does not inherit the close-on-exec flag, so it survives into
  // openssl while the original pipe ends close.
  posix_spawn_file_actions_adddup2(&actions, out[1], STDOUT_FILENO);
  posix_spawn_file_actions_addclose(&actions, out[0]);
  posix_spawn_file_actions_addopen(&actions, STDERR_FILENO, "/dev/null", O_WRONLY, 0);
  pid_t pid = 0;
  ASSERT_EQ(posix_spawnp(&pid, "openssl", &actions, nullptr, argv.data(), environ), 0);
  posix_spawn_file_actions_destroy(&actions);
  ::close(out[1]);
  std::string said, accept;
  // Reads byte by byte until the address line is complete. The parent has closed its write end, so
  // if the server dies the read returns 0 and the loop ends instead of hanging.
  for (char c; accept.empty() && ::read(out[0], &c, 1) == 1;) {
    if (c != '\n') {
      said += c;
    } else if (said.rfind("ACCEPT ", 0) == 0) {
      // "ACCEPT " is 7 characters long; what follows is host and port, ready to go into the URL.
      accept = said.substr(7);
    } else {
      said.clear();
    }
  }
  // Kept in a variable and asserted at the end, so that the child is stopped and the folder
  // removed even when the server did not come up.
  const bool up = !accept.empty();
  std::string error;
  if (up) {
    auto d = WebDownload::start("https://" + accept + "/");
    if (waitDone(*d)) error = d->error();
    EXPECT_TRUE(d->bytes().empty());
  }
  ::kill(pid, SIGTERM);
  ::waitpid(pid, nullptr, 0);
  ::close(out[0]);
  fs::remove_all(dir);
  ASSERT_TRUE(up) << "the TLS server did not start";
  EXPECT_NE(error.find("certificate"), std::string::npos) << error;
}
