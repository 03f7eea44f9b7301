#include <gtest/gtest.h>
#include <sys/stat.h>

#include <filesystem>

#include "engine/platform/Files.h"
#include "engine/platform/Log.h"

using namespace engine;
namespace fs = std::filesystem;

namespace {
std::string freshDir(const char* name) {
  fs::path p = fs::temp_directory_path() / ("quorvane-test-" + std::string(name) + "-" + std::to_string(::getpid()));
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
    EXPECT_EQ(std::distance(fs::directory_iterator(dir), fs::directory_iterator()), 1);
    fs::remove_all(dir);
    return;
  }
  std::string dir = freshDir("fail");
  std::string file = dir + "/sound.dat";
  ASSERT_TRUE(files::writeAtomic(file, std::string("ok")));
  ::chmod(dir.c_str(), 0500);  // no new files may be created in the folder
  std::string error;
  EXPECT_FALSE(files::writeAtomic(file, std::string("new"), &error));
  EXPECT_FALSE(error.empty());
  ::chmod(dir.c_str(), 0700);
  EXPECT_EQ(*files::readText(file), "ok");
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
  EXPECT_EQ(files::savePath(), dir + "-env/");
  ::unsetenv("RIVER_RUN_DATA_DIR");
  ::setenv("XDG_DATA_HOME", dir.c_str(), 1);
  EXPECT_EQ(files::savePath(), dir + "/river-run/");
  ::setenv("XDG_STATE_HOME", dir.c_str(), 1);
  EXPECT_EQ(logging::defaultLogPath(), dir + "/river-run/river-run.log");
  ::unsetenv("XDG_STATE_HOME");
  ::unsetenv("XDG_DATA_HOME");
}
