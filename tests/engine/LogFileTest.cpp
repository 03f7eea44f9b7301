/*
 * Checks the text log at two levels: how one line is stamped, and how a log file gives way to the
 * next on disk. The file test works in a folder named by process id and reads the results back
 * through a line splitter. A scope guard keeps its output off stderr.
 */
#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <regex>

#include "engine/platform/Files.h"
#include "engine/platform/Log.h"

using namespace engine;
namespace fs = std::filesystem;

namespace {
// A closing newline makes no empty last entry, so "a\nb\n" gives 2 lines. An unreadable file gives
// an empty list, just like an empty one, so callers check the size before indexing.
std::vector<std::string> linesOf(const fs::path& file) {
  std::vector<std::string> out;
  auto text = files::readText(file.string());
  if (!text) return out;
  size_t start = 0;
  while (start < text->size()) {
    size_t end = text->find('\n', start);
    if (end == std::string::npos) end = text->size();
    out.push_back(text->substr(start, end - start));
    start = end + 1;
  }
  return out;
}

struct QuietLog {
  QuietLog() { logging::setStderr(false); }
  // Runs on an early return from a failed ASSERT too, so later tests get stderr back.
  ~QuietLog() {
    logging::openFile("");
    logging::setStderr(true);
  }
};
}  // namespace

TEST(LogFile, EachLineCarriesATimestampAndTheLevelBeforeTheTextAsLogged) {
  struct Case {
    const char* line;
    const char* level;
  } cases[] = {
      {"ERROR: no scene template 'X'", "ERROR"},
      {"WARNING: the profile was damaged", "WARN "},
      {"Screenshot saved to /tmp/a.png", "INFO "},
      {"An ERROR: later in the line is not a level", "INFO "},
  };
  const std::regex stampRe(R"(^\d{4}-\d\d-\d\d \d\d:\d\d:\d\d\.\d{3} )");
  for (const Case& c : cases) {
    std::string stamped = logging::stamp(c.line);
    EXPECT_TRUE(std::regex_search(stamped, stampRe)) << stamped;
    // Date 10, space 1, time with milliseconds 12 and space 1 make the 24 skipped here. The level
    // is padded to 5, which keeps the texts aligned.
    EXPECT_EQ(stamped.substr(24), std::string(c.level) + " " + c.line);
  }
}

TEST(LogFile, TheLastRunIsKeptAsDotOneAndARunStaysBelowItsLimit) {
  QuietLog quiet;
  fs::path dir = fs::temp_directory_path() / ("quorvane-test-log-" + std::to_string(::getpid()));
  // A failed ASSERT skips the cleanup at the end and process ids come round again, so old files
  // may be here.
  fs::remove_all(dir);
  fs::path file = dir / "quorvane.log";
  ASSERT_TRUE(logging::openFile(file.string()));
  log("first run");
  ASSERT_TRUE(logging::openFile(file.string(), 400));
  log("second run");
  EXPECT_EQ(linesOf(file).size(), 1u);
  ASSERT_EQ(linesOf(fs::path(file.string() + ".1")).size(), 1u);
  EXPECT_NE(linesOf(fs::path(file.string() + ".1"))[0].find("first run"), std::string::npos);
  // A long run: the file is started again before it passes the limit, and says where the rest is.
  for (int i = 0; i < 40; ++i) log("line " + std::to_string(i) + " of a long run");
  // A line takes at least 51 bytes, so 40 lines need over 2000 and the file has to start over
  // several times.
  EXPECT_LE(fs::file_size(file), 400u);
  auto current = linesOf(file);
  ASSERT_FALSE(current.empty());
  EXPECT_NE(current[0].find("earlier lines of this run are in quorvane.log.1"), std::string::npos)
      << current[0];
  EXPECT_NE(current.back().find("line 39 of a long run"), std::string::npos);
  fs::remove_all(dir);
}
