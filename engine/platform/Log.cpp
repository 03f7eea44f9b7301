#include "engine/platform/Log.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cstdio>
#include <filesystem>
#include <map>

#include "engine/platform/Files.h"

namespace engine {
namespace {
struct LogState {
  std::map<int, logging::Sink> sinks;
  int nextId = 1;
  FILE* file = nullptr;
  bool toStderr = true;
  ~LogState() {
    if (file) std::fclose(file);
  }
};
LogState& state() {
  static LogState s;
  return s;
}
}  // namespace

void log(std::string_view line) {
  LogState& s = state();
  std::string text(line);
  if (s.toStderr) {
    std::fwrite(text.data(), 1, text.size(), stderr);
    std::fputc('\n', stderr);
  }
  if (s.file) {
    std::fwrite(text.data(), 1, text.size(), s.file);
    std::fputc('\n', s.file);
    std::fflush(s.file);
  }
  // Copy so that a sink may remove itself while being called.
  auto sinks = s.sinks;
  for (auto& [id, sink] : sinks) sink(text);
}

namespace logging {
int addSink(Sink sink) {
  LogState& s = state();
  int id = s.nextId++;
  s.sinks[id] = std::move(sink);
  return id;
}
void removeSink(int id) { state().sinks.erase(id); }

bool openFile(const std::string& path) {
  LogState& s = state();
  if (s.file) std::fclose(s.file);
  s.file = nullptr;
  if (path.empty()) return true;
  std::error_code ec;
  std::filesystem::create_directories(std::filesystem::path(path).parent_path(), ec);
  // Never waits on a FIFO and never writes into a device or folder of that name.
  int fd = ::open(path.c_str(), O_WRONLY | O_APPEND | O_CREAT | O_NONBLOCK | O_CLOEXEC, 0644);
  if (fd < 0) return false;
  struct stat st {};
  if (::fstat(fd, &st) != 0 || !S_ISREG(st.st_mode)) {
    ::close(fd);
    return false;
  }
  s.file = ::fdopen(fd, "a");
  if (!s.file) ::close(fd);
  return s.file != nullptr;
}
void setStderr(bool enabled) { state().toStderr = enabled; }

std::string defaultLogPath() { return files::statePath() + "quorvane.log"; }
}  // namespace logging

LogCapture::LogCapture() {
  id_ = logging::addSink([this](const std::string& line) { lines_.push_back(line); });
}
LogCapture::~LogCapture() { logging::removeSink(id_); }
bool LogCapture::contains(std::string_view line) const {
  for (auto& l : lines_)
    if (l == line) return true;
  return false;
}
bool LogCapture::containsText(std::string_view fragment) const {
  for (auto& l : lines_)
    if (l.find(fragment) != std::string::npos) return true;
  return false;
}

}  // namespace engine
