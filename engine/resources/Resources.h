#pragma once
// The resource folders and resource paths. A resource path ("Game/Items/Item_01") names a file
// under one of the roots, with the extension of its kind: templates .json, text .txt, binary
// .bytes, clips .wav, pictures .png. Roots are searched in order (generated files first).
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace engine::resources {

void setRoots(std::vector<std::string> roots);
void addRoot(std::string root);
const std::vector<std::string>& roots();
// Where an installed game keeps its resources, relative to the folder of its executable
// ("../share/<program name>" unless the build's install folders say otherwise).
std::string installedResourcesFromBin();
// The file a build folder writes beside its executable: its resource roots, one folder a line
// ("<program name>-resource-roots.txt").
std::string buildRootsFile();

// The roots a run uses, the first rule that gives any:
//   1. override (the --resources flag), else $<NAME>_RESOURCES: folders separated by ':';
//   2. a build folder: the folders listed in buildRootsFile() beside the executable;
//   3. an installed game: installedResourcesFromBin() beside the executable, when that folder exists;
//   4. the folder "resources" beside the executable.
// Nothing of the build folder is compiled in, so a moved or installed copy finds its own files.
std::vector<std::string> defaultRoots(const std::string& executablePath, const std::string& override = {});
void useDefaultRoots(const std::string& executablePath, const std::string& override = {});

// A resource path is relative, uses '/', and has no empty, "." or ".." parts.
bool isSafePath(std::string_view path);
// The file behind a resource path with this extension (".json"), or empty when there is none.
std::string resolve(std::string_view path, std::string_view extension);
bool exists(std::string_view path, std::string_view extension);

// A missing resource gives nothing; the caller decides what to log.
std::optional<std::string> loadText(std::string_view path);            // .txt
std::optional<std::vector<uint8_t>> loadBytes(std::string_view path);  // .bytes (or .txt)
// The resource paths of the files with this extension directly in a folder, in name order.
std::vector<std::string> listFolder(std::string_view folder, std::string_view extension);

}  // namespace engine::resources
