#pragma once
// The engine log: plain lines to standard error and to the log file.
// Tests and tools can add sinks to watch what is written.
#include <cstddef>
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
// The log file of one run stays below this size: past it the file is started again and the
// earlier lines move to "<file>.1".
inline constexpr size_t kDefaultFileLimit = 4u << 20;
// Starts this run's log file: the last run's file is kept as "<path>.1" (an older one goes), and
// each line is written with a timestamp and a level (stamp). An empty path closes the file.
bool openFile(const std::string& path, size_t maxBytes = kDefaultFileLimit);
// "2024-06-01 14:03:12.345 ERROR ERROR: ..." — local time to the millisecond, then the level
// (ERROR for lines starting "ERROR:", WARN for "WARNING:", INFO otherwise), then the line as logged.
std::string stamp(std::string_view line);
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
