// The executable refuses what it cannot honour at start, and runs on whatever it finds in its save
// folder.
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <sys/wait.h>

#include <cstdio>
#include <filesystem>

namespace fs = std::filesystem;

namespace {
// Runs the game through the shell and gathers stdout and stderr together in out. env is put ahead
// of the binary, so it must be NAME=value text the shell takes as an assignment. The result is the
// exit status, or -1 when the process ended in another way, such as by a signal.
int run(const std::string& args, std::string& out, const std::string& env = "") {
  std::string cmd = env + " " + std::string(QUORVANE_BINARY) + " " + args + " 2>&1";
  FILE* p = ::popen(cmd.c_str(), "r");
  char buf[512];
  out.clear();
  while (size_t n = std::fread(buf, 1, sizeof buf, p)) out.append(buf, n);
  int status = ::pclose(p);
  return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
}

// The process id in the name keeps test processes running side by side apart, and whatever an
// earlier process with the same id left is removed first.
std::string freshDir(const std::string& name) {
  fs::path p = fs::temp_directory_path() / ("quorvane-start-" + name + "-" + std::to_string(::getpid()));
  fs::remove_all(p);
  fs::create_directories(p);
  return p.string();
}
}  // namespace

TEST(HostileStart, FoldersThatCannotKeepProgressAndMissingStagesAreRefused) {
  std::string dir = freshDir("refuse");
  std::string file = dir + "/a-file";
  // The empty file serves twice: named as the data folder itself, and as the parent of a folder to
  // be created.
  std::FILE* f = std::fopen(file.c_str(), "w");
  std::fclose(f);
  const struct {
    std::string args;
    std::string says;
    std::string env = "";
  } cases[] = {
      {"--data-dir " + file, "quorvane: --data-dir " + file + ": " + file + " is a file, not a folder"},
      {"--data-dir /dev/null", "quorvane: --data-dir /dev/null: /dev/null is a device, not a folder"},
      {"--data-dir " + file + "/below", "cannot create the folder " + file + "/below"},
      {"--data-dir /proc/self", "cannot write in the folder /proc/self"},
      {"--headless --frames 1 --stage 999 --data-dir " + dir,
       "quorvane: --stage 999: the game has 12 stages"},
      // A window run counts the stages beside the video system's start: still refused before
      // any window opens.
      {"--frames 1 --stage 999 --data-dir " + dir, "quorvane: --stage 999: the game has 12 stages",
       "SDL_VIDEODRIVER=offscreen"},
  };
  // A refusal is exit status 2 together with a message that names the cause; either one alone does
  // not pass.
  for (const auto& c : cases) {
    std::string out;
    EXPECT_EQ(run(c.args, out, c.env), 2) << c.args << "\n" << out;
    EXPECT_NE(out.find(c.says), std::string::npos) << c.args << "\n" << out;
  }
  // Stage 12 is the last of the 12, so the check that refuses 999 must still let the upper bound
  // through.
  std::string out;
  EXPECT_EQ(run("--headless --frames 2 --stage 12 --scene Scenes/CourseViewer --data-dir " + dir, out), 0)
      << out;
  fs::remove_all(dir);
}

TEST(HostileStart, AFolderFifoOrDeviceAtTheProfileStillStartsTheGame) {
  const struct {
    const char* what;
    void (*make)(const std::string&);
  } cases[] = {
      {"a folder", [](const std::string& p) { fs::create_directories(p); }},
      {"a FIFO", [](const std::string& p) { ::mkfifo(p.c_str(), 0644); }},
      {"a device", [](const std::string& p) { fs::create_symlink("/dev/zero", p); }},
  };
  // Opening a FIFO that has no writer can block, and /dev/zero never ends, so a plain read of the
  // profile would hang the run. Exit status 0 shows that the game got past it.
  for (const auto& c : cases) {
    std::string dir = freshDir("profile");
    c.make(dir + "/profiles.dat");
    std::string out;
    EXPECT_EQ(run("--headless --frames 5 --scene Managers/ProfileManager --data-dir " + dir, out), 0)
        << c.what << out;
    EXPECT_NE(out.find(std::string("profiles.dat: it is ") + c.what + ", not a regular file"),
              std::string::npos)
        << out;
    fs::remove_all(dir);
  }
}
