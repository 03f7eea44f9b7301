#include "engine/platform/Log.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <sys/time.h>
#include <unistd.h>

#include <cstdio>
#include <ctime>
#include <filesystem>
#include <map>
#include <mutex>

#include "engine/platform/Files.h"

namespace engine {
namespace {
struct LogState {
  std::map<int, logging::Sink> sinks;
  int nextId = 1;
  FILE* file = nullptr;
  std::string filePath;
  size_t fileBytes = 0, fileLimit = logging::kDefaultFileLimit;
  bool toStderr = true;
  // Lines may come from a helper thread too (a check run beside start-up); a sink may log again.
  std::recursive_mutex lock;
  ~LogState() {
    if (file) std::fclose(file);
  }
};
LogState& state() {
  static LogState s;  // kept across resets: sinks and the log file belong to who set them up
  return s;
}
}  // namespace

namespace {
// Keeps the file bounded: the current one becomes path.1 (replacing an older one) and a new one
// starts. Returns false when no file could be opened.
// Keeps the last run's log as <log>.1 and starts a fresh file. Only a regular file (or none) is
// taken: a folder, FIFO or device of the log's name is left alone and the log goes to standard
// error only, never waiting on a FIFO.
bool rotate(LogState& s) {
  if (s.file) std::fclose(s.file);
  s.file = nullptr;
  s.fileBytes = 0;
  struct stat st {};
  if (::lstat(s.filePath.c_str(), &st) == 0 && !S_ISREG(st.st_mode)) return false;
  std::error_code ec;
  std::filesystem::rename(s.filePath, s.filePath + ".1", ec);
  int fd = ::open(s.filePath.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_NONBLOCK | O_CLOEXEC, 0666);
  if (fd < 0) return false;
  if (::fstat(fd, &st) != 0 || !S_ISREG(st.st_mode)) {
    ::close(fd);
    return false;
  }
  s.file = ::fdopen(fd, "w");
  if (!s.file) ::close(fd);
  return s.file != nullptr;
}

void writeFileLine(LogState& s, const std::string& text) {
  std::string line = logging::stamp(text) + "\n";
  if (s.fileBytes > 0 && s.fileBytes + line.size() > s.fileLimit) {
    if (!rotate(s)) return;
    std::string note =
        logging::stamp("The log grew past its size limit: the earlier lines of this run are in " +
                       std::filesystem::path(s.filePath).filename().string() + ".1") +
        "\n";
    s.fileBytes += std::fwrite(note.data(), 1, note.size(), s.file);
  }
  s.fileBytes += std::fwrite(line.data(), 1, line.size(), s.file);
  std::fflush(s.file);
}
}  // namespace

void log(std::string_view line) {
  LogState& s = state();
  std::lock_guard<std::recursive_mutex> hold(s.lock);
  std::string text(line);
  if (s.toStderr) {
    std::fwrite(text.data(), 1, text.size(), stderr);
    std::fputc('\n', stderr);
  }
  if (s.file) writeFileLine(s, text);
  // Copy so that a sink may remove itself while being called.
  auto sinks = s.sinks;
  for (auto& [id, sink] : sinks) sink(text);
}

namespace logging {
int addSink(Sink sink) {
  LogState& s = state();
  std::lock_guard<std::recursive_mutex> hold(s.lock);
  int id = s.nextId++;
  s.sinks[id] = std::move(sink);
  return id;
}
void removeSink(int id) {
  LogState& s = state();
  std::lock_guard<std::recursive_mutex> hold(s.lock);
  s.sinks.erase(id);
}

bool openFile(const std::string& path, size_t maxBytes) {
  LogState& s = state();
  std::lock_guard<std::recursive_mutex> hold(s.lock);
  if (s.file) std::fclose(s.file);
  s.file = nullptr;
  s.filePath = path;
  s.fileLimit = maxBytes;
  if (path.empty()) return true;
  files::makeFolders(std::filesystem::path(path).parent_path().string());
  return rotate(s);
}

namespace {
const char* levelOf(std::string_view line) {
  if (line.rfind("ERROR:", 0) == 0) return "ERROR";
  if (line.rfind("WARNING:", 0) == 0) return "WARN ";
  return "INFO ";
}
}  // namespace

std::string stamp(std::string_view line) {
  timeval tv{};
  ::gettimeofday(&tv, nullptr);
  std::tm local{};
  ::localtime_r(&tv.tv_sec, &local);
  char when[40];
  size_t n = std::strftime(when, sizeof when, "%Y-%m-%d %H:%M:%S", &local);
  std::snprintf(when + n, sizeof when - n, ".%03d", int(tv.tv_usec / 1000));
  return std::string(when) + " " + levelOf(line) + " " + std::string(line);
}

void setStderr(bool enabled) { state().toStderr = enabled; }

std::string defaultLogPath() { return files::statePath() + files::applicationName() + ".log"; }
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
