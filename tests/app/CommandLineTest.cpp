/*
 * Exercises the command line at two levels. The CommandLine tests call the parser directly and
 * compare the options, the exact error texts, and the help and manual page built from the option
 * table. The Executable tests start the real program through a shell and look at its exit code,
 * its combined output and the files it leaves behind. Most of those go through a helper that gives
 * a run its own temporary folder unless the test passes one in, which it does when files must
 * outlive the run or be found afterwards.
 */
#include <gtest/gtest.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <string>

#include "app/CommandLine.h"
#include "support/TempFolder.h"

using app::parseCommandLine;

// Values here follow their option as separate arguments. The parser reports trouble through the
// error text, so an empty one is asserted before the options are looked at.
TEST(CommandLine, ParsesEveryOption) {
  auto r = parseCommandLine({"--headless", "--frames", "120", "--data-dir", "/tmp/q", "--scene",
                             "Scenes/Sandbox", "--seed", "9", "--max-fps", "0"});
  ASSERT_EQ(r.error, "");
  EXPECT_TRUE(r.options.headless);
  EXPECT_EQ(r.options.frames, 120);
  EXPECT_EQ(r.options.dataDir, "/tmp/q");
  EXPECT_EQ(r.options.scene, "Scenes/Sandbox");
  // The seed is optional; value_or(0) turns a missing one into a plain mismatch with 9 instead of
  // an exception.
  EXPECT_EQ(r.options.seed.value_or(0), 9u);
  // 0 means uncapped and differs from -1, the value when the option is not given, so the two must
  // not be merged.
  EXPECT_EQ(r.options.maxFps, 0);
  EXPECT_EQ(parseCommandLine({}).options.scene, "Scenes/Main");
  EXPECT_EQ(parseCommandLine({}).options.maxFps, -1) << "vsync paces the window unless asked";
}

TEST(CommandLine, ParsesTheWindowAndScreenshotFlags) {
  auto r = parseCommandLine(
      {"--window", "800x600", "--fullscreen", "--screenshot", "/tmp/a.png", "--screenshot-frame", "30"});
  ASSERT_EQ(r.error, "");
  EXPECT_EQ(r.options.windowWidth, 800);
  EXPECT_EQ(r.options.windowHeight, 600);
  EXPECT_TRUE(r.options.fullscreen);
  EXPECT_EQ(r.options.screenshot, "/tmp/a.png");
  EXPECT_EQ(r.options.screenshotFrame, 30);
  // With no arguments the parser gives the defaults: a 576 by 768 window, and frame 1 as the one
  // to capture.
  auto d = parseCommandLine({});
  EXPECT_EQ(d.options.windowWidth, 576);
  EXPECT_EQ(d.options.windowHeight, 768);
  EXPECT_FALSE(d.options.fullscreen);
  EXPECT_EQ(d.options.screenshotFrame, 1);
}

TEST(CommandLine, ParsesTheBotAndRaceCount) {
  auto r = parseCommandLine({"--autoplay", "--races", "12"});
  ASSERT_EQ(r.error, "");
  EXPECT_TRUE(r.options.autoplay);
  EXPECT_EQ(r.options.races, 12);
  EXPECT_FALSE(parseCommandLine({}).options.autoplay);
  EXPECT_EQ(parseCommandLine({}).options.races, 0);
  // --autoplay is left out on purpose of these argument lists: naming a bot has to switch it on by
  // itself.
  for (const char* skill : {"expert", "novice", "none", "drift"}) {
    auto b = parseCommandLine({"--bot", skill, "--same-stage"});
    ASSERT_EQ(b.error, "") << skill;
    EXPECT_EQ(b.options.bot, skill);
    EXPECT_TRUE(b.options.autoplay) << "a bot plays";
    EXPECT_TRUE(b.options.sameStage);
  }
  EXPECT_FALSE(parseCommandLine({}).options.sameStage);
}

TEST(CommandLine, RejectsWrongFlagsAndValues) {
  // One argument list with the full message it must produce, compared word for word. A value that
  // is absent and one that is empty are different mistakes: "--frames" alone needs a value, while
  // "--frames=" has one and is refused as not a number (got '').
  struct Case {
    std::vector<std::string> args;
    const char* error;
  } cases[] = {
      {{"--bogus"}, "unknown option '--bogus'"},
      {{"--frames"}, "--frames needs a value"},
      {{"--frames", "ten"}, "--frames takes a whole number of frames, 0 or more (got 'ten')"},
      {{"--frames", "-3"}, "--frames takes a whole number of frames, 0 or more (got '-3')"},
      {{"--seed", "1x"}, "--seed takes a whole number, 0 or more (got '1x')"},
      {{"--scene", ""}, "--scene needs a template path"},
      {{"extra"}, "unknown option 'extra'"},
      {{"--window", "800"}, "--window takes WIDTHxHEIGHT in pixels, each 16 to 16384 (got '800')"},
      {{"--window", "0x600"}, "--window takes WIDTHxHEIGHT in pixels, each 16 to 16384 (got '0x600')"},
      {{"--window", "axb"}, "--window takes WIDTHxHEIGHT in pixels, each 16 to 16384 (got 'axb')"},
      {{"--screenshot", ""}, "--screenshot needs a file name"},
      {{"--screenshot-frame", "0"}, "--screenshot-frame takes a frame number, 1 or more (got '0')"},
      {{"--headless=yes"}, "--headless takes no value (got '--headless=yes')"},
      {{"--frames="}, "--frames takes a whole number of frames, 0 or more (got '')"},
      {{"--data-dir="}, "--data-dir needs a folder"},
      {{"--resources"}, "--resources needs a value"},
      {{"--sceen=Scenes/Main"}, "unknown option '--sceen'"},
      {{"--max-fps", "-1"},
       "--max-fps takes a whole number of frames a second, 0 (uncapped) or more (got '-1')"},
      {{"--races", "0"}, "--races takes a number of races, 1 or more (got '0')"},
      {{"--races"}, "--races needs a value"},
      {{"--bot", "pro"}, "--bot takes expert, novice, none or drift (got 'pro')"},
      {{"--same-stage=1"}, "--same-stage takes no value (got '--same-stage=1')"},
      {{"--news-url", "file:///etc/passwd"},
       "--news-url takes an http:// or https:// address (got 'file:///etc/passwd')"},
      {{"--news-url", "https:x"}, "--news-url takes an http:// or https:// address (got 'https:x')"},
  };
  for (auto& c : cases) EXPECT_EQ(parseCommandLine(c.args).error, c.error);
}

TEST(CommandLine, LongOptionsTakeTheirValueAfterAnEqualsSignToo) {
  // Both spellings are mixed in one call, --resources with a separate value among options joined
  // by '=', so accepting one form must not disturb the other.
  auto r = parseCommandLine({"--frames=30", "--window=800x600", "--scene=Scenes/A=B", "--resources", "/a:/b",
                             "--seed=7", "--news-url=https://news.example/newsfeed/newsinfo.dat"});
  ASSERT_EQ(r.error, "");
  EXPECT_EQ(r.options.newsUrl, "https://news.example/newsfeed/newsinfo.dat");
  EXPECT_EQ(r.options.frames, 30);
  EXPECT_EQ(r.options.windowWidth, 800);
  EXPECT_EQ(r.options.scene, "Scenes/A=B");  // only the first '=' splits
  EXPECT_EQ(r.options.resources, "/a:/b");
  EXPECT_EQ(r.options.seed.value_or(0), 7u);
}

// --help and the manual page come from the one table the parser reads: every option it accepts
// is in both, every key and controller row too.
TEST(CommandLine, HelpAndManualPageListEveryOptionTheParserTakes) {
  const std::string help = app::usage(), man = app::manPage("1.2.3");
  // Escapes hyphens the way the manual page writes them. The step of 2 skips the backslash and the
  // hyphen just written: in "a-b" the hyphen at 1 becomes "\-" and the search resumes at 3, on the
  // 'b'. A step of 1 would find the same hyphen again without end.
  auto roffed = [](std::string s) {
    for (size_t i = 0; (i = s.find('-', i)) != std::string::npos; i += 2) s.replace(i, 1, "\\-");
    return s;
  };
  for (const app::OptionRow& o : app::optionTable()) {
    std::string arg = o.name;
    if (o.value) arg += std::string(" ") + o.value;
    // The two spaces before and the one after tie the match to a complete entry, so a longer
    // option that merely begins with the same letters does not count.
    EXPECT_NE(help.find("  " + arg + " "), std::string::npos) << arg;
    EXPECT_NE(man.find("\\fB" + roffed(o.name) + "\\fR"), std::string::npos) << o.name;
    // The parser knows the row by its name: a switch takes nothing, an option a value.
    auto r = parseCommandLine({o.name});
    // A null value marks a switch. Given alone, a switch parses cleanly, while an option with a
    // value must complain that it is missing; either result also shows that the parser knows the
    // name.
    if (o.value)
      EXPECT_EQ(r.error, std::string(o.name) + " needs a value");
    else
      EXPECT_EQ(r.error, "");
  }
  for (const auto* table : {&app::keyTable(), &app::controllerTable()})
    for (const app::HelpRow& k : *table) {
      EXPECT_NE(help.find(k.what), std::string::npos) << k.what;
      EXPECT_NE(man.find(roffed(k.what)), std::string::npos) << k.what;
    }
  // rfind with position 0 can match only at the very start, so this is a "begins with" test.
  EXPECT_EQ(man.rfind(".\\\"", 0), 0u) << "starts with a comment line";
  EXPECT_NE(man.find(".TH QUORVANE 6 \"\" \"quorvane 1.2.3\""), std::string::npos);
  EXPECT_TRUE(parseCommandLine({"-h"}).options.help);
}

namespace {
// Each run of the executable gets its own fresh data, state and home folder, removed afterwards,
// so that a test never writes into the user's real folders or a fixed path under /tmp.
using testing_support::TempFolder;

// Returns the exit code, or -1 if the shell did not exit normally. Without a folder the run uses
// its own, which is gone when this returns, so a test that inspects files afterwards must pass
// one. The output may be null when only the code matters.
int run(const std::string& args, std::string* output = nullptr, const TempFolder* folder = nullptr) {
  TempFolder own;
  const std::string& dir = folder ? folder->path : own.path;
  std::string cmd = "env HOME='" + dir + "' XDG_DATA_HOME='" + dir + "/data' XDG_STATE_HOME='" + dir +
                    "/state' QUORVANE_DATA_DIR= " + std::string(QUORVANE_BINARY) + " " + args + " 2>&1";
  FILE* p = ::popen(cmd.c_str(), "r");
  std::string out;
  char buf[512];
  while (size_t n = std::fread(buf, 1, sizeof buf, p)) out.append(buf, n);
  int status = ::pclose(p);
  if (output) *output = out;
  return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
}
}  // namespace

TEST(Executable, RunsHeadlessAndReportsBadFlags) {
  std::string out;
  TempFolder folder;
  // The folder is passed in so that the log can still be looked for after the run.
  EXPECT_EQ(run("--headless --frames 120", &out, &folder), 0) << out;
  EXPECT_TRUE(std::filesystem::exists(folder.path + "/state/quorvane/quorvane.log")) << out;
  // A wrong option is named in one line, with where to look, not followed by the whole help.
  EXPECT_EQ(run("--frames x", &out), 2);
  EXPECT_EQ(out,
            "quorvane: --frames takes a whole number of frames, 0 or more (got 'x')\n"
            "Try 'quorvane --help' for more information.\n");
  EXPECT_EQ(run("--version", &out), 0);
  EXPECT_EQ(out.rfind("quorvane ", 0), 0u) << out;
  // A scene that does not exist is found only after the arguments have parsed, and gives exit code
  // 1 where a wrong option gives 2.
  EXPECT_EQ(run("--headless --frames 1 --scene Scenes/NoSuchScene", &out), 1);
  EXPECT_NE(out.find("ERROR: no scene template 'Scenes/NoSuchScene'"), std::string::npos) << out;
}

TEST(Executable, WritesAScreenshotOfTheSandboxHeadless) {
  TempFolder folder;
  std::string path = folder.path + "/sandbox.png";
  std::string out;
  ASSERT_EQ(run("--headless --scene Scenes/Sandbox --window 288x384 --screenshot " + path +
                    " --screenshot-frame 3 --data-dir " + folder.path + "/save",
                &out, &folder),
            0)
      << out;
  EXPECT_NE(out.find("Screenshot written to " + path), std::string::npos) << out;
  FILE* f = std::fopen(path.c_str(), "rb");
  ASSERT_TRUE(f) << out;
  // 24 bytes reach exactly to the end of the height: 8 of signature, 4 of chunk length, 4 of chunk
  // type, then 4 each for width and height.
  unsigned char head[24] = {};
  size_t n = std::fread(head, 1, sizeof head, f);
  std::fclose(f);
  ASSERT_EQ(n, sizeof head);
  EXPECT_EQ(head[1], 'P');  // PNG signature, then the IHDR width and height (big-endian)
  // Width 288 is stored as the bytes 0, 0, 1, 32, and 1 * 256 + 32 gives 288 back; height 384 is
  // 0, 0, 1, 128.
  EXPECT_EQ((head[16] << 24) | (head[17] << 16) | (head[18] << 8) | head[19], 288);
  EXPECT_EQ((head[20] << 24) | (head[21] << 16) | (head[22] << 8) | head[23], 384);
  // An unwritable path must make the run fail with code 1, not just log the error.
  EXPECT_EQ(run("--headless --screenshot /nonexistent-dir/x.png", &out), 1) << out;
  EXPECT_NE(out.find("ERROR: cannot write the screenshot"), std::string::npos) << out;
}

TEST(Executable, HelpAndVersionTellAPlayerWhatTheyNeed) {
  std::string out;
  EXPECT_EQ(run("--help", &out), 0);
  // Plain substrings, so the help may be laid out anew as long as these keys, variables and file
  // names stay in it.
  for (const char* needed : {"F11 or Alt+Enter (either Enter key)", "F12", "F3", "QUORVANE_RESOURCES",
                             "SDL_VIDEODRIVER", "XDG_PICTURES_DIR", "quorvane.log.1", "--resources", "Escape",
                             "Enter or Space", "A and D", "Start", "shoulder"})
    EXPECT_NE(out.find(needed), std::string::npos) << needed << " missing from --help:\n" << out;
  EXPECT_EQ(run("--version", &out), 0);
  EXPECT_NE(out.find("\nCopyright"), std::string::npos) << out;
  EXPECT_NE(out.find("MIT"), std::string::npos) << out;
}

TEST(Executable, WithoutADisplayItRunsHeadlessForAWhileAndKeepsTheLastRunsLog) {
  // The process id keeps test processes running side by side apart. The folder is made by hand and
  // shared by both runs below, since the second must find the log of the first.
  std::string dir = ::testing::TempDir() + "quorvane-nodisplay-" + std::to_string(::getpid());
  // The display variables are removed and no --headless is given, so the program itself has to
  // notice that there is no display.
  std::string env = "env -u DISPLAY -u WAYLAND_DISPLAY -u SDL_VIDEODRIVER XDG_STATE_HOME=" + dir +
                    "/state QUORVANE_DATA_DIR=" + dir + "/data ";
  // The macro is joined to the text after it at compile time, so it has to expand to a string
  // literal.
  std::string cmd = env + QUORVANE_BINARY " 2>&1";
  // Two runs are needed because the first has no earlier log to keep; the second must move that
  // log to quorvane.log.1 and write a new one.
  for (int runNo = 0; runNo < 2; ++runNo) {
    FILE* p = ::popen(cmd.c_str(), "r");
    std::string out;
    char buf[512];
    while (size_t n = std::fread(buf, 1, sizeof buf, p)) out.append(buf, n);
    int status = ::pclose(p);
    ASSERT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << out;
    EXPECT_NE(out.find("No display found: running headless for 600 frames"), std::string::npos) << out;
    EXPECT_NE(out.find("Ctrl+C stops it"), std::string::npos) << out;
  }
  auto last = std::filesystem::path(dir) / "state/quorvane/quorvane.log.1";
  EXPECT_TRUE(std::filesystem::exists(last));
  EXPECT_TRUE(std::filesystem::exists(std::filesystem::path(dir) / "state/quorvane/quorvane.log"));
  std::filesystem::remove_all(dir);
}
