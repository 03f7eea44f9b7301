/*
 * The constructor binds and listens, then starts a thread that accepts and answers, while the
 * test's own thread fills the table and reads the request list. One mutex guards both of those.
 * Destruction shuts the listening socket to end the thread, then joins it.
 */
#pragma once
// A tiny HTTP/1.0 server on 127.0.0.1 (an ephemeral port) for tests: it answers GET requests from
// a table of path -> body (404 for anything else) one connection at a time, and notes every path
// asked for. The table may change while it runs.
//
//   testing_support::FileServer server;
//   server.put("/newsfeed/newsinfo.dat", bytes);
//   ... server.url("/newsfeed/newsinfo.dat"), server.requests()
#include <arpa/inet.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>

#include <atomic>
#include <cstdint>
#include <map>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

namespace testing_support {

class FileServer {
 public:
  FileServer() {
    listen_ = ::socket(AF_INET, SOCK_STREAM, 0);
    int on = 1;
    ::setsockopt(listen_, SOL_SOCKET, SO_REUSEADDR, &on, sizeof on);
    sockaddr_in addr{};
    addr.sin_family = AF_INET;
    addr.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    // On failure port_ stays 0 and no thread exists, which is why the destructor tests joinable().
    if (::bind(listen_, reinterpret_cast<sockaddr*>(&addr), sizeof addr) != 0 || ::listen(listen_, 16) != 0)
      return;
    // The zeroed sin_port let the system pick a port, so the real number has to be read back.
    socklen_t len = sizeof addr;
    ::getsockname(listen_, reinterpret_cast<sockaddr*>(&addr), &len);
    port_ = ntohs(addr.sin_port);
    thread_ = std::thread([this] { serve(); });
  }
  ~FileServer() {
    // A thread blocked in accept() can't see the flag; shutting the socket down makes accept()
    // fail on Linux, so serve() returns and join() can finish.
    stopping_ = true;
    ::shutdown(listen_, SHUT_RDWR);
    ::close(listen_);
    if (thread_.joinable()) thread_.join();
  }
  FileServer(const FileServer&) = delete;
  FileServer& operator=(const FileServer&) = delete;

  int port() const { return port_; }
  std::string url(const std::string& path) const {
    return "http://127.0.0.1:" + std::to_string(port_) + path;
  }
  void put(const std::string& path, std::vector<uint8_t> body) {
    std::lock_guard<std::mutex> lock(mutex_);
    files_[path] = std::move(body);
  }
  void put(const std::string& path, const std::string& body) {
    put(path, std::vector<uint8_t>(body.begin(), body.end()));
  }
  void remove(const std::string& path) {
    std::lock_guard<std::mutex> lock(mutex_);
    files_.erase(path);
  }
  std::vector<std::string> requests() const {
    std::lock_guard<std::mutex> lock(mutex_);
    return requests_;
  }

 private:
  void serve() {
    while (!stopping_) {
      const int c = ::accept(listen_, nullptr, nullptr);
      if (c < 0) return;
      std::string request;
      char buf[1024];
      // The headers may arrive in several pieces, so read until the blank line that ends them, or
      // until the client closes or an error occurs.
      while (request.find("\r\n\r\n") == std::string::npos) {
        const ssize_t n = ::recv(c, buf, sizeof buf, 0);
        if (n <= 0) break;
        request.append(buf, static_cast<size_t>(n));
      }
      // Without a space find() gives npos, and adding 1 wraps it to 0, which stands for no path.
      // For "GET /a HTTP/1.0" start is 4 and the next space is at 6, giving "/a".
      const size_t start = request.find(' ') + 1;
      const std::string path = start > 0 ? request.substr(start, request.find(' ', start) - start) : "";
      std::string status = "404 Not Found";
      std::vector<uint8_t> body;
      {
        // The body is copied under the lock and sent after it is released, so a slow client
        // doesn't hold up put(). The path is noted before the reply goes out, so a client that has
        // its answer will find it in requests().
        std::lock_guard<std::mutex> lock(mutex_);
        requests_.push_back(path);
        if (auto it = files_.find(path); it != files_.end()) {
          status = "200 OK";
          body = it->second;
        }
      }
      std::string reply = "HTTP/1.0 " + status + "\r\nContent-Length: " + std::to_string(body.size()) +
                          "\r\nConnection: close\r\n\r\n";
      reply.append(body.begin(), body.end());
      ::send(c, reply.data(), reply.size(), MSG_NOSIGNAL);
      ::close(c);
    }
  }

  int listen_ = -1;
  int port_ = 0;
  std::atomic<bool> stopping_{false};
  std::thread thread_;
  mutable std::mutex mutex_;
  std::map<std::string, std::vector<uint8_t>> files_;
  std::vector<std::string> requests_;
};

}  // namespace testing_support
