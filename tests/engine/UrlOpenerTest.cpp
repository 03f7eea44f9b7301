/*
 * Checks which addresses may be opened and how they are handed to the system. The first test swaps
 * in a launcher that only records; the second runs the real one against a substitute xdg-open and
 * reads back what it was given.
 */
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
  };
  const Case cases[] = {
      {"https://example.org/privacy", true},
      {"http://example.org/", true},
      {"HTTPS://Example.org/Page", true},
      {"market://details?id=com.example.game", true},
      {"file:///etc/passwd", false},
      {"javascript:alert(1)", false},
      {"ftp://example.org/", false},
      {"--help", false},
      {"https://", false},
      {"https://example.org/a b", false},
      {"https://example.org/\nrm", false},
      {"mailto:someone@example.org", false},
      {"", false},
  };
  LogCapture logs;
  for (auto& c : cases) {
    SCOPED_TRACE(c.address);
    EXPECT_EQ(url::isAllowed(c.address), c.opens);
    EXPECT_EQ(url::open(c.address), c.opens);
  }
  // Clears the recorder, which refers to the local list, so that the next test gets the real
  // launcher.
  url::setLauncher({});
  // Four rows are allowed, so a fifth entry would mean that a refused address had reached the
  // launcher.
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
    // The script writes to a .tmp file and then renames it, so the wait below never finds a
    // half-written record.
    script << "#!/bin/sh\nprintf '%s|%s' \"$#\" \"$1\" > '" << record.string() << ".tmp'\nmv '"
           << record.string() << ".tmp' '" << record.string() << "'\n";
  }
  fs::permissions(dir / "xdg-open", fs::perms::owner_all);
  std::string oldPath = std::getenv("PATH") ? std::getenv("PATH") : "";
  ::setenv("PATH", (dir.string() + ":" + oldPath).c_str(), 1);
  // A shell would act on the $( ), backticks, semicolon, bar and ampersand here; the record must
  // show them unchanged, as one argument.
  const std::string address = "https://example.org/p?a=1&b=$(touch%20x);c=`id`|d";
  auto start = std::chrono::steady_clock::now();
  bool ok = url::open(address);
  auto took = std::chrono::steady_clock::now() - start;
  ::setenv("PATH", oldPath.c_str(), 1);
  ASSERT_TRUE(ok);
  EXPECT_LT(took, std::chrono::milliseconds(500));  // it does not wait for the browser
  // Polls for up to about 2 s, because the script may still be running after open has returned.
  for (int i = 0; i < 200 && !fs::exists(record); ++i)
    std::this_thread::sleep_for(std::chrono::milliseconds(10));
  EXPECT_EQ(files::readText(record.string()).value_or("<none>"), "1|" + address);
  fs::remove_all(dir);
}
