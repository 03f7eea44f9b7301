#include "engine/platform/Files.h"

#include <fcntl.h>
#include <pwd.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cctype>
#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>

namespace fs = std::filesystem;

namespace engine::files {
namespace {
const char* const kUnnamed = "app";
std::string gAppName = kUnnamed;
std::string gSaveOverride;
std::string gStateOverride;

std::string dataDirVariable() { return environmentVariable("DATA_DIR"); }

std::string withSlash(std::string dir) {
  if (!dir.empty() && dir.back() != '/') dir += '/';
  return dir;
}

// An XDG base folder from the environment; relative values are ignored, as the XDG rules say.
std::string xdgVariable(const char* name) {
  const char* v = std::getenv(name);
  return v && v[0] == '/' ? std::string(v) : std::string();
}
}  // namespace

std::string homeDir() {
  if (const char* home = std::getenv("HOME"); home && *home) return home;
  // No HOME (a service, a cron job, env -i): the password entry still knows the folder.
  std::vector<char> buf(16384);
  passwd pw{};
  passwd* found = nullptr;
  if (::getpwuid_r(::getuid(), &pw, buf.data(), buf.size(), &found) == 0 && found && found->pw_dir &&
      found->pw_dir[0] == '/')
    return found->pw_dir;
  return ".";
}

std::string userPicturesDir() {
  std::string dir = xdgVariable("XDG_PICTURES_DIR");
  if (!dir.empty()) return dir;
  // The desktop's own setting: XDG_PICTURES_DIR="$HOME/Pictures" in user-dirs.dirs.
  std::string config = xdgVariable("XDG_CONFIG_HOME");
  if (config.empty()) config = homeDir() + "/.config";
  auto text = readText(config + "/user-dirs.dirs");
  if (!text) return {};
  const std::string key = "XDG_PICTURES_DIR=\"";
  size_t at = 0;
  while ((at = text->find(key, at)) != std::string::npos) {
    bool lineStart = at == 0 || (*text)[at - 1] == '\n';
    size_t begin = at + key.size(), end = text->find('"', begin);
    at = begin;
    if (!lineStart || end == std::string::npos) continue;
    std::string value = text->substr(begin, end - begin);
    if (value.rfind("$HOME", 0) == 0) value = homeDir() + value.substr(5);
    // "$HOME/" alone means no pictures folder is set.
    auto bare = [](const std::string& p) {
      std::string n = fs::path(p).lexically_normal().string();
      while (n.size() > 1 && n.back() == '/') n.pop_back();
      return n;
    };
    if (value.empty() || value[0] != '/' || bare(value) == bare(homeDir())) return {};
    return value;
  }
  return {};
}

void setApplicationName(std::string name) { gAppName = name.empty() ? kUnnamed : std::move(name); }
const std::string& applicationName() { return gAppName; }

std::string environmentVariable(const std::string& setting) {
  std::string v;
  for (char c : gAppName) v += std::isalnum(static_cast<unsigned char>(c)) ? char(std::toupper(static_cast<unsigned char>(c))) : '_';
  return v + "_" + setting;
}

void setSavePath(const std::string& dir) { gSaveOverride = dir; }

std::string savePath() {
  std::string dir;
  if (!gSaveOverride.empty()) {
    dir = gSaveOverride;
  } else if (const char* env = std::getenv(dataDirVariable().c_str()); env && *env) {
    dir = env;
  } else if (std::string xdg = xdgVariable("XDG_DATA_HOME"); !xdg.empty()) {
    dir = (fs::path(xdg) / gAppName).string();
  } else {
    dir = (fs::path(homeDir()) / ".local" / "share" / gAppName).string();
  }
  std::error_code ec;
  fs::create_directories(dir, ec);
  return withSlash(dir);
}

void setStatePath(const std::string& dir) { gStateOverride = dir; }

std::string statePath() {
  std::string dir;
  if (!gStateOverride.empty()) {
    dir = gStateOverride;
  } else if (std::string xdg = xdgVariable("XDG_STATE_HOME"); !xdg.empty()) {
    dir = (fs::path(xdg) / gAppName).string();
  } else {
    dir = (fs::path(homeDir()) / ".local" / "state" / gAppName).string();
  }
  std::error_code ec;
  fs::create_directories(dir, ec);
  return withSlash(dir);
}

bool writeAtomic(const std::string& path, const std::vector<uint8_t>& bytes, std::string* error) {
  auto fail = [&](const std::string& what, const std::string& tmp) {
    if (error) *error = what + ": " + std::strerror(errno);
    if (!tmp.empty()) ::unlink(tmp.c_str());
    return false;
  };
  fs::path target(path);
  std::string tmp = (target.parent_path() / ("." + target.filename().string() + ".tmp-XXXXXX")).string();
  std::vector<char> name(tmp.begin(), tmp.end());
  name.push_back('\0');
  int fd = ::mkstemp(name.data());
  if (fd < 0) return fail("cannot create a temporary file beside " + path, "");
  tmp = name.data();
  size_t done = 0;
  while (done < bytes.size()) {
    ssize_t n = ::write(fd, bytes.data() + done, bytes.size() - done);
    if (n < 0) {
      if (errno == EINTR) continue;
      ::close(fd);
      return fail("cannot write " + tmp, tmp);
    }
    done += static_cast<size_t>(n);
  }
  if (::fsync(fd) != 0) {
    ::close(fd);
    return fail("cannot flush " + tmp, tmp);
  }
  ::fchmod(fd, 0644);
  if (::close(fd) != 0) return fail("cannot close " + tmp, tmp);
  if (::rename(tmp.c_str(), path.c_str()) != 0) return fail("cannot replace " + path, tmp);
  // Make the rename itself durable.
  std::string dir = target.parent_path().empty() ? "." : target.parent_path().string();
  int dfd = ::open(dir.c_str(), O_RDONLY | O_DIRECTORY);
  if (dfd >= 0) {
    ::fsync(dfd);
    ::close(dfd);
  }
  return true;
}

bool writeAtomic(const std::string& path, const std::string& text, std::string* error) {
  return writeAtomic(path, std::vector<uint8_t>(text.begin(), text.end()), error);
}

std::optional<std::vector<uint8_t>> readBytes(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  if (!in) return std::nullopt;
  std::vector<uint8_t> data((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
  if (in.bad()) return std::nullopt;
  return data;
}

std::optional<std::string> readText(const std::string& path) {
  auto bytes = readBytes(path);
  if (!bytes) return std::nullopt;
  return std::string(bytes->begin(), bytes->end());
}

bool exists(const std::string& path) {
  std::error_code ec;
  return fs::exists(path, ec);
}

bool remove(const std::string& path) {
  std::error_code ec;
  return fs::remove(path, ec);
}

}  // namespace engine::files
