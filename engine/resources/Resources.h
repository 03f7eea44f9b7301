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
// The roots this build knows of: $QUORVANE_RESOURCES if set, else the folder beside the
// executable ("resources", for an installed game), else the build's generated and source folders.
void useDefaultRoots(const std::string& executablePath);

// A resource path is relative, uses '/', and has no empty, "." or ".." parts.
bool isSafePath(std::string_view path);
// The file behind a resource path with this extension (".json"), or empty when there is none.
std::string resolve(std::string_view path, std::string_view extension);
bool exists(std::string_view path, std::string_view extension);

// A missing resource gives nothing; the caller decides what to log.
std::optional<std::string> loadText(std::string_view path);               // .txt
std::optional<std::vector<uint8_t>> loadBytes(std::string_view path);      // .bytes (or .txt)
// The resource paths of the files with this extension directly in a folder, in name order.
std::vector<std::string> listFolder(std::string_view folder, std::string_view extension);

}  // namespace engine::resources
