#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>

#include "app/CommandLine.h"

using app::parseCommandLine;

TEST(CommandLine, ParsesEveryOption) {
  auto r = parseCommandLine({"--headless", "--frames", "120", "--data-dir", "/tmp/q", "--scene", "Scenes/Sandbox",
                             "--seed", "9"});
  ASSERT_EQ(r.error, "");
  EXPECT_TRUE(r.options.headless);
  EXPECT_EQ(r.options.frames, 120);
  EXPECT_EQ(r.options.dataDir, "/tmp/q");
  EXPECT_EQ(r.options.scene, "Scenes/Sandbox");
  EXPECT_EQ(r.options.seed.value_or(0), 9u);
  EXPECT_EQ(parseCommandLine({}).options.scene, "Scenes/Main");
}

TEST(CommandLine, RejectsWrongFlagsAndValues) {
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
  };
  for (auto& c : cases) EXPECT_EQ(parseCommandLine(c.args).error, c.error);
}

namespace {
int run(const std::string& args, std::string* output = nullptr) {
  std::string cmd = std::string(QUORVANE_BINARY) + " " + args + " 2>&1";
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
  EXPECT_EQ(run("--headless --frames 120 --data-dir /tmp/quorvane-cli-test", &out), 0) << out;
  EXPECT_EQ(run("--frames x", &out), 2);
  EXPECT_NE(out.find("usage: quorvane"), std::string::npos) << out;
  EXPECT_EQ(run("--version", &out), 0);
  EXPECT_EQ(out.rfind("quorvane ", 0), 0u) << out;
  EXPECT_EQ(run("--headless --frames 1 --scene Scenes/NoSuchScene", &out), 1);
  EXPECT_NE(out.find("ERROR: no scene template 'Scenes/NoSuchScene'"), std::string::npos) << out;
}
