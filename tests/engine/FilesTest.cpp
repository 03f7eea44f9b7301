/*
 * Exercises the file layer on a real file system: atomic and piecewise writes, bounded reads,
 * links, permissions, the choice of save folder and the folder lock. Writes go to a temporary
 * beside the target and are then renamed over it, so many tests check both the old content after a
 * failure and that nothing extra is left in the folder. Failures are expected as a false or empty
 * result with a reason in the error text. Some tests change process-wide state such as the
 * environment, the save path or the umask.
 */
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cstdio>
#include <filesystem>
#include <functional>

#include "engine/platform/Files.h"
#include "engine/platform/Log.h"
#include "support/TempFolder.h"

using namespace engine;
namespace fs = std::filesystem;

namespace {
// The process id in the name keeps test processes running side by side apart. Anything left under
// the same name is removed first, so tests can count the folder's entries; the caller removes the
// folder when done.
std::string freshDir(const char* name) {
  fs::path p =
      fs::temp_directory_path() / ("quorvane-test-" + std::string(name) + "-" + std::to_string(::getpid()));
  fs::remove_all(p);
  fs::create_directories(p);
  return p.string();
}
}  // namespace

TEST(Files, AtomicWriteReplacesWholeFile) {
  std::string dir = freshDir("atomic");
  std::string file = dir + "/profiles.dat";
  ASSERT_TRUE(files::writeAtomic(file, std::vector<uint8_t>{1, 2, 3}));
  ASSERT_TRUE(files::writeAtomic(file, std::vector<uint8_t>{9, 8}));
  EXPECT_EQ(*files::readBytes(file), (std::vector<uint8_t>{9, 8}));
  // No temporary files are left beside it.
  EXPECT_EQ(std::distance(fs::directory_iterator(dir), fs::directory_iterator()), 1);
  fs::remove_all(dir);
}

TEST(Files, FailedWriteLeavesOldFile) {
  if (::geteuid() == 0) {
    // Root ignores folder permissions; make the rename itself fail instead: the target is a
    // non-empty folder, which rename cannot replace.
    std::string dir = freshDir("fail-root");
    std::string target = dir + "/sound.dat";
    fs::create_directories(target + "/inside");
    std::string error;
    EXPECT_FALSE(files::writeAtomic(target, std::string("xx"), &error));
    EXPECT_NE(error.find("cannot replace"), std::string::npos) << error;
    EXPECT_TRUE(fs::is_directory(target + "/inside"));
    // The one entry is the target folder itself, so the temporary was cleaned up after the rename
    // failed.
    EXPECT_EQ(std::distance(fs::directory_iterator(dir), fs::directory_iterator()), 1);
    fs::remove_all(dir);
    return;
  }
  std::string dir = freshDir("fail");
  std::string file = dir + "/sound.dat";
  // The old file has to exist before the folder is locked down below, because afterwards nothing
  // new can be created there.
  ASSERT_TRUE(files::writeAtomic(file, std::string("ok")));
  ::chmod(dir.c_str(), 0500);  // no new files may be created in the folder
  std::string error;
  EXPECT_FALSE(files::writeAtomic(file, std::string("new"), &error));
  EXPECT_FALSE(error.empty());
  ::chmod(dir.c_str(), 0700);
  EXPECT_EQ(*files::readText(file), "ok");
  // Removal works only because the folder's mode went back to 0700 above; entries of a 0500 folder
  // cannot be deleted by an ordinary user.
  fs::remove_all(dir);
}

TEST(Files, SavePathOverridesAndCreatesFolder) {
  std::string dir = freshDir("save") + "/nested/deeper";
  files::setSavePath(dir);
  EXPECT_EQ(files::savePath(), dir + "/");
  EXPECT_TRUE(fs::is_directory(dir));
  files::setSavePath("");
  files::setApplicationName("river-run");  // the program names its folder and its variable
  ::setenv("RIVER_RUN_DATA_DIR", (dir + "-env").c_str(), 1);
  // The variable's name comes from the application name: river-run in upper case, with the hyphen
  // as an underscore, plus _DATA_DIR. Its value is the save folder itself, with no application
  // folder added below it.
  EXPECT_EQ(files::savePath(), dir + "-env/");
  ::unsetenv("RIVER_RUN_DATA_DIR");
  ::setenv("XDG_DATA_HOME", dir.c_str(), 1);
  // XDG_DATA_HOME is shared by many programs, so here the application name is added as a folder.
  EXPECT_EQ(files::savePath(), dir + "/river-run/");
  ::setenv("XDG_STATE_HOME", dir.c_str(), 1);
  // The log follows the state folder, not the data folder, and the application name serves as both
  // folder and file name.
  EXPECT_EQ(logging::defaultLogPath(), dir + "/river-run/river-run.log");
  ::unsetenv("XDG_STATE_HOME");
  ::unsetenv("XDG_DATA_HOME");
}

// --- hostile save folders --------------------------------------------------------------------------

namespace {
// What can stand at a save file's name besides a regular file.
enum class Hostile { Folder, Fifo, LinkToDevice, LinkToFolder, TooLong };

// ASSERT_ macros return from the function they stand in, so a failure here ends make but not the
// test that called it.
void make(Hostile kind, const std::string& path) {
  switch (kind) {
    case Hostile::Folder:
      fs::create_directories(path);
      break;
    case Hostile::Fifo:
      ASSERT_EQ(::mkfifo(path.c_str(), 0644), 0);
      break;
    case Hostile::LinkToDevice:
      fs::create_symlink("/dev/zero", path);
      break;
    case Hostile::LinkToFolder:
      fs::create_symlink(fs::temp_directory_path(), path);
      break;
    case Hostile::TooLong:
      // One byte past the bound, 4097 for a limit of 4096. The write succeeds: the bound is the
      // reader's, passed to readBytes.
      ASSERT_TRUE(files::writeAtomic(path, std::vector<uint8_t>(files::kMaxSavedFileBytes + 1, 7)));
      break;
  }
}
}  // namespace

// Each kind would trap a plain open and read: a FIFO with no writer blocks on open, and /dev/zero
// has no end. Links are followed before the kind is judged, so a link to a folder is reported as a
// folder.
TEST(Files, ReadsOnlyBoundedRegularFilesAndNeverWaits) {
  const struct {
    Hostile kind;
    const char* says;
  } cases[] = {{Hostile::Folder, "is a folder"},
               {Hostile::Fifo, "is a FIFO"},
               {Hostile::LinkToDevice, "is a device"},
               {Hostile::LinkToFolder, "is a folder"},
               {Hostile::TooLong, "longer than the 4096 bytes"}};
  std::string dir = freshDir("hostile-read");
  for (const auto& c : cases) {
    // The number in the name is the enum's value: 0 for Folder, 1 for Fifo, 2 for LinkToDevice.
    // The checks after the loop rely on this order.
    std::string path = dir + "/profiles-" + std::to_string(int(c.kind)) + ".dat";
    make(c.kind, path);
    std::string error;
    EXPECT_FALSE(files::readBytes(path, files::kMaxSavedFileBytes, &error)) << path;
    EXPECT_NE(error.find(c.says), std::string::npos) << error;
    // A write never goes into a device, a folder or a FIFO: the old entry stays what it was.
    if (c.kind != Hostile::TooLong) {
      EXPECT_FALSE(files::writeAtomic(path, std::string("x"), &error)) << path;
      EXPECT_FALSE(files::appendText(path, "x", &error)) << path;
    }
  }
  EXPECT_TRUE(fs::is_directory(dir + "/profiles-0.dat"));
  EXPECT_TRUE(fs::is_fifo(dir + "/profiles-1.dat"));
  EXPECT_EQ(fs::read_symlink(dir + "/profiles-2.dat"), "/dev/zero");
  std::string error;
  EXPECT_FALSE(files::readBytes(dir + "/missing", 100, &error));
  EXPECT_NE(error.find("No such file"), std::string::npos) << error;
  // Files whose size says 0 are read to their end all the same.
  EXPECT_FALSE(files::readText("/proc/self/status")->empty());
  fs::remove_all(dir);
}

TEST(Files, WritesThroughLinksAndKeepsPermissions) {
  std::string dir = freshDir("links");
  fs::create_directories(dir + "/real");
  std::string target = dir + "/real/profiles.dat", link = dir + "/profiles.dat";
  ASSERT_TRUE(files::writeAtomic(target, std::string("old")));
  ::chmod(target.c_str(), 0600);
  // A relative link is resolved from the folder the link stands in, so this leads to
  // dir/real/profiles.dat whatever the working directory is.
  fs::create_symlink("real/profiles.dat", link);
  ASSERT_TRUE(files::writeAtomic(link, std::string("new")));
  EXPECT_TRUE(fs::is_symlink(link));
  EXPECT_EQ(*files::readText(target), "new");
  // The rename puts a new file in the target's place, so the 0600 set above survives only if
  // writeAtomic carries the old mode over to it.
  EXPECT_EQ(fs::status(target).permissions() & fs::perms::all,
            fs::perms::owner_read | fs::perms::owner_write);
  // A new file gets 0644; a dangling link makes its target.
  fs::create_symlink("real/sound.dat", dir + "/sound.dat");
  ASSERT_TRUE(files::writeAtomic(dir + "/sound.dat", std::string("s")));
  EXPECT_EQ(*files::readText(dir + "/real/sound.dat"), "s");
  // This mode also needs a umask that leaves the read bits alone, such as 022; under 077 the file
  // would be 0600.
  EXPECT_EQ(fs::status(dir + "/real/sound.dat").permissions() & fs::perms::all,
            fs::perms::owner_read | fs::perms::owner_write | fs::perms::group_read | fs::perms::others_read);
  // A loop of links is refused, not followed for ever.
  fs::create_symlink("loop-b", dir + "/loop-a");
  fs::create_symlink("loop-a", dir + "/loop-b");
  std::string error;
  EXPECT_FALSE(files::writeAtomic(dir + "/loop-a", std::string("x"), &error));
  EXPECT_FALSE(error.empty());
  fs::remove_all(dir);
}

TEST(Files, KeepsAnUnreadableFileAsideUnderAFreeName) {
  std::string dir = freshDir("aside");
  std::string file = dir + "/profiles.dat";
  ASSERT_TRUE(files::writeAtomic(file, std::string("damaged")));
  EXPECT_EQ(files::keepAside(file), file + ".bad");
  // The second call finds the original again, so keepAside leaves it in place. Numbering starts at
  // 2 once the plain .bad name is taken, and an earlier kept file is not overwritten.
  EXPECT_EQ(files::keepAside(file), file + ".bad.2");
  // The kept file survives the save that replaces the original.
  ASSERT_TRUE(files::writeAtomic(file, std::string("fresh")));
  EXPECT_EQ(*files::readText(file + ".bad"), "damaged");
  EXPECT_EQ(*files::readText(file), "fresh");
  std::string error;
  EXPECT_EQ(files::keepAside(dir + "/missing", &error), "");
  EXPECT_FALSE(error.empty());
  fs::remove_all(dir);
}

TEST(Files, RemovesOnlyTheTemporariesOfThatFile) {
  std::string dir = freshDir("stale");
  std::string file = dir + "/profiles.dat";
  // Only the first two names fit: a dot, the file's name, .tmp- and six characters. The third
  // belongs to sound.dat, the fourth has a longer ending, and the fifth lacks the leading dot.
  for (const char* name : {".profiles.dat.tmp-a1B2c3", ".profiles.dat.tmp-zzzzzz", ".sound.dat.tmp-a1B2c3",
                           ".profiles.dat.tmp-long-name", "profiles.dat.tmp-a1B2c3"})
    ASSERT_TRUE(files::writeAtomic(dir + "/" + name, std::string("x")));
  // The ending "folder" also has six characters, so the name fits the pattern and only its being a
  // folder spares it.
  fs::create_directories(dir + "/.profiles.dat.tmp-folder");
  EXPECT_EQ(files::removeStaleTemporaries(file), 2);
  // Six entries less the two removed: three files and the folder.
  EXPECT_EQ(std::distance(fs::directory_iterator(dir), fs::directory_iterator()), 4);
  EXPECT_EQ(files::removeStaleTemporaries(file), 0);
  fs::remove_all(dir);
}

// Folders that don't exist yet are created, so new/deeper passes. /proc/self serves as the
// unwritable place because new files are refused there even to root, whom permission bits would
// not stop.
TEST(Files, UsableFolderRefusesFilesDevicesAndReadOnlyPlaces) {
  std::string dir = freshDir("usable");
  ASSERT_TRUE(files::writeAtomic(dir + "/file", std::string("x")));
  const struct {
    std::string path;
    bool usable;
    const char* says;
  } cases[] = {{dir + "/new/deeper", true, ""},
               {dir + "/file", false, "is a file, not a folder"},
               {"/dev/null", false, "is a device, not a folder"},
               {dir + "/file/below", false, "cannot create the folder"},
               {"/proc/self", false, "cannot write in the folder"}};
  for (const auto& c : cases) {
    std::string error;
    EXPECT_EQ(files::usableFolder(c.path, &error), c.usable) << c.path;
    // An empty says text is found at position 0 of any string, so the usable row asks nothing of
    // the message.
    EXPECT_NE(error.find(c.says), std::string::npos) << c.path << ": " << error;
  }
  // Trying whether the folder can be written leaves nothing behind in it.
  EXPECT_EQ(std::distance(fs::directory_iterator(dir + "/new/deeper"), fs::directory_iterator()), 0);
  fs::remove_all(dir);
}

// A planted link in the state or cache folder must not let a download overwrite the file it
// points at: the link itself is replaced. (A 10 KB file of the user's linked as newsdata.dat
// once became the server's 11 bytes.)
TEST(Files, DownloadsAndCachesReplaceALinkAndLeaveItsTarget) {
  testing_support::TempFolder dir;
  const std::string users(10 * 1024, 'u');
  const struct {
    const char* what;
    std::function<bool(const std::string&, std::string*)> write;
  } writers[] = {
      {"a whole file",
       [](const std::string& p, std::string* e) {
         // Links::Replace is what sets downloads and caches apart; without it writeAtomic follows
         // the link, as the end of this test shows.
         return files::writeAtomic(p, std::string("server"), e, files::Links::Replace);
       }},
      {"a file in pieces",
       [](const std::string& p, std::string* e) {
         files::AtomicFile f;
         // The pieces join to "server", the same content as the whole write, so both writers share
         // the checks below. The chain stops at the first failing step, and nothing takes the
         // target's name before commit.
         return f.open(p, files::Links::Replace, e) && f.write("ser", 3, e) && f.write("ver", 3, e) &&
                f.commit(e);
       }},
  };
  for (const auto& w : writers) {
    SCOPED_TRACE(w.what);
    const std::string target = dir.file("notes.txt"), link = dir.file("newsdata.dat");
    ASSERT_TRUE(files::writeAtomic(target, users));
    // In the second round the first writer's regular file stands here, and create_symlink fails on
    // a name that exists. Removing a missing name, as in the first round, is no error.
    fs::remove(link);
    fs::create_symlink(target, link);
    LogCapture log;
    std::string error;
    ASSERT_TRUE(w.write(link, &error)) << error;
    EXPECT_EQ(*files::readText(target), users) << "the user's file is untouched";
    EXPECT_FALSE(fs::is_symlink(link));
    EXPECT_EQ(*files::readText(link), "server");
    EXPECT_TRUE(log.containsText("was a symbolic link"));
  }
  // A save still writes through its link (dotfiles kept elsewhere).
  const std::string target = dir.file("real.dat"), link = dir.file("profiles.dat");
  ASSERT_TRUE(files::writeAtomic(target, std::string("old")));
  fs::create_symlink(target, link);
  ASSERT_TRUE(files::writeAtomic(link, std::string("new")));
  EXPECT_TRUE(fs::is_symlink(link));
  EXPECT_EQ(*files::readText(target), "new");
}

TEST(Files, AWriteInPiecesLeavesTheOldFileUntilItIsCommitted) {
  testing_support::TempFolder dir;
  const std::string path = dir.file("video.mp4");
  ASSERT_TRUE(files::writeAtomic(path, std::string("old video")));
  {
    // The inner block matters: f goes out of scope without a commit, and its destructor has to
    // discard the temporary before the checks that follow.
    files::AtomicFile f;
    ASSERT_TRUE(f.open(path, files::Links::Replace));
    ASSERT_TRUE(f.write("new", 3));
    EXPECT_EQ(*files::readText(path), "old video");
  }  // dropped: a cancelled download
  EXPECT_EQ(*files::readText(path), "old video");
  EXPECT_EQ(files::removeStaleTemporaries(path), 0) << "no temporary is left behind";
}

// Under umask 077 nothing the game makes is readable by others; its folders are 0700 always.
TEST(Files, NewFilesTakeTheUmaskAndFoldersAre0700) {
  testing_support::TempFolder dir;
  // The umask belongs to the whole process, so the old value is kept and put back before the modes
  // are checked.
  const mode_t old = ::umask(077);
  ASSERT_TRUE(files::writeAtomic(dir.file("profiles.dat"), std::string("p")));
  ASSERT_TRUE(files::appendText(dir.file("analytics.jsonl"), "{}\n"));
  ::umask(022);
  ASSERT_TRUE(files::writeAtomic(dir.file("sound.dat"), std::string("s")));
  ASSERT_TRUE(files::makeFolders(dir.file("a/b/c")));
  ::umask(old);
  auto mode = [](const std::string& p) {
    struct stat st {};
    ::stat(p.c_str(), &st);
    return st.st_mode & 0777;
  };
  // A umask of 077 strips all group and other bits, leaving 0600. 022 strips only their write
  // bits, leaving 0644 for sound.dat.
  EXPECT_EQ(mode(dir.file("profiles.dat")), 0600u);
  EXPECT_EQ(mode(dir.file("analytics.jsonl")), 0600u);
  EXPECT_EQ(mode(dir.file("sound.dat")), 0644u);
  // The folders were made under 022, which would let 0755 through, so 0700 is makeFolders' own
  // choice, for the folders on the way as well as the last.
  for (const char* d : {"a", "a/b", "a/b/c"}) EXPECT_EQ(mode(dir.file(d)), 0700u) << d;
}

// On a home the player cannot write (read-only, or another user's), the reason given is the
// real one, not "No such file or directory".
TEST(Files, AFolderThatCannotBeMadeSaysWhy) {
  testing_support::TempFolder dir;
  // The outer folder is opened to 0755 so that the unprivileged user can reach home, while home at
  // 0555 refuses new entries. Making .local inside it is therefore the step that fails.
  fs::create_directories(dir.file("home"));
  ::chmod(dir.path.c_str(), 0755);
  ::chmod(dir.file("home").c_str(), 0555);
  // EXPECT_EXIT runs this in a child process, so giving up root does not touch the other tests.
  // _Exit skips destructors, which keeps the child from cleaning up the folder the parent still
  // uses. Code 3 means the user could not be changed, 1 that the reason was wrong.
  auto attempt = [&] {
    if (::geteuid() == 0 && ::setresuid(65534, 65534, 65534) != 0) std::_Exit(3);  // root writes anywhere
    std::string error;
    files::writeAtomic(dir.file("home/.local/share/quorvane/profiles.dat"), std::string("p"), &error);
    std::fprintf(stderr, "%s\n", error.c_str());
    std::_Exit(error.find("Permission denied") != std::string::npos ? 0 : 1);
  };
  // The message must name home, the folder that refused, rather than the full path that was asked
  // for.
  EXPECT_EXIT(attempt(), ::testing::ExitedWithCode(0), "cannot be made in .*home: Permission denied");
  ::chmod(dir.file("home").c_str(), 0755);
}

TEST(Files, AFolderLockIsHeldByOneHolderAtATime) {
  testing_support::TempFolder dir;
  {
    files::FolderLock first(dir.path);
    ASSERT_TRUE(first.taken()) << first.error();
    // Both holders live in one process, so the lock must also exclude a second holder there, not
    // only another process. heldByAnother tells a busy lock from one that failed for a different
    // reason.
    files::FolderLock second(dir.path);
    EXPECT_FALSE(second.taken());
    EXPECT_TRUE(second.heldByAnother());
  }
  files::FolderLock again(dir.path);
  EXPECT_TRUE(again.taken()) << "the lock goes with its holder";
}
