#pragma once
// The engine log: plain lines to standard error and to the log file.
// Tests and tools can add sinks to watch what is written.
#include <functional>
#include <string>
#include <string_view>
#include <vector>

namespace engine {

void log(std::string_view line);

namespace logging {
using Sink = std::function<void(const std::string&)>;
// Adds a sink; returns an id for removeSink.
int addSink(Sink sink);
void removeSink(int id);
// Writes lines to this file as well (appending); an empty path closes it.
bool openFile(const std::string& path);
// Turns the standard error copy on or off (tests keep their output quiet).
void setStderr(bool enabled);
// Default log file: <state folder>/<application name>.log (see files::statePath).
std::string defaultLogPath();
}  // namespace logging

// Collects every line logged while it lives.
class LogCapture {
 public:
  LogCapture();
  ~LogCapture();
  LogCapture(const LogCapture&) = delete;
  LogCapture& operator=(const LogCapture&) = delete;
  const std::vector<std::string>& lines() const { return lines_; }
  bool contains(std::string_view line) const;  // an exact line
  bool containsText(std::string_view fragment) const;
  void clear() { lines_.clear(); }

 private:
  int id_;
  std::vector<std::string> lines_;
};

}  // namespace engine
