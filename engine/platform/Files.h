#pragma once
// The application's save folder and the one way the game writes a saved file.
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace engine::files {

// The program's name, which the program supplies at start-up ("app" until then): the folder
// under the data and state homes, the log file's name, and the environment override
// <NAME>_DATA_DIR (the name in upper case).
void setApplicationName(std::string name);
const std::string& applicationName();
// The program's environment setting of that name: environmentVariable("DATA_DIR") is
// QUORVANE_DATA_DIR for the program "quorvane".
std::string environmentVariable(const std::string& setting);

// The user's home folder: $HOME, else the password entry's folder.
std::string homeDir();
// The user's pictures folder: $XDG_PICTURES_DIR, else the desktop's user-dirs.dirs entry; empty
// when neither names one. XDG variables that are not absolute paths are ignored everywhere.
std::string userPicturesDir();

// $<NAME>_DATA_DIR, else $XDG_DATA_HOME/<name>, else ~/.local/share/<name>; a folder set
// with setSavePath (the --data-dir flag) wins over all. Ends with a '/'. Created on first use.
std::string savePath();
void setSavePath(const std::string& dir);  // empty restores the default lookup

// Where the game keeps what it records about itself (log, analytics, the local game service):
// $XDG_STATE_HOME/<name>, else ~/.local/state/<name>; setStatePath wins over both. Ends with
// a '/'. Created on first use.
std::string statePath();
void setStatePath(const std::string& dir);  // empty restores the default lookup

// Writes bytes to path through a temporary file in the same folder, flushed and renamed over the
// old file, so that a crash never leaves a torn file. On failure the old file is untouched, the
// temporary is removed, and error says why.
bool writeAtomic(const std::string& path, const std::vector<uint8_t>& bytes, std::string* error = nullptr);
bool writeAtomic(const std::string& path, const std::string& text, std::string* error = nullptr);

std::optional<std::vector<uint8_t>> readBytes(const std::string& path);
std::optional<std::string> readText(const std::string& path);
bool exists(const std::string& path);
bool remove(const std::string& path);

}  // namespace engine::files
