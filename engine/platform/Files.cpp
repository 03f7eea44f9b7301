/*
 * Works out the game's folders from overrides, the environment and the home folder, and does its
 * file reading and writing. The folder functions compute their path afresh at each call from the
 * application name and the overrides, so those must be set first. Whole-file writes go through
 * AtomicFile in the order open, write, commit; a failure or an early end removes the temporary.
 * The successful changes end in changed(), which runs the one registered listener. The name, the
 * overrides and the listener are plain process-wide values without a lock.
 */
#include "engine/platform/Files.h"

#include <fcntl.h>
#include <pwd.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cctype>
#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <functional>

#include "engine/platform/Log.h"
#include "engine/scene/ProcessState.h"

namespace fs = std::filesystem;

namespace engine::files {
namespace {
const char* const kUnnamed = "app";
std::string gAppName = kUnnamed;
std::string gSaveOverride;
std::string gStateOverride;

// Built at each call because the name can change: "app" gives APP_DATA_DIR.
std::string dataDirVariable() { return environmentVariable("DATA_DIR"); }

// An empty string stays empty; adding the slash would turn it into the root folder.
std::string withSlash(std::string dir) {
  if (!dir.empty() && dir.back() != '/') dir += '/';
  return dir;
}

// An XDG base folder from the environment; relative values are ignored, as the XDG rules say.
std::string xdgVariable(const char* name) {
  const char* v = std::getenv(name);
  // Unset, empty and relative values all come back as an empty string, so callers need one test
  // only.
  return v && v[0] == '/' ? std::string(v) : std::string();
}
}  // namespace

std::string homeDir() {
  if (const char* home = std::getenv("HOME"); home && *home) return home;
  // No HOME (a service, a cron job, env -i): the password entry still knows the folder.
  std::vector<char> buf(16384);
  // The strings pw points at live in buf, so the result must be copied out before buf goes.
  passwd pw{};
  passwd* found = nullptr;
  // A return of 0 with found still null means that the user has no entry, so both are checked.
  if (::getpwuid_r(::getuid(), &pw, buf.data(), buf.size(), &found) == 0 && found && found->pw_dir &&
      found->pw_dir[0] == '/')
    return found->pw_dir;
  // The last resort is the current folder, which keeps the result from ever being empty.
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
    // The key counts only at the start of a line, so a commented-out entry such as
    // #XDG_PICTURES_DIR="..." is passed over.
    bool lineStart = at == 0 || (*text)[at - 1] == '\n';
    size_t begin = at + key.size(), end = text->find('"', begin);
    // The search goes on behind this match; without the step a skipped entry would be found again
    // forever.
    at = begin;
    if (!lineStart || end == std::string::npos) continue;
    std::string value = text->substr(begin, end - begin);
    // With the home folder /home/u, "$HOME/Pictures" loses its first five characters and becomes
    // "/home/u/Pictures".
    if (value.rfind("$HOME", 0) == 0) value = homeDir() + value.substr(5);
    // "$HOME/" alone means no pictures folder is set.
    auto bare = [](const std::string& p) {
      // Normalizing keeps a trailing slash, so it is cut off here: "/home/u/" and "/home/u" then
      // compare equal. The root "/" keeps its only character.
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
  // Letters and digits go to upper case and anything else becomes '_': "my-game" with "DATA_DIR"
  // gives MY_GAME_DATA_DIR. The casts matter because the character functions are undefined for
  // negative values.
  for (char c : gAppName)
    v +=
        std::isalnum(static_cast<unsigned char>(c)) ? char(std::toupper(static_cast<unsigned char>(c))) : '_';
  return v + "_" + setting;
}

void setSavePath(const std::string& dir) { gSaveOverride = dir; }

std::string savePath() {
  std::string dir;
  if (!gSaveOverride.empty()) {
    // The override is taken as given, so it may be relative, unlike the XDG variables.
    dir = gSaveOverride;
  } else if (const char* env = std::getenv(dataDirVariable().c_str()); env && *env) {
    dir = env;
  } else if (std::string xdg = xdgVariable("XDG_DATA_HOME"); !xdg.empty()) {
    dir = (fs::path(xdg) / gAppName).string();
  } else {
    dir = (fs::path(homeDir()) / ".local" / "share" / gAppName).string();
  }
  // The outcome is not passed on: the path is returned even when the folder could not be made.
  // usableFolder() is the call that reports why.
  makeFolders(dir);
  return withSlash(dir);
}

void setStatePath(const std::string& dir) { gStateOverride = dir; }
// Puts the three globals back to their starting values; the empty name turns into "app" in the
// setter.
QUORVANE_PROCESS_STATE(gAppName, gSaveOverride, gStateOverride) {
  setApplicationName("");
  setSavePath("");
  setStatePath("");
}

std::string statePath() {
  std::string dir;
  if (!gStateOverride.empty()) {
    dir = gStateOverride;
  } else if (std::string xdg = xdgVariable("XDG_STATE_HOME"); !xdg.empty()) {
    dir = (fs::path(xdg) / gAppName).string();
  } else {
    dir = (fs::path(homeDir()) / ".local" / "state" / gAppName).string();
  }
  makeFolders(dir);
  return withSlash(dir);
}

std::string cachePath() {
  std::string xdg = xdgVariable("XDG_CACHE_HOME");
  std::string dir =
      (xdg.empty() ? fs::path(homeDir()) / ".cache" / gAppName : fs::path(xdg) / gAppName).string();
  makeFolders(dir);
  return withSlash(dir);
}

namespace {
// The words carry their article because they are put straight into error sentences.
const char* kindOf(mode_t mode) {
  if (S_ISREG(mode)) return "a file";
  if (S_ISDIR(mode)) return "a folder";
  if (S_ISFIFO(mode)) return "a FIFO";
  if (S_ISCHR(mode) || S_ISBLK(mode)) return "a device";
  if (S_ISSOCK(mode)) return "a socket";
  return "something else";
}

std::string notRegular(const std::string& path, mode_t mode) {
  return path + ": it is " + kindOf(mode) + ", not a regular file";
}

// Where a write to path lands: the final target of its symbolic links (path itself when it is no
// link or does not exist yet).
bool finalTarget(const std::string& path, std::string& out, std::string* error) {
  fs::path p(path);
  // Follows one link per round. Up to 40 are followed and a further one is an error, which also
  // ends a loop of links.
  for (int hop = 0;; ++hop) {
    struct stat st;
    // A name that does not exist ends the walk as well, so a link to a missing file yields that
    // file's name and a write creates it there.
    if (::lstat(p.c_str(), &st) != 0 || !S_ISLNK(st.st_mode)) break;
    std::error_code ec;
    fs::path next = fs::read_symlink(p, ec);
    if (ec || hop == 40) {
      if (error) *error = "cannot follow the symbolic link " + path;
      return false;
    }
    // A relative link counts from the folder of the link, not the current one: /a/b/save pointing
    // to ../c/save gives /a/b/../c/save.
    p = next.is_absolute() ? next : p.parent_path() / next;
  }
  out = p.string();
  return true;
}

// One write may take fewer bytes than asked for, so the loop continues from what is done, and
// repeats a call that a signal interrupted. On failure errno is left for the caller's message.
bool writeAll(int fd, const uint8_t* data, size_t size) {
  size_t done = 0;
  while (done < size) {
    ssize_t n = ::write(fd, data + done, size - done);
    if (n < 0) {
      if (errno == EINTR) continue;
      return false;
    }
    done += static_cast<size_t>(n);
  }
  return true;
}
}  // namespace

namespace {
// The function-local static is built at its first use, so a listener can be set from any other
// static's constructor.
std::function<void()>& changeListener() {
  static std::function<void()> listener;
  return listener;
}
void changed() {
  if (const auto& listener = changeListener()) listener();
}
}  // namespace

void setChangeListener(std::function<void()> listener) { changeListener() = std::move(listener); }

namespace {
std::string missingFolder(const fs::path& dir);
// The umask, read without changing it (umask() itself sets it, racing other threads).
mode_t currentUmask() {
  if (auto status = readText("/proc/self/status", 1 << 16)) {
    // The search text is seven characters long with its newline, hence the +7 below; the number is
    // octal, so "0022" reads as 18.
    size_t at = status->find("\nUmask:");
    if (at != std::string::npos)
      return static_cast<mode_t>(std::strtoul(status->c_str() + at + 7, nullptr, 8));
  }
  // Without that line the mask can only be learned by setting one and putting it back at once.
  // With 077 in between, a file another thread makes meanwhile gets tighter permissions, not
  // looser ones.
  mode_t m = ::umask(077);
  ::umask(m);
  return m;
}
}  // namespace

namespace {
// Why a folder on the way to a file is not there: the nearest folder that exists says whether
// it could be made (a read-only or foreign home says "Permission denied", not "No such file").
std::string missingFolder(const fs::path& dir) {
  fs::path missing = dir.empty() ? fs::path(".") : dir;
  fs::path parent = missing.parent_path();
  struct stat st;
  // Climbs until a folder exists. For /home/u/a/b with only /home/u there, missing ends as
  // /home/u/a and parent as /home/u. The last test stops at the root, which is its own parent.
  while (!parent.empty() && ::stat(parent.c_str(), &st) != 0 && parent != parent.parent_path()) {
    missing = parent;
    parent = parent.parent_path();
  }
  if (parent.empty()) parent = ".";
  if (::access(parent.c_str(), W_OK | X_OK) != 0)
    return "the folder " + missing.string() + " is missing and cannot be made in " + parent.string() + ": " +
           std::strerror(errno);
  return "the folder " + missing.string() + " does not exist";
}
}  // namespace

bool makeFolders(const std::string& dir, std::string* error) {
  // A path without a folder part yields an empty dir, which needs nothing made.
  if (dir.empty()) return true;
  // Normalizing first removes "x/.." pairs, so no folder is made just to be left again.
  fs::path p = fs::path(dir).lexically_normal();
  fs::path sofar;
  for (const fs::path& part : p) {
    sofar /= part;
    if (part.empty() || part == "/" || part == ".") continue;
    // EEXIST is accepted without asking what is there; if it is a file, the next mkdir or the
    // check after the loop finds out.
    if (::mkdir(sofar.c_str(), 0700) == 0 || errno == EEXIST) continue;
    const int err = errno;
    struct stat st;
    // mkdir can give another error for a folder that is already there, for instance on a read-only
    // file system, so stat decides. The first error was saved because stat may overwrite errno.
    if (::stat(sofar.c_str(), &st) == 0 && S_ISDIR(st.st_mode)) continue;
    if (error) *error = "cannot create the folder " + sofar.string() + ": " + std::strerror(err);
    return false;
  }
  struct stat st;
  if (::stat(p.c_str(), &st) != 0 || !S_ISDIR(st.st_mode)) {
    if (error) *error = dir + " is not a folder";
    return false;
  }
  return true;
}

AtomicFile::~AtomicFile() { abandon(); }

// Does nothing when no file is open, which lets open(), the failure paths and the destructor call
// it freely. After a commit fd_ is -1, so the finished file is not touched.
void AtomicFile::abandon() {
  if (fd_ < 0) return;
  ::close(fd_);
  ::unlink(temp_.c_str());
  fd_ = -1;
}

bool AtomicFile::open(const std::string& path, Links links, std::string* error) {
  // An object used again drops its earlier uncommitted write first.
  abandon();
  written_ = 0;
  std::string real = path;
  struct stat st;
  const bool isLink = ::lstat(path.c_str(), &st) == 0 && S_ISLNK(st.st_mode);
  if (links == Links::WriteThrough && !finalTarget(path, real, error)) return false;
  // mkstemp makes the file 0600, so the wanted mode is worked out here and applied in commit().
  // With a umask of 022 a new file gets 0644.
  mode_t mode = 0666 & ~currentUmask();
  // stat follows links. When the link itself is to be replaced, the type and permissions of what
  // it points at must not count, so that case is left out.
  if (links == Links::WriteThrough || !isLink) {
    if (::stat(real.c_str(), &st) == 0) {
      if (!S_ISREG(st.st_mode)) {
        if (error) *error = "cannot replace " + notRegular(path, st.st_mode);
        return false;
      }
      mode = st.st_mode & 07777;
    }
  }
  fs::path target(real);
  // The temporary sits in the target's own folder because rename works only within one file
  // system. removeStaleTemporaries() looks for this same name pattern, so change both together.
  std::string tmp = (target.parent_path() / ("." + target.filename().string() + ".tmp-XXXXXX")).string();
  // mkstemp writes the final name over the X's and needs a writable buffer that ends in a zero
  // byte.
  std::vector<char> name(tmp.begin(), tmp.end());
  name.push_back('\0');
  int fd = ::mkstemp(name.data());
  if (fd < 0) {
    const int err = errno;
    std::string why = std::strerror(err);
    if (err == ENOENT) why = missingFolder(target.parent_path());
    if (error) *error = "cannot create a temporary file beside " + real + ": " + why;
    return false;
  }
  fd_ = fd;
  temp_ = name.data();
  target_ = real;
  mode_ = mode;
  return true;
}

bool AtomicFile::write(const void* data, size_t size, std::string* error) {
  if (fd_ < 0) {
    if (error) *error = "nothing is open to write";
    return false;
  }
  // A failed write gives up the whole file, so a later write or commit reports that nothing is
  // open instead of publishing a partial one.
  if (!writeAll(fd_, static_cast<const uint8_t*>(data), size)) {
    if (error) *error = "cannot write " + temp_ + ": " + std::strerror(errno);
    abandon();
    return false;
  }
  written_ += size;
  return true;
}

bool AtomicFile::commit(std::string* error) {
  if (fd_ < 0) {
    if (error) *error = "nothing is open to commit";
    return false;
  }
  // The message is built before abandon(), whose own calls may change errno.
  auto fail = [&](const std::string& what) {
    if (error) *error = what + ": " + std::strerror(errno);
    abandon();
    return false;
  };
  // The data must be on disk before the rename; otherwise a crash could leave the new name with
  // missing contents.
  if (::fsync(fd_) != 0) return fail("cannot flush " + temp_);
  ::fchmod(fd_, mode_);
  int fd = fd_;
  // Cleared before the close so that the descriptor cannot be closed twice, even if close fails.
  // From here abandon() does nothing, and the failure paths remove the temporary themselves.
  fd_ = -1;
  if (::close(fd) != 0) {
    int err = errno;
    ::unlink(temp_.c_str());
    errno = err;
    if (error) *error = "cannot close " + temp_ + ": " + std::strerror(errno);
    return false;
  }
  // rename() replaces a link at target_ itself, never what it points at.
  struct stat st;
  // Looked up before the rename, since afterwards the link is gone.
  const bool replacesLink = ::lstat(target_.c_str(), &st) == 0 && S_ISLNK(st.st_mode);
  if (::rename(temp_.c_str(), target_.c_str()) != 0) {
    int err = errno;
    ::unlink(temp_.c_str());
    errno = err;
    if (error) *error = "cannot replace " + target_ + ": " + std::strerror(errno);
    return false;
  }
  if (replacesLink)
    log("WARNING: " + target_ +
        " was a symbolic link: the link was replaced by the file, what it pointed at "
        "is untouched");
  // Make the rename itself durable.
  fs::path parent = fs::path(target_).parent_path();
  std::string dir = parent.empty() ? "." : parent.string();
  // The new file is already in place, so a folder that cannot be opened or flushed does not turn
  // the commit into a failure.
  int dfd = ::open(dir.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
  if (dfd >= 0) {
    ::fsync(dfd);
    ::close(dfd);
  }
  changed();
  return true;
}

bool writeAtomic(const std::string& path, const std::vector<uint8_t>& bytes, std::string* error,
                 Links links) {
  AtomicFile file;
  // The chain stops at the first failure with error filled in, and the destructor of file then
  // removes the temporary.
  return file.open(path, links, error) && file.write(bytes.data(), bytes.size(), error) && file.commit(error);
}

bool writeAtomic(const std::string& path, const std::string& text, std::string* error, Links links) {
  AtomicFile file;
  return file.open(path, links, error) && file.write(text.data(), text.size(), error) && file.commit(error);
}

// The lock belongs to the open descriptor, so the kernel drops it when the process ends, even by a
// crash, and a lock file left behind blocks nobody. O_CLOEXEC keeps a started program from
// inheriting the descriptor and the lock with it.
FolderLock::FolderLock(const std::string& dir) {
  const std::string path = (fs::path(dir) / (applicationName() + ".lock")).string();
  // Opening an existing lock file changes nothing in it; a link is not followed.
  int fd = ::open(path.c_str(), O_RDWR | O_CREAT | O_NOFOLLOW | O_NONBLOCK | O_CLOEXEC, 0666);
  if (fd < 0) {
    const int err = errno;
    error_ = "cannot make " + path + ": " + (err == ENOENT ? missingFolder(dir) : std::strerror(err));
    return;
  }
  struct stat st;
  if (::fstat(fd, &st) != 0 || !S_ISREG(st.st_mode)) {
    error_ = "cannot lock " + path + ": not a regular file";
    ::close(fd);
    return;
  }
  // LOCK_NB makes the call return at once; EWOULDBLOCK is the one error that means someone else
  // holds the lock.
  if (::flock(fd, LOCK_EX | LOCK_NB) != 0) {
    heldByAnother_ = errno == EWOULDBLOCK;
    error_ = heldByAnother_ ? "another copy of the game holds " + path
                            : "cannot lock " + path + ": " + std::strerror(errno);
    ::close(fd);
    return;
  }
  fd_ = fd;
}

FolderLock::~FolderLock() {
  // The file stays on disk: if it were removed, one process could lock the old file while another
  // locks a new one of the same name.
  if (fd_ >= 0) ::close(fd_);  // the lock goes with the descriptor
}

std::optional<std::vector<uint8_t>> readBytes(const std::string& path, size_t maxBytes, std::string* error) {
  auto fail = [&](const std::string& why) {
    if (error) *error = why;
    return std::nullopt;
  };
  // Non-blocking, so that a FIFO cannot hold the open; it is refused just below.
  int fd = ::open(path.c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC);
  if (fd < 0) return fail("cannot open " + path + ": " + std::strerror(errno));
  // Closes the descriptor on every return below.
  struct Closer {
    int fd;
    ~Closer() { ::close(fd); }
  } closer{fd};
  struct stat st;
  if (::fstat(fd, &st) != 0) return fail("cannot read " + path + ": " + std::strerror(errno));
  if (!S_ISREG(st.st_mode)) return fail("cannot read " + notRegular(path, st.st_mode));
  auto tooLong = [&] {
    return fail("cannot read " + path + ": longer than the " + std::to_string(maxBytes) +
                " bytes it may hold");
  };
  if (uint64_t(st.st_size) > maxBytes) return tooLong();
  // The size is a hint only (files in /proc give 0, a file may grow while read).
  std::vector<uint8_t> data(size_t(st.st_size));
  size_t done = 0;
  for (;;) {
    // The buffer may grow to one byte beyond the limit, which is how a longer file is noticed. A
    // 101-byte file fills its buffer, which grows to 4096 (limit permitting), and the next read
    // returns 0. With a limit of 4096 the growth after that stops at 4097, and filling it means
    // the file is too long.
    if (done == data.size()) {
      if (data.size() > maxBytes) return tooLong();
      data.resize(std::min(std::max<size_t>(data.size() * 2, 4096), maxBytes + 1));
    }
    ssize_t n = ::read(fd, data.data() + done, data.size() - done);
    if (n < 0) {
      if (errno == EINTR) continue;
      return fail("cannot read " + path + ": " + std::strerror(errno));
    }
    if (n == 0) break;
    done += size_t(n);
  }
  if (done > maxBytes) return tooLong();
  data.resize(done);
  return data;
}

std::optional<std::string> readText(const std::string& path, size_t maxBytes, std::string* error) {
  auto bytes = readBytes(path, maxBytes, error);
  if (!bytes) return std::nullopt;
  return std::string(bytes->begin(), bytes->end());
}

bool appendText(const std::string& path, const std::string& text, std::string* error, Links links) {
  // O_NOFOLLOW makes the open fail with ELOOP when the path is a link, which leads to the
  // replacement below.
  const int flags =
      O_WRONLY | O_APPEND | O_CREAT | O_NONBLOCK | O_CLOEXEC | (links == Links::Replace ? O_NOFOLLOW : 0);
  int fd = ::open(path.c_str(), flags, 0666);
  if (fd < 0 && errno == ELOOP && links == Links::Replace && ::unlink(path.c_str()) == 0) {
    log("WARNING: " + path +
        " was a symbolic link: the link was replaced by the file, what it pointed at "
        "is untouched");
    // O_EXCL makes this fail if something new has taken the name since the link was removed.
    fd = ::open(path.c_str(), flags | O_EXCL, 0666);
  }
  if (fd < 0) {
    if (error) *error = "cannot open " + path + ": " + std::strerror(errno);
    return false;
  }
  // Zeroed so that the message below has a defined mode to describe even when fstat fails.
  struct stat st {};
  bool ok = ::fstat(fd, &st) == 0 && S_ISREG(st.st_mode);
  if (!ok && error) *error = "cannot append to " + notRegular(path, st.st_mode);
  if (ok && !writeAll(fd, reinterpret_cast<const uint8_t*>(text.data()), text.size())) {
    ok = false;
    if (error) *error = "cannot write " + path + ": " + std::strerror(errno);
  }
  ::close(fd);
  if (ok) changed();
  return ok;
}

std::string keepAside(const std::string& path, std::string* error) {
  std::string real;
  if (!finalTarget(path, real, error)) return "";
  struct stat st;
  // stat needs no read permission on the file itself, so an unreadable file can still be kept.
  if (::stat(real.c_str(), &st) != 0) {
    if (error) *error = "cannot keep " + path + ": " + std::strerror(errno);
    return "";
  }
  if (!S_ISREG(st.st_mode)) {
    if (error) *error = notRegular(path, st.st_mode);
    return "";
  }
  for (int k = 1; k <= 99; ++k) {
    // The name is formed from path, not from the link's target, so the kept file appears where the
    // caller looks: ".bad" for 1, ".bad.2" for 2.
    std::string aside = path + ".bad" + (k == 1 ? "" : "." + std::to_string(k));
    struct stat taken;
    // lstat also counts a dangling link as taken.
    if (::lstat(aside.c_str(), &taken) == 0) continue;
    // A second name for the same file: works for an unreadable file and costs no copy. Where the
    // folder holds no hard links, a copy.
    if (::link(real.c_str(), aside.c_str()) == 0) {
      changed();
      return aside;
    }
    // Another process took the name after the check, so the next number is tried.
    if (errno == EEXIST) continue;
    auto bytes = readBytes(real, kMaxFileBytes, error);
    if (!bytes || !writeAtomic(aside, *bytes, error)) return "";
    ::chmod(aside.c_str(), st.st_mode & 07777);
    return aside;
  }
  if (error) *error = "every name from " + path + ".bad to " + path + ".bad.99 is taken";
  return "";
}

int removeStaleTemporaries(const std::string& path) {
  std::string real = path;
  // The result can be ignored because real is changed only on success.
  finalTarget(path, real, nullptr);
  int removed = 0;
  // A write through a link leaves its temporary beside the final target, a replacing write beside
  // the link, so both folders are searched.
  for (const std::string& p :
       real == path ? std::vector<std::string>{path} : std::vector<std::string>{path, real}) {
    fs::path file(p);
    const std::string prefix = "." + file.filename().string() + ".tmp-";
    fs::path dir = file.parent_path().empty() ? fs::path(".") : file.parent_path();
    std::error_code ec;
    for (fs::directory_iterator it(dir, ec), end; !ec && it != end; it.increment(ec)) {
      std::string name = it->path().filename().string();
      // Six is the length of the part mkstemp fills in. A write of path still in progress matches
      // too and would lose its temporary, so call this when none is open.
      if (name.size() != prefix.size() + 6 || name.compare(0, prefix.size(), prefix) != 0) continue;
      struct stat st;
      if (::lstat(it->path().c_str(), &st) == 0 && S_ISREG(st.st_mode) && ::unlink(it->path().c_str()) == 0)
        ++removed;
    }
  }
  return removed;
}

bool usableFolder(const std::string& dir, std::string* error) {
  std::string why;
  // A failure here is not final: the checks below judge the folder as it stands, and why only
  // serves the message.
  makeFolders(dir, &why);
  struct stat st;
  if (::stat(dir.c_str(), &st) != 0) {
    if (error) *error = why.empty() ? "cannot create the folder " + dir + ": " + std::strerror(errno) : why;
    return false;
  }
  if (!S_ISDIR(st.st_mode)) {
    if (error) *error = dir + " is " + kindOf(st.st_mode) + ", not a folder";
    return false;
  }
  // Making a real file is the test, since permission bits do not show a read-only file system.
  std::string probe = (fs::path(dir) / ".quorvane-probe-XXXXXX").string();
  std::vector<char> name(probe.begin(), probe.end());
  name.push_back('\0');
  int fd = ::mkstemp(name.data());
  if (fd < 0) {
    if (error) *error = "cannot write in the folder " + dir + ": " + std::strerror(errno);
    return false;
  }
  ::close(fd);
  ::unlink(name.data());
  return true;
}

bool exists(const std::string& path) {
  // The error code form does not throw on a file system error; a failed check counts as not
  // existing, and so does a dangling link.
  std::error_code ec;
  return fs::exists(path, ec);
}

bool remove(const std::string& path) {
  std::error_code ec;
  // Removes a link itself, not its target. A missing path gives false and does not wake the
  // listener.
  bool removed = fs::remove(path, ec);
  if (removed) changed();
  return removed;
}

}  // namespace engine::files
