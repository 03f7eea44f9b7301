/*
 * Maps resource paths to files under an ordered list of root folders and reads or lists them. The
 * roots are process-wide state: until setRoots, addRoot or useDefaultRoots has filled the list, no
 * path resolves. Lookups go through resolve(), which refuses malformed paths and takes the first
 * root that has the file. Missing resources come back as empty values, not as exceptions.
 */
#include "engine/resources/Resources.h"

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <set>

#include "engine/platform/Files.h"
#include "engine/scene/ProcessState.h"

namespace fs = std::filesystem;

namespace engine::resources {
namespace {
std::vector<std::string>& rootList() {
  static std::vector<std::string> r;
  return r;
}
}  // namespace

void setRoots(std::vector<std::string> roots) { rootList() = std::move(roots); }
QUORVANE_PROCESS_STATE(r) { setRoots({}); }
void addRoot(std::string root) { rootList().push_back(std::move(root)); }
const std::vector<std::string>& roots() { return rootList(); }

std::string installedResourcesFromBin() {
#ifdef QUORVANE_INSTALLED_RESOURCES
  return QUORVANE_INSTALLED_RESOURCES;  // the build's own install folders
#else
  return "../share/" + files::applicationName();
#endif
}
std::string buildRootsFile() { return files::applicationName() + "-resource-roots.txt"; }

namespace {
// Empty parts are dropped, so "a::b:" gives just "a" and "b".
std::vector<std::string> splitFolderList(const std::string& list) {
  std::vector<std::string> out;
  size_t start = 0;
  while (start <= list.size()) {
    size_t colon = list.find(':', start);
    std::string part = list.substr(start, colon == std::string::npos ? std::string::npos : colon - start);
    if (!part.empty()) out.push_back(part);
    if (colon == std::string::npos) break;
    start = colon + 1;
  }
  return out;
}
}  // namespace

std::vector<std::string> defaultRoots(const std::string& executablePath, const std::string& override) {
  if (!override.empty()) return splitFolderList(override);
  if (const char* env = std::getenv(files::environmentVariable("RESOURCES").c_str()); env && *env)
    return splitFolderList(env);
  // The remaining rules are all relative to the executable's folder, so without its path there is
  // nothing to search.
  if (executablePath.empty()) return {};
  std::error_code ec;
  fs::path bin = fs::path(executablePath).parent_path();
  std::vector<std::string> r;
  // A build folder: the build lists its generated folder and the source tree's resources.
  if (auto listed = files::readText((bin / buildRootsFile()).string())) {
    size_t start = 0;
    while (start < listed->size()) {
      size_t end = listed->find('\n', start);
      // The last line may lack its newline; the end of the text then closes it, and start moves
      // past the size to end the loop.
      if (end == std::string::npos) end = listed->size();
      std::string line = listed->substr(start, end - start);
      // Relative lines count from the executable's folder, not the working directory: "../res"
      // beside /b/bin/game becomes /b/res.
      if (!line.empty())
        r.push_back(fs::path(line).is_absolute() ? line : (bin / line).lexically_normal().string());
      start = end + 1;
    }
    // A list file that holds no folder does not end the search; the installed locations are tried
    // next.
    if (!r.empty()) return r;
  }
  // Installed: the data folder relative to the executable's own prefix, wherever that is.
  fs::path installed = (bin / installedResourcesFromBin()).lexically_normal();
  // With an error code, is_directory answers false for a missing or unreadable folder instead of
  // throwing.
  if (fs::is_directory(installed, ec)) return {installed.string()};
  fs::path beside = bin / "resources";
  if (fs::is_directory(beside, ec)) r.push_back(beside.string());
  return r;
}

void useDefaultRoots(const std::string& executablePath, const std::string& override) {
  setRoots(defaultRoots(executablePath, override));
}

bool isSafePath(std::string_view path) {
  if (path.empty() || path.front() == '/' || path.find('\\') != std::string_view::npos ||
      path.find('\0') != std::string_view::npos)
    return false;
  // The loop also runs when start equals the size, so a trailing slash is caught: "a/" yields "a"
  // and then an empty part, which is refused.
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
    // The extension is appended as text, so a dot inside the name survives: "Map_1.5" with ".json"
    // becomes "Map_1.5.json".
    fs::path p = fs::path(root) / (std::string(path) + std::string(extension));
    if (fs::is_regular_file(p, ec)) return p.string();
  }
  return {};
}

bool exists(std::string_view path, std::string_view extension) { return !resolve(path, extension).empty(); }

std::optional<std::string> loadText(std::string_view path) {
  std::string file = resolve(path, ".txt");
  if (file.empty()) return std::nullopt;
  return files::readText(file);
}

std::optional<std::vector<uint8_t>> loadBytes(std::string_view path) {
  std::string file = resolve(path, ".bytes");
  // The .txt form is tried only after no root has a .bytes file, so .bytes in the last root still
  // wins over .txt in the first.
  if (file.empty()) file = resolve(path, ".txt");
  if (file.empty()) return std::nullopt;
  return files::readBytes(file);
}

std::vector<std::string> listFolder(std::string_view folder, std::string_view extension) {
  std::set<std::string> names;  // ordered by name; a file in an earlier root hides a later one
  // An empty folder means the roots themselves, though isSafePath refuses an empty path, so it is
  // let through here.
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
  // The results carry no extension and can be passed back to resolve() with the same one.
  for (auto& n : names) out.push_back(prefix + n);
  return out;
}

}  // namespace engine::resources
