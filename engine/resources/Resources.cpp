#include "engine/resources/Resources.h"

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <set>

#include "engine/platform/Files.h"

namespace fs = std::filesystem;

namespace engine::resources {
namespace {
std::vector<std::string>& rootList() {
  static std::vector<std::string> r;
  return r;
}
}  // namespace

void setRoots(std::vector<std::string> roots) { rootList() = std::move(roots); }
void addRoot(std::string root) { rootList().push_back(std::move(root)); }
const std::vector<std::string>& roots() { return rootList(); }

void useDefaultRoots(const std::string& executablePath) {
  std::vector<std::string> r;
  if (const char* env = std::getenv("QUORVANE_RESOURCES"); env && *env) {
    r.push_back(env);
  } else {
    std::error_code ec;
    fs::path beside = fs::path(executablePath).parent_path() / "resources";
    if (!executablePath.empty() && fs::is_directory(beside, ec)) r.push_back(beside.string());
#ifdef QUORVANE_GENERATED_RESOURCES
    r.push_back(QUORVANE_GENERATED_RESOURCES);
#endif
#ifdef QUORVANE_SOURCE_RESOURCES
    r.push_back(QUORVANE_SOURCE_RESOURCES);
#endif
  }
  setRoots(std::move(r));
}

bool isSafePath(std::string_view path) {
  if (path.empty() || path.front() == '/' || path.find('\\') != std::string_view::npos ||
      path.find('\0') != std::string_view::npos)
    return false;
  size_t start = 0;
  while (start <= path.size()) {
    size_t slash = path.find('/', start);
    std::string_view part = path.substr(start, slash == std::string_view::npos ? path.npos : slash - start);
    if (part.empty() || part == "." || part == "..") return false;
    if (slash == std::string_view::npos) break;
    start = slash + 1;
  }
  return true;
}

std::string resolve(std::string_view path, std::string_view extension) {
  if (!isSafePath(path)) return {};
  std::error_code ec;
  for (auto& root : rootList()) {
    fs::path p = fs::path(root) / (std::string(path) + std::string(extension));
    if (fs::is_regular_file(p, ec)) return p.string();
  }
  return {};
}

bool exists(std::string_view path, std::string_view extension) {
  return !resolve(path, extension).empty();
}

std::optional<std::string> loadText(std::string_view path) {
  std::string file = resolve(path, ".txt");
  if (file.empty()) return std::nullopt;
  return files::readText(file);
}

std::optional<std::vector<uint8_t>> loadBytes(std::string_view path) {
  std::string file = resolve(path, ".bytes");
  if (file.empty()) file = resolve(path, ".txt");
  if (file.empty()) return std::nullopt;
  return files::readBytes(file);
}

std::vector<std::string> listFolder(std::string_view folder, std::string_view extension) {
  std::set<std::string> names;  // ordered by name; a file in an earlier root hides a later one
  if (!folder.empty() && !isSafePath(folder)) return {};
  std::error_code ec;
  for (auto& root : rootList()) {
    fs::path dir = fs::path(root) / std::string(folder);
    if (!fs::is_directory(dir, ec)) continue;
    for (auto& entry : fs::directory_iterator(dir, ec)) {
      if (!entry.is_regular_file(ec) || entry.path().extension() != extension) continue;
      names.insert(entry.path().stem().string());
    }
  }
  std::vector<std::string> out;
  std::string prefix = folder.empty() ? "" : std::string(folder) + "/";
  for (auto& n : names) out.push_back(prefix + n);
  return out;
}

}  // namespace engine::resources
