#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>

#include "engine/platform/Log.h"
#include "engine/platform/UrlOpener.h"

using namespace engine;
namespace fs = std::filesystem;

TEST(UrlOpenerTest, OpensOnlyWebAndStoreAddresses) {
  std::vector<std::string> launched;
  url::setLauncher([&](const std::string& a) {
    launched.push_back(a);
    return true;
  });
  struct Case {
    const char* address;
    bool opens;
    const char* says;  // the refusal's reason
  };
  const char* scheme = "only http, https and market addresses open";
  const Case cases[] = {
      {"https://example.org/privacy", true, ""},
      {"http://example.org/", true, ""},
      {"HTTPS://Example.org/Page", true, ""},
      {"market://details?id=com.example.game", true, ""},
      {"file:///etc/passwd", false, scheme},
      {"javascript:alert(1)", false, scheme},
      {"ftp://example.org/", false, scheme},
      {"--help", false, scheme},
      {"https://", false, "the address has nothing after its scheme"},
      {"https://example.org/a b", false, "the address holds a space"},
      {"https://example.org/\nrm", false, "the address holds a control character"},
      {"mailto:someone@example.org", false, scheme},
      {"", false, "the address is empty"},
  };
  LogCapture logs;
  for (auto& c : cases) {
    SCOPED_TRACE(c.address);
    EXPECT_EQ(url::isAllowed(c.address), c.opens);
    EXPECT_EQ(url::refusal(c.address), c.says);
    EXPECT_EQ(url::open(c.address), c.opens);
    if (!c.opens) {
      EXPECT_TRUE(logs.containsText(std::string("\": ") + c.says));
    }
  }
  url::setLauncher({});
  EXPECT_EQ(launched.size(), 4u);
  EXPECT_EQ(launched[3], "market://details?id=com.example.game");
  EXPECT_TRUE(logs.containsText("WARNING: not opening \"file:///etc/passwd\""));
}

// The real launcher, with a stand-in xdg-open first on PATH that hands its arguments over one
// pipe and then waits on another until the test lets it go: open() returns while the stand-in
// is still running (it does not wait for the browser), or the test never gets to let it go.
TEST(UrlOpenerTest, StartsXdgOpenWithTheAddressAsOneArgumentAndNoShell) {
  fs::path dir = fs::temp_directory_path() / ("quorvane_xdg_" + std::to_string(::getpid()));
  fs::create_directories(dir);
  const std::string said = (dir / "said").string(), go = (dir / "go").string();
  ASSERT_EQ(::mkfifo(said.c_str(), 0600), 0);
  ASSERT_EQ(::mkfifo(go.c_str(), 0600), 0);
  {
    std::ofstream script(dir / "xdg-open");
    script << "#!/bin/sh\nprintf '%s|%s' \"$#\" \"$1\" > '" << said << "'\nread line < '" << go << "'\n";
  }
  fs::permissions(dir / "xdg-open", fs::perms::owner_all);
  std::string oldPath = std::getenv("PATH") ? std::getenv("PATH") : "";
  ::setenv("PATH", (dir.string() + ":" + oldPath).c_str(), 1);
  const std::string address = "https://example.org/p?a=1&b=$(touch%20x);c=`id`|d";
  bool ok = url::open(address);
  ::setenv("PATH", oldPath.c_str(), 1);
  ASSERT_TRUE(ok);
  std::string args;
  {
    std::ifstream in(said);  // blocks until the stand-in writes
    std::getline(in, args, '\0');
  }
  std::ofstream(go) << "done\n";  // lets it end
  EXPECT_EQ(args, "1|" + address);
  fs::remove_all(dir);
}

// The steering bot presses every button a player could, the news popup's too: while opening is
// switched off nothing starts a browser, and the line says why.
TEST(UrlOpenerTest, NothingOpensWhileOpeningIsSwitchedOff) {
  int launched = 0;
  url::setLauncher([&](const std::string&) { return ++launched > 0; });
  url::setOpeningOff("the steering bot is playing");
  LogCapture logs;
  EXPECT_FALSE(url::open("https://store.example/game"));
  EXPECT_TRUE(
      logs.contains("WARNING: not opening \"https://store.example/game\": the steering bot is playing"));
  url::setOpeningOff("");
  EXPECT_TRUE(url::open("https://store.example/game"));
  url::setLauncher({});
  EXPECT_EQ(launched, 1);
}
