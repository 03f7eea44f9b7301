#pragma once
// The application's save folder and the one way the game writes a saved file.
#include <cstdint>
#include <functional>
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

// What the game can make again but keeps to start faster (the driver's shader programs):
// $XDG_CACHE_HOME/<name>, else ~/.cache/<name>. Ends with a '/'. Created on first use.
std::string cachePath();

// Writes bytes to path through a temporary file in the same folder, flushed and renamed over the
// old file, so that a crash never leaves a torn file. On failure the old file is untouched, the
// temporary is removed, and error says why. A symbolic link is written through: its final target
// is replaced and the link stays. The old file's permissions are kept (0644 for a new file). A
// target that is not a regular file (a folder, FIFO, device or socket) is refused.
bool writeAtomic(const std::string& path, const std::vector<uint8_t>& bytes, std::string* error = nullptr);
bool writeAtomic(const std::string& path, const std::string& text, std::string* error = nullptr);

// Read bounds: any file the game opens, and the small files it keeps in its save and state
// folders (a profile is 101 bytes).
constexpr size_t kMaxFileBytes = size_t(256) << 20;
constexpr size_t kMaxSavedFileBytes = 4096;

// Reads a regular file (links to one are followed) of at most maxBytes. A folder, FIFO, device or
// socket, a link to one, an unreadable file or a longer one gives nothing and *error says why;
// opening never waits on a FIFO.
std::optional<std::vector<uint8_t>> readBytes(const std::string& path, size_t maxBytes = kMaxFileBytes,
                                              std::string* error = nullptr);
std::optional<std::string> readText(const std::string& path, size_t maxBytes = kMaxFileBytes,
                                    std::string* error = nullptr);
// Appends text to a regular file, creating it; refuses anything else and never waits on a FIFO.
bool appendText(const std::string& path, const std::string& text, std::string* error = nullptr);
bool exists(const std::string& path);
bool remove(const std::string& path);

// Keeps a saved file that could not be read under another name before a save replaces it:
// "<path>.bad", or "<path>.bad.2" to ".bad.99" when that is taken. The file itself stays where it
// is. Gives the name used, or empty (with *error) when it could not be kept.
std::string keepAside(const std::string& path, std::string* error = nullptr);
// Removes the temporaries that interrupted writes of path left beside it (".<name>.tmp-XXXXXX");
// gives how many.
int removeStaleTemporaries(const std::string& path);
// Whether dir can serve as the save folder: a folder (created if missing) where files can be
// made. False, with *error, for a file, a device such as /dev/null or a folder that cannot be
// written.
bool usableFolder(const std::string& dir, std::string* error = nullptr);

// Called after each change these functions make on disk (a write, an append, a removal, a file
// kept aside), on the thread that made it: the web build copies its save folder to the
// browser's storage then. Empty (the default) for none.
void setChangeListener(std::function<void()> listener);

}  // namespace engine::files
