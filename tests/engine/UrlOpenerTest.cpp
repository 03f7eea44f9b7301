#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <thread>

#include "engine/platform/Files.h"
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
    if (!c.opens) EXPECT_TRUE(logs.containsText(std::string("\": ") + c.says));
  }
  url::setLauncher({});
  EXPECT_EQ(launched.size(), 4u);
  EXPECT_EQ(launched[3], "market://details?id=com.example.game");
  EXPECT_TRUE(logs.containsText("WARNING: not opening \"file:///etc/passwd\""));
}

// The real launcher, with a stand-in xdg-open first on PATH that records its arguments.
TEST(UrlOpenerTest, StartsXdgOpenWithTheAddressAsOneArgumentAndNoShell) {
  fs::path dir = fs::temp_directory_path() / ("quorvane_xdg_" + std::to_string(::getpid()));
  fs::create_directories(dir);
  fs::path record = dir / "args.txt";
  {
    std::ofstream script(dir / "xdg-open");
    script << "#!/bin/sh\nprintf '%s|%s' \"$#\" \"$1\" > '" << record.string() << ".tmp'\nmv '"
           << record.string() << ".tmp' '" << record.string() << "'\n";
  }
  fs::permissions(dir / "xdg-open", fs::perms::owner_all);
  std::string oldPath = std::getenv("PATH") ? std::getenv("PATH") : "";
  ::setenv("PATH", (dir.string() + ":" + oldPath).c_str(), 1);
  const std::string address = "https://example.org/p?a=1&b=$(touch%20x);c=`id`|d";
  auto start = std::chrono::steady_clock::now();
  bool ok = url::open(address);
  auto took = std::chrono::steady_clock::now() - start;
  ::setenv("PATH", oldPath.c_str(), 1);
  ASSERT_TRUE(ok);
  EXPECT_LT(took, std::chrono::milliseconds(500));  // it does not wait for the browser
  for (int i = 0; i < 200 && !fs::exists(record); ++i)
    std::this_thread::sleep_for(std::chrono::milliseconds(10));
  EXPECT_EQ(files::readText(record.string()).value_or("<none>"), "1|" + address);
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
