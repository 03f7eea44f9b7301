// Two runs of the game on one data folder: the first plays a race through the menus with the bot
// and saves the next stage; the second starts on that stage.
#include <gtest/gtest.h>
#include <sys/wait.h>

#include <cstdio>
#include <string>

#include "support/TempFolder.h"

namespace {
int run(const testing_support::TempFolder& home, const std::string& args, std::string& out) {
  const std::string cmd = "env HOME='" + home.path + "' XDG_DATA_HOME='" + home.path +
                          "/data' XDG_STATE_HOME='" + home.path +
                          "/state' QUORVANE_DATA_DIR= " + std::string(QUORVANE_BINARY) + " " + args + " 2>&1";
  FILE* p = ::popen(cmd.c_str(), "r");
  out.clear();
  char buf[512];
  while (size_t n = std::fread(buf, 1, sizeof buf, p)) out.append(buf, n);
  const int status = ::pclose(p);
  return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
}
}  // namespace

TEST(GameJourneyProcess, ASecondRunBeginsAtTheStageTheFirstReached) {
  testing_support::TempFolder home;
  const std::string data = " --headless --seed 7 --data-dir " + home.path + "/save";
  std::string out;
  ASSERT_EQ(run(home, "--autoplay --races 1" + data, out), 0) << out;
  EXPECT_NE(out.find("Main menu: level 1"), std::string::npos) << out;
  ASSERT_NE(out.find("Race: stage 1, victory"), std::string::npos) << out;
  ASSERT_EQ(run(home, "--frames 120" + data, out), 0) << out;
  EXPECT_NE(out.find("Main menu: level 2"), std::string::npos) << out;
}

// A new data folder: the tutorial before the first race only, a countdown before each race and
// the results after each, as the log's "screen:" lines tell.
TEST(GameJourneyProcess, TheFirstMinuteOfANewProfileReadsInTheLog) {
  testing_support::TempFolder home;
  std::string out;
  ASSERT_EQ(run(home, "--autoplay --races 2 --headless --seed 3 --data-dir " + home.path + "/save", out), 0)
      << out;
  std::string screens;
  for (size_t at = out.find("screen: "); at != std::string::npos; at = out.find("screen: ", at + 1))
    screens += out.substr(at + 8, out.find('\n', at) - at - 8) + " ";
  EXPECT_EQ(screens,
            "main tutorial countdown race results "  // the first race, after the tutorial
            "main countdown race results ")          // the second: no tutorial
      << out;
}
