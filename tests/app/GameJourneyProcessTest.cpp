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
