#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <thread>

#include "engine/platform/Files.h"
#include "engine/platform/Image.h"
#include "engine/platform/LaunchOptions.h"
#include "engine/platform/Log.h"
#include "src/services/clNewsManager.h"
#include "support/FileServer.h"
#include "support/HeadlessGame.h"

namespace {

using Entry = clNewsManager::stEntry;
const std::string kInfo = "/newsfeed/newsinfo.dat";

Entry entry(int32_t id, const std::string& name) {
  return {id, name, "/video/" + name + ".mp4", "https://ios.example/" + name,
          "https://store.example/" + name};
}

struct NewsFixture : ::testing::Test {
  testing_support::HeadlessGame game;
  testing_support::FileServer server;
  clNewsManager* news = nullptr;

  void SetUp() override { engine::launch::set(clNewsManager::cURL_SETTING, server.url(kInfo)); }

  // Serves a catalogue whose video addresses point at this server, and a video for each entry.
  void serve(std::vector<Entry> entries) {
    for (Entry& e : entries) {
      server.put(e.pURL, "video of " + e.pName);
      e.pURL = server.url(e.pURL);
    }
    server.put(kInfo, clNewsManager::mEncodeInfo(entries));
  }
  // A new run of the game: the old manager goes, a new one reads the state folder.
  void start() {
    if (news) engine::destroyImmediate(&news->object());
    news = game.scene().createObject("NewsManager")->addComponent<clNewsManager>();
  }
  // Steps frames (the downloads run beside them) until the feed is done for this run, or is stuck
  // on an invalid index: the manager leaves Analize in the frame after it enters it otherwise.
  void run() {
    for (bool analysing = false;;) {
      game.step();
      if (news->pPrgCtrl == clNewsManager::Ready || news->pPrgCtrl == clNewsManager::Null) return;
      const bool now = news->pPrgCtrl == clNewsManager::Analize;
      if (now && analysing) return;
      analysing = now;
      std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
  }
  std::vector<uint8_t> file(const std::string& name) const {
    return engine::files::readBytes(engine::files::statePath() + name).value_or(std::vector<uint8_t>{});
  }
  std::vector<std::string> videos() const {
    std::vector<std::string> out;
    for (const std::string& r : server.requests())
      if (r != kInfo && r.find(".jpg") == std::string::npos) out.push_back(r);
    return out;
  }
};

TEST_F(NewsFixture, AWholeCycleOfEntriesAcrossRestarts) {
  serve({entry(5, "Alpha"), entry(67, "Ours"), entry(9, "Beta")});
  start();
  EXPECT_EQ(file("newsdata.dat"), (std::vector<uint8_t>{1, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0}));
  EXPECT_TRUE(server.requests().empty());
  game.step();
  EXPECT_EQ(news->pPrgCtrl, clNewsManager::Idle);  // the catalogue request runs
  run();
  ASSERT_TRUE(news->mItsReady());
  ASSERT_TRUE(news->mCanShow());
  EXPECT_EQ(news->pStoreURL, "https://store.example/Alpha");
  EXPECT_EQ(news->mGetGameTitle(), "Alpha");
  const std::string video = "video of Alpha";
  EXPECT_EQ(file("video.mp4"), std::vector<uint8_t>(video.begin(), video.end()));
  EXPECT_EQ(file("newsdata.dat"), (std::vector<uint8_t>{1, 0, 0, 0, 0, 0, 0, 0, 1, 1, 0}));

  start();  // not shown yet: ready at once, nothing fetched
  run();
  EXPECT_TRUE(news->mCanShow());
  EXPECT_EQ(videos().size(), 1u);
  news->mShow();

  start();  // the next entry is this game's own: skipped
  run();
  EXPECT_EQ(news->mGetGameTitle(), "Beta");
  news->mShow();

  start();  // past the last entry: the catalogue again, then the first entry
  run();
  EXPECT_EQ(news->mGetGameTitle(), "Alpha");
  EXPECT_TRUE(news->mCanShow());
  EXPECT_EQ(videos(), (std::vector<std::string>{"/video/Alpha.mp4", "/video/Beta.mp4", "/video/Alpha.mp4"}));
  const std::vector<std::string> asked = server.requests();
  EXPECT_EQ(std::count(asked.begin(), asked.end(), kInfo), 2);
}

TEST_F(NewsFixture, ThisGamesOwnEntryIsSkippedOnce) {
  struct Case {
    const char* what;
    std::vector<Entry> catalogue;
    std::vector<std::string> fetched;
  };
  const Case cases[] = {
      {"first entry is ours", {entry(67, "Ours"), entry(3, "Gamma")}, {"/video/Gamma.mp4"}},
      {"the only entry is ours: wraps to it", {entry(67, "Ours")}, {"/video/Ours.mp4"}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    for (const char* f : {"newsdata.dat", "newsinfo.dat", "video.mp4"})
      engine::files::remove(engine::files::statePath() + f);
    serve(c.catalogue);
    const size_t before = videos().size();
    start();
    run();
    ASSERT_TRUE(news->mCanShow());
    const std::vector<std::string> asked = videos();
    EXPECT_EQ(std::vector<std::string>(asked.begin() + static_cast<long>(before), asked.end()), c.fetched);
  }
}

// Each entry's picture sits beside its video; only a real picture is kept, and never the last
// entry's for the next one.
TEST_F(NewsFixture, TheEntrysPictureIsFetchedBesideItsVideo) {
  EXPECT_EQ(clNewsManager::mPictureURL("http://a.b/v/12.mp4"), "http://a.b/v/12.jpg");
  EXPECT_EQ(clNewsManager::mPictureURL("http://a.b.c/v/clip"), "http://a.b.c/v/clip.jpg");
  serve({entry(5, "Alpha"), entry(6, "Beta")});
  engine::Image red(4, 4, engine::Color(1, 0, 0, 1));
  server.put("/video/Alpha.jpg", engine::image::encodePng(red));
  server.put("/video/Beta.jpg", "not a picture");
  start();
  run();
  EXPECT_EQ(file("newsfeed.jpg"), engine::image::encodePng(red));
  news->mShow();
  start();
  run();
  EXPECT_EQ(news->mGetGameTitle(), "Beta");
  EXPECT_TRUE(news->mCanShow());
  EXPECT_FALSE(engine::files::exists(engine::files::statePath() + "newsfeed.jpg"));
}

TEST_F(NewsFixture, AnEmptyCatalogueStopsAtAnInvalidIndexWithoutFetching) {
  serve({});
  engine::LogCapture log;
  start();
  run();
  game.step(5);
  EXPECT_EQ(news->pPrgCtrl, clNewsManager::Analize);
  EXPECT_EQ(server.requests(), (std::vector<std::string>{kInfo}));
  EXPECT_TRUE(log.contains("clNewsfeed:Analize -> Invalid EntryIdx"));
  EXPECT_FALSE(news->mCanShow());
  EXPECT_EQ(news->mGetGameTitle(), "");
}

TEST_F(NewsFixture, AFailedCatalogueDownloadEndsTheRunWithNothingToShow) {
  struct Case {
    const char* what;
    std::string url;
    std::string line;
  };
  const int closedPort = [] {
    testing_support::FileServer gone;
    return gone.port();
  }();
  const Case cases[] = {
      {"not on the server", server.url("/missing"), "NF: Error: HTTP 404"},
      {"server down", "http://127.0.0.1:" + std::to_string(closedPort) + kInfo, "NF: Error: "},
      {"not a web address", "file:///etc/passwd", "NF: Error: "},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    news = nullptr;
    engine::files::remove(engine::files::statePath() + "newsdata.dat");
    engine::launch::set(clNewsManager::cURL_SETTING, c.url);
    engine::LogCapture log;
    start();
    run();
    EXPECT_EQ(news->pPrgCtrl, clNewsManager::Ready);
    EXPECT_FALSE(news->mCanShow());
    EXPECT_TRUE(log.containsText(c.line));
    EXPECT_TRUE(log.contains("NF: DownloadFile.Error"));
    EXPECT_FALSE(news->pData->pInfo);
    engine::destroyImmediate(&news->object());
  }
}

TEST_F(NewsFixture, AStoredVersionNineReadsAsOneAndIsSavedAsOne) {
  engine::files::writeAtomic(engine::files::statePath() + "newsdata.dat",
                             std::vector<uint8_t>{9, 0, 0, 0, 2, 0, 0, 0, 1, 0, 0});
  start();
  EXPECT_EQ(news->pData->pVersion, 1);
  EXPECT_EQ(news->pData->pEntryIdx, 2);
  EXPECT_TRUE(news->pData->pInfo);
  news->mShow();
  EXPECT_EQ(file("newsdata.dat"), (std::vector<uint8_t>{1, 0, 0, 0, 2, 0, 0, 0, 1, 0, 1}));
}

TEST_F(NewsFixture, AShortStateFileIsLoggedAndKeepsWhatWasRead) {
  engine::files::writeAtomic(engine::files::statePath() + "newsdata.dat",
                             std::vector<uint8_t>{1, 0, 0, 0, 3, 0});
  engine::LogCapture log;
  start();
  EXPECT_TRUE(log.containsText("clNewsfeed::mLoadData -> Exception: "));
  EXPECT_EQ(news->pData->pEntryIdx, 0);
  EXPECT_FALSE(news->pData->pInfo);
}

TEST(NewsCatalogueTest, NamesAreTrimmedAndTextIsKeptValid) {
  std::vector<Entry> in = {{12, "  Sky Hopper\r\n", " \thttp://v/1 ", "", "market://x  "},
                           {13, "Caf\xC3\xA9 \xFF\xC0\xAF", "", "", ""}};
  std::vector<Entry> out;
  ASSERT_TRUE(clNewsManager::mParseInfo(clNewsManager::mEncodeInfo(in), out, nullptr));
  ASSERT_EQ(out.size(), 2u);
  EXPECT_EQ(out[0], (Entry{12, "Sky Hopper", "http://v/1", "", "market://x"}));
  EXPECT_EQ(out[1].pName, "Caf\xC3\xA9 ???");
}

// Damaged catalogues: the entries before the damage are kept and the reason names the byte.
TEST(NewsCatalogueTest, DamagedCataloguesKeepTheEntriesBeforeTheDamage) {
  const std::vector<uint8_t> good = clNewsManager::mEncodeInfo({{7, "A", "u", "i", "s"}});
  struct Case {
    const char* what;
    std::vector<uint8_t> tail;
    const char* reason;
  };
  const Case cases[] = {
      {"ends inside the app id", {1, 0}, "ends inside a number"},
      {"ends inside a length", {1, 0, 0, 0, 0x80}, "ends inside a text length"},
      {"a length of six groups", {1, 0, 0, 0, 0x80, 0x80, 0x80, 0x80, 0x80, 0x01}, "past five bytes"},
      {"a length past the end", {1, 0, 0, 0, 0xFF, 0xFF, 0xFF, 0xFF, 0x0F, 'a'}, "runs past the end"},
      {"a missing string", {1, 0, 0, 0, 1, 'a', 1, 'b'}, "ends inside a text length"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    std::vector<uint8_t> bytes = good;
    bytes.insert(bytes.end(), c.tail.begin(), c.tail.end());
    std::vector<Entry> out;
    std::string why;
    EXPECT_FALSE(clNewsManager::mParseInfo(bytes, out, &why));
    EXPECT_EQ(out.size(), 1u);
    EXPECT_NE(why.find(c.reason), std::string::npos) << why;
  }
}

TEST_F(NewsFixture, ADamagedCatalogueFromTheNetworkStopsTheFeedAndAStoredOneIsReadInPart) {
  std::vector<uint8_t> bytes = clNewsManager::mEncodeInfo({entry(4, "Delta")});
  bytes.insert(bytes.end(), {4, 0, 0, 0, 0xFF, 0xFF, 0xFF, 0xFF, 0x0F});
  server.put(kInfo, bytes);
  engine::LogCapture log;
  start();
  run();
  EXPECT_EQ(news->pPrgCtrl, clNewsManager::Null);
  EXPECT_TRUE(log.containsText("clNewsManager::mResolver -> Exception: "));
  EXPECT_FALSE(news->pData->pInfo);  // the next run asks again

  log.clear();
  start();  // the damaged file is on disk now
  EXPECT_TRUE(log.containsText("clNewsManager::mLoadInfo -> Exception: "));
  ASSERT_EQ(news->pEntryList.size(), 1u);
  EXPECT_EQ(news->pEntryList[0].pName, "Delta");
}

}  // namespace
