// Challenge links between two runs of the game: the first, headless with the bot, sets a best and
// prints its link; the second races that link (or a file holding it) and says who was faster. A
// link that cannot be raced gives one line and the normal game.
#include <gtest/gtest.h>
#include <sys/wait.h>

#include <cstdio>
#include <fstream>
#include <regex>
#include <string>

#include "support/TempFolder.h"

namespace {
// Runs the executable through the shell and returns its exit code, or -1 when the shell did not
// end by a normal exit; out gets stdout and stderr together. The home and XDG folders point into
// the test's folder, so runs given the same home share that state. The args are pasted in
// unquoted, so the caller must quote anything the shell would split or interpret.
int run(const testing_support::TempFolder& home, const std::string& args, std::string& out) {
  const std::string cmd = "env HOME='" + home.path + "' XDG_DATA_HOME='" + home.path +
                          "/data' XDG_STATE_HOME='" + home.path +
                          "/state' QUORVANE_DATA_DIR= " + std::string(QUORVANE_BINARY) + " " + args + " 2>&1";
  FILE* p = ::popen(cmd.c_str(), "r");
  out.clear();
  char buf[512];
  while (size_t n = std::fread(buf, 1, sizeof buf, p)) out.append(buf, n);
  // The loop above has read to end of file first, so the program cannot be stuck writing to a full
  // pipe while pclose waits for it to end.
  const int status = ::pclose(p);
  return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
}

// Returns the wanted group of the first match, or an empty string when nothing matches, which the
// callers then assert against.
std::string firstMatch(const std::string& aText, const std::string& aPattern, int aGroup = 1) {
  std::smatch m;
  return std::regex_search(aText, m, std::regex(aPattern)) ? m[aGroup].str() : std::string();
}
}  // namespace

TEST(ChallengeProcess, ALinkFromOneRunIsRacedByAnotherThatNamesTheFaster) {
  testing_support::TempFolder home;
  std::string out;
  ASSERT_EQ(run(home, "--headless --autoplay --races 1 --seed 3 --data-dir " + home.path + "/a", out), 0)
      << out;
  const std::string link = firstMatch(out, "challenge: (https://\\S+)");
  ASSERT_FALSE(link.empty()) << "a new best prints its link: " << out;
  EXPECT_LE(link.size(), 2048u);
  // Kept as the printed text, not as a number, because the second run has to show the same digits
  // for the friend.
  const std::string friendTime = firstMatch(out, "Race: stage 1, victory, time ([0-9.]+) s");
  ASSERT_FALSE(friendTime.empty()) << out;

  // The second player races it straight from the link, and again from a file holding it.
  const std::string file = home.path + "/from-a-friend.txt";
  // The temporary stream is closed at the end of this statement, so the link is on disk before the
  // next run opens the file.
  std::ofstream(file) << link << "\n";
  // Both passes use folder b, so the second one starts from a profile that has raced before and
  // must still begin on stage 1.
  for (const std::string& given : {"'" + link + "'", file}) {
    ASSERT_EQ(
        run(home,
            "--headless --autoplay --races 1 --seed 11 --data-dir " + home.path + "/b --challenge " + given,
            out),
        0)
        << out;
    EXPECT_NE(out.find("Race: stage 1,"), std::string::npos) << "the link's stage starts: " << out;
    std::smatch m;
    ASSERT_TRUE(
        std::regex_search(out, m,
                          std::regex("Race against your friend: you ([0-9.]+) s, your friend ([0-9.]+) s: "
                                     "(you were faster|your friend was faster|a tie)")))
        << out;
    EXPECT_EQ(m[2].str(), friendTime);
    const double mine = std::stod(m[1].str()), theirs = std::stod(m[2].str());
    // The expected verdict is worked out from the printed times, so two times that print alike
    // have to be called a tie.
    EXPECT_EQ(m[3].str(), mine < theirs   ? "you were faster"
                          : mine > theirs ? "your friend was faster"
                                          : "a tie");
    EXPECT_NE(out.find("against the ghost: "), std::string::npos)
        << "the summary counts the ghost races: " << out;
  }
}

TEST(ChallengeProcess, ALinkThatCannotBeRacedGivesOneLineAndTheNormalGame) {
  testing_support::TempFolder home;
  std::string out;
  // A damaged link is no reason to fail: the run still exits with 0 after its one race.
  ASSERT_EQ(run(home,
                "--headless --autoplay --races 1 --seed 3 --data-dir " + home.path +
                    "/a --challenge 'https://quorvane.org/play/#challenge=eNrtVFHaEjEMnDa7XUopy7IiP'",
                out),
            0)
      << out;
  EXPECT_NE(
      out.find("quorvane: --challenge: the challenge link is damaged or cut short; starting the normal game"),
      std::string::npos)
      << out;
  EXPECT_NE(out.find("Race: stage 1,"), std::string::npos) << out;
  EXPECT_EQ(out.find("Race against your friend"), std::string::npos) << out;
}
