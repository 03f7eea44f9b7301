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
// Every folder these three make is 0700.
std::string cachePath();

// How a write treats a symbolic link at its path. A saved file the player made a link (dotfiles
// kept elsewhere) is written through the link: its final target is replaced and the link stays.
// A download or a cache is never written through a link: the link itself is replaced by the new
// file (and a line logged), so that a planted link cannot make the game overwrite another file.
enum class Links { WriteThrough, Replace };

// Writes bytes to path through a temporary file in the same folder, flushed and renamed over the
// old file, so that a crash never leaves a torn file. On failure the old file is untouched, the
// temporary is removed, and error says why. Links as above. The old file's permissions are kept;
// a new file gets what the umask allows of 0666. A target that is not a regular file (a folder,
// FIFO, device or socket) is refused; a missing folder is not made (the error says why it is
// missing: a folder that cannot be made there says so, with the real cause).
bool writeAtomic(const std::string& path, const std::vector<uint8_t>& bytes, std::string* error = nullptr,
                 Links links = Links::WriteThrough);
bool writeAtomic(const std::string& path, const std::string& text, std::string* error = nullptr,
                 Links links = Links::WriteThrough);

// The same write in pieces, for a file too large to hold in memory (a downloaded video): the
// bytes go to a temporary file beside path as they come, and commit() renames it over path.
// Dropping it uncommitted removes the temporary and leaves the old file as it was.
class AtomicFile {
 public:
  AtomicFile() = default;
  ~AtomicFile();
  AtomicFile(const AtomicFile&) = delete;
  AtomicFile& operator=(const AtomicFile&) = delete;
  bool open(const std::string& path, Links links, std::string* error = nullptr);
  bool write(const void* data, size_t size, std::string* error = nullptr);
  bool commit(std::string* error = nullptr);
  void abandon();
  bool isOpen() const { return fd_ >= 0; }
  uint64_t size() const { return written_; }

 private:
  int fd_ = -1;
  std::string target_;  // where commit() renames to
  std::string temp_;
  unsigned mode_ = 0;
  uint64_t written_ = 0;
};

// Makes dir and every missing folder on the way, each 0700 (the XDG rule for the game's own
// folders); false, with *error naming the folder that could not be made and why.
bool makeFolders(const std::string& dir, std::string* error = nullptr);

// One game per data folder: holds an advisory lock on "<app>.lock" in dir while alive. taken()
// is false when another live process holds it (held() then says so) or the file cannot be made.
class FolderLock {
 public:
  explicit FolderLock(const std::string& dir);
  ~FolderLock();
  FolderLock(const FolderLock&) = delete;
  FolderLock& operator=(const FolderLock&) = delete;
  bool taken() const { return fd_ >= 0; }
  bool heldByAnother() const { return heldByAnother_; }
  const std::string& error() const { return error_; }

 private:
  int fd_ = -1;
  bool heldByAnother_ = false;
  std::string error_;
};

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
// Appends text to a regular file, creating it (as the umask allows); refuses anything else and
// never waits on a FIFO.
bool appendText(const std::string& path, const std::string& text, std::string* error = nullptr,
                Links links = Links::WriteThrough);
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
