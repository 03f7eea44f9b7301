// The executable refuses what it cannot honour at start, and runs on whatever it finds in its save
// folder.
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <sys/wait.h>

#include <cstdio>
#include <filesystem>

#include "engine/platform/Files.h"

namespace fs = std::filesystem;

namespace {
// The command goes through the shell, so env may be a plain VAR=value prefix or an "env VAR=value"
// call, and args are split at spaces unless quoted. Stderr is folded into out because the tests
// look for messages without caring which stream carried them. Returns the exit code, or -1 if
// there was none.
int run(const std::string& args, std::string& out, const std::string& env = "") {
  std::string cmd = env + " " + std::string(QUORVANE_BINARY) + " " + args + " 2>&1";
  FILE* p = ::popen(cmd.c_str(), "r");
  char buf[512];
  out.clear();
  while (size_t n = std::fread(buf, 1, sizeof buf, p)) out.append(buf, n);
  // pclose waits for the child and gives a wait status, which has to be unpacked: an exit code of
  // 2 isn't stored as the plain number 2.
  int status = ::pclose(p);
  return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
}

// The process id keeps two test runs at once out of each other's folders, and the name does the
// same for the tests within one run. Whatever an earlier process with the same id left behind is
// removed first, so the folder starts empty. Each caller deletes it at its end.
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
  // An empty regular file, used twice below: as the data folder itself, and as the parent of a
  // folder that therefore can't be created.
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
  // A refusal is exit code 2 together with its reason. The reason is searched for rather than
  // compared whole, since out holds everything the run printed.
  for (const auto& c : cases) {
    std::string out;
    EXPECT_EQ(run(c.args, out, c.env), 2) << c.args << "\n" << out;
    EXPECT_NE(out.find(c.says), std::string::npos) << c.args << "\n" << out;
  }
  std::string out;
  // Stage 12 is the last one, so the limit of 12 is inclusive.
  EXPECT_EQ(run("--headless --frames 2 --stage 12 --scene Scenes/CourseViewer --data-dir " + dir, out), 0)
      << out;
  fs::remove_all(dir);
}

TEST(HostileStart, AFolderFifoOrDeviceAtTheProfileStillStartsTheGame) {
  const struct {
    // Serves both as the case's label and as the words expected in the game's message.
    const char* what;
    void (*make)(const std::string&);
  } cases[] = {
      {"a folder", [](const std::string& p) { fs::create_directories(p); }},
      {"a FIFO", [](const std::string& p) { ::mkfifo(p.c_str(), 0644); }},
      {"a device", [](const std::string& p) { fs::create_symlink("/dev/zero", p); }},
  };
  for (const auto& c : cases) {
    std::string dir = freshDir("profile");
    // The odd object must be in place before the start. Simply reading it would not do: opening a
    // FIFO that has no writer blocks, and /dev/zero never reaches an end.
    c.make(dir + "/profiles.dat");
    std::string out;
    EXPECT_EQ(run("--headless --frames 5 --scene Managers/ProfileManager --data-dir " + dir, out), 0)
        << c.what << out;
    EXPECT_NE(out.find(std::string("profiles.dat: it is ") + c.what + ", not a regular file"),
              std::string::npos)
        << out;
    // The device case is a symlink, and remove_all deletes the link without following it to
    // /dev/zero.
    fs::remove_all(dir);
  }
}

// Two copies on one data folder: the one closed last would overwrite the other's progress, and
// the second start renamed the first one's live log. The second now says so and leaves.
TEST(HostileStart, ASecondStartOnTheSameDataFolderLeavesTheFirstAlone) {
  std::string dir = freshDir("second");
  // The state path ends in the application's name because the game adds that to XDG_STATE_HOME; a
  // folder given with --data-dir is used as it stands.
  const std::string data = dir + "/data", state = dir + "/state/quorvane";
  fs::create_directories(state);
  fs::create_directories(data);
  engine::files::setApplicationName("quorvane");
  // Held by this process until the test ends, so the copy started below meets a lock that another
  // process owns.
  engine::files::FolderLock first(data);  // the game that runs already
  ASSERT_TRUE(first.taken()) << first.error();
  {
    std::FILE* log = std::fopen((state + "/quorvane.log").c_str(), "w");
    std::fputs("the first copy's log\n", log);
    std::fclose(log);
  }
  std::string out;
  // Finding the game already running isn't an error: the exit code is 0, unlike the 2 of a refused
  // option.
  EXPECT_EQ(run("--headless --frames 3 --data-dir " + data, out, "env XDG_STATE_HOME=" + dir + "/state"), 0)
      << out;
  EXPECT_NE(out.find("quorvane: the game is already running on the data folder " + data), std::string::npos)
      << out;
  std::FILE* log = std::fopen((state + "/quorvane.log").c_str(), "r");
  char line[64] = {};
  ASSERT_TRUE(log && std::fgets(line, sizeof line, log));
  std::fclose(log);
  // fgets keeps the newline, so the whole first line is compared; a log truncated or begun anew by
  // the second copy would differ.
  EXPECT_STREQ(line, "the first copy's log\n");
  EXPECT_FALSE(fs::exists(state + "/quorvane.log.1"));
  EXPECT_FALSE(fs::exists(data + "/profiles.dat"));
  engine::files::setApplicationName("");
  fs::remove_all(dir);
}

// A screenshot is the window's size: one of 16384 x 16384 took 52 s and 4.3 GB.
TEST(HostileStart, AScreenshotTooLargeToWriteQuicklyIsRefused) {
  std::string dir = freshDir("huge");
  // The sizes break the two limits in different ways: 8193x100 is one pixel too wide with under a
  // million pixels, 6000x6000 has sides within bounds but 36 million pixels, and 16384x16384
  // breaks both.
  for (const char* size : {"16384x16384", "8193x100", "6000x6000"}) {
    std::string out;
    EXPECT_EQ(
        run(std::string("--headless --window ") + size + " --screenshot " + dir + "/x.png --data-dir " + dir,
            out),
        2)
        << size;
    EXPECT_NE(out.find("a screenshot is at most 8192 pixels a side and 32 million pixels"), std::string::npos)
        << out;
  }
  EXPECT_FALSE(fs::exists(dir + "/x.png"));
  fs::remove_all(dir);
}

// A clean start of the game to its main menu logs no ERROR line.
TEST(HostileStart, ACleanStartLogsNoErrorLine) {
  std::string dir = freshDir("clean");
  std::string out;
  // The data folder doesn't exist yet, so creating it is part of the clean start. The state folder
  // is redirected to keep the run away from the user's own log.
  ASSERT_EQ(
      run("--headless --frames 240 --data-dir " + dir + "/data", out, "env XDG_STATE_HOME=" + dir + "/state"),
      0)
      << out;
  // Shows that the run got as far as the menu; without it, a game that stopped early would also
  // have no ERROR line.
  EXPECT_NE(out.find("Main menu"), std::string::npos) << out;
  EXPECT_EQ(out.find("ERROR"), std::string::npos) << out;
  fs::remove_all(dir);
}
