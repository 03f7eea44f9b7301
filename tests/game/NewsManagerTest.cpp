#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <filesystem>
#include <thread>

#include "engine/platform/Files.h"
#include "engine/platform/Image.h"
#include "engine/platform/LaunchOptions.h"
#include "engine/platform/Log.h"
#include "src/services/clNewsManager.h"
#include "support/FileServer.h"
#include "support/HeadlessGame.h"
#include "support/TempFolder.h"

namespace {

using Entry = clNewsManager::stEntry;
// Also the filter in videos(), which tells catalogue requests from the rest.
const std::string kInfo = "/newsfeed/newsinfo.dat";

// The video address is only a path here; serve() makes a full address of it. The last address is
// the one that the tests expect in pStoreURL.
Entry entry(int32_t id, const std::string& name) {
  return {id, name, "/video/" + name + ".mp4", "https://ios.example/" + name,
          "https://store.example/" + name};
}

struct NewsFixture : ::testing::Test {
  testing_support::HeadlessGame game;
  testing_support::FileServer server;
  clNewsManager* news = nullptr;

  // The address is set before any manager exists, so start() finds it in place.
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
  // Creating the manager writes the state file but asks for nothing; the first request comes with
  // the first step.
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
  // The video was stored but not shown, so this launch offers it again and the count stays at one.
  // mShow() is what lets the next launch move on.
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
  // Four launches but two catalogue requests: the first launch and the one that ran past the last
  // entry. The two between them used the stored catalogue.
  EXPECT_EQ(std::count(asked.begin(), asked.end(), kInfo), 2);
}

// The entry with id 67 is passed over once. In a catalogue that holds nothing else, the skip wraps
// round to the same entry, and this time it is taken, so the feed still comes to an end.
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
    // The stored files go first, or the second case would carry on from the first one's entry and
    // catalogue.
    for (const char* f : {"newsdata.dat", "newsinfo.dat", "video.mp4"})
      engine::files::remove(engine::files::statePath() + f);
    serve(c.catalogue);
    // The server remembers requests across cases, so only those after this count belong to the
    // current one.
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
  // The dots in the host name do not count as the start of an extension, so .jpg is added to the
  // end instead of cutting the address short.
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
  // Alpha's picture was on disk before this launch. It is gone, and Beta's reply is no picture and
  // was not stored, while the video can still be shown.
  EXPECT_FALSE(engine::files::exists(engine::files::statePath() + "newsfeed.jpg"));
}

TEST_F(NewsFixture, AnEmptyCatalogueStopsAtAnInvalidIndexWithoutFetching) {
  serve({});
  engine::LogCapture log;
  start();
  run();
  // run() came back through its Analize branch. More frames change neither the state nor the
  // single request, so an empty catalogue does not make the feed ask again and again.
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
  // Takes a port from a server that is closed again when the lambda returns, so that nothing
  // should answer there.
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
    // The manager of the previous case was destroyed at the end of the loop, so the pointer is
    // cleared to keep start() from destroying it again.
    news = nullptr;
    engine::files::remove(engine::files::statePath() + "newsdata.dat");
    engine::launch::set(clNewsManager::cURL_SETTING, c.url);
    engine::LogCapture log;
    start();
    run();
    // Ready means that the run is over, not that it succeeded; mCanShow() tells the two apart.
    EXPECT_EQ(news->pPrgCtrl, clNewsManager::Ready);
    EXPECT_FALSE(news->mCanShow());
    // Matches part of a line, because the wording after "NF: Error: " is left open in the last two
    // cases.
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
  // mShow() saves the state: the first byte is now 1 instead of 9, index 2 is kept, and the last
  // byte has become 1.
  news->mShow();
  EXPECT_EQ(file("newsdata.dat"), (std::vector<uint8_t>{1, 0, 0, 0, 2, 0, 0, 0, 1, 0, 1}));
}

TEST_F(NewsFixture, AShortStateFileIsLoggedAndKeepsWhatWasRead) {
  engine::files::writeAtomic(engine::files::statePath() + "newsdata.dat",
                             std::vector<uint8_t>{1, 0, 0, 0, 3, 0});
  engine::LogCapture log;
  start();
  EXPECT_TRUE(log.containsText("clNewsfeed::mLoadData -> Exception: "));
  // The file ends two bytes into the index. The half-read number is thrown away, so the index
  // stays 0 and does not become 3.
  EXPECT_EQ(news->pData->pEntryIdx, 0);
  EXPECT_FALSE(news->pData->pInfo);
}

TEST(NewsCatalogueTest, NamesAreTrimmedAndTextIsKeptValid) {
  // Spaces, tabs and line ends go from both ends of a text, while the space inside "Sky Hopper"
  // stays. In the second name C3 A9 is a valid UTF-8 pair and is kept; FF, C0 and AF are not valid
  // and become one question mark each.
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
  // One whole entry in front of each damaged tail. The format has no entry count, so the parser
  // takes the appended bytes for a second entry, and the first must survive in all cases.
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
  // The tail is an id and a huge text length with nothing behind it, so Delta can be read and the
  // second entry cannot.
  bytes.insert(bytes.end(), {4, 0, 0, 0, 0xFF, 0xFF, 0xFF, 0xFF, 0x0F});
  server.put(kInfo, bytes);
  engine::LogCapture log;
  start();
  run();
  // A damaged download stops the feed even though Delta was readable, and no video is fetched for
  // it.
  EXPECT_EQ(news->pPrgCtrl, clNewsManager::Null);
  EXPECT_TRUE(log.containsText("clNewsManager::mResolver -> Exception: "));
  EXPECT_FALSE(news->pData->pInfo);  // the next run asks again

  log.clear();
  start();  // the damaged file is on disk now
  EXPECT_TRUE(log.containsText("clNewsManager::mLoadInfo -> Exception: "));
  // Reading from disk is more lenient: the error is logged, but the entries before the damage stay
  // in the list.
  ASSERT_EQ(news->pEntryList.size(), 1u);
  EXPECT_EQ(news->pEntryList[0].pName, "Delta");
}

}  // namespace

namespace {
// A PNG that says it is w x h (only its header: a decoder that checks the size stops there).
std::vector<uint8_t> pngClaiming(uint32_t w, uint32_t h) {
  std::vector<uint8_t> png = engine::image::encodePng(engine::Image(2, 2, engine::Color(0, 0, 1, 1)));
  auto put32 = [&](size_t at, uint32_t v) {
    for (int k = 0; k < 4; ++k) png[at + size_t(k)] = uint8_t(v >> (24 - 8 * k));
  };
  put32(16, w);  // IHDR's width and height
  put32(20, h);
  uint32_t crc = 0xFFFFFFFFu;  // over the chunk's type and data
  for (size_t i = 12; i < 29; ++i) {
    crc ^= png[i];
    for (int k = 0; k < 8; ++k) crc = (crc >> 1) ^ (0xEDB88320u & (0u - (crc & 1u)));
  }
  put32(29, ~crc);
  return png;
}
}  // namespace

// Links planted in the state folder under the feed's file names point at the player's own
// files: the feed replaces the links and never writes into what they point at.
TEST_F(NewsFixture, LinksUnderTheFeedsNamesAreReplacedNotWrittenThrough) {
  serve({entry(5, "Alpha")});
  testing_support::TempFolder home;
  const std::string mine(10 * 1024, 'm');
  for (const char* name : {"video.mp4", "newsinfo.dat", "newsdata.dat"}) {
    const std::string target = home.file(std::string("mine-") + name);
    ASSERT_TRUE(engine::files::writeAtomic(target, mine));
    std::filesystem::create_symlink(target, engine::files::statePath() + name);
  }
  start();
  run();
  ASSERT_TRUE(news->mCanShow());
  for (const char* name : {"video.mp4", "newsinfo.dat", "newsdata.dat"}) {
    SCOPED_TRACE(name);
    EXPECT_EQ(engine::files::readText(home.file(std::string("mine-") + name)).value(), mine);
    EXPECT_FALSE(std::filesystem::is_symlink(engine::files::statePath() + name));
  }
  const std::string video = "video of Alpha";
  EXPECT_EQ(file("video.mp4"), std::vector<uint8_t>(video.begin(), video.end()));
}

// An entry index at the largest int (a damaged state file) moved on to the next entry.
TEST_F(NewsFixture, AnEntryIndexAtTheLargestIntMovesOnWithoutOverflow) {
  const auto fuzzed = engine::files::readBytes(std::string(QUORVANE_TEST_FIXTURES) +
                                               "/hostile/news_newsdata_entry_index_2147483647_overflow.bin")
                          .value();
  // The fuzz input is the state file's length, the catalogue's size, then the file itself.
  ASSERT_EQ(fuzzed[0], 11);
  const std::vector<uint8_t> state(fuzzed.begin() + 2, fuzzed.begin() + 13);
  ASSERT_TRUE(engine::files::writeAtomic(engine::files::statePath() + "newsdata.dat", state));
  serve({entry(5, "Alpha"), entry(9, "Beta")});
  start();
  EXPECT_EQ(news->pData->pEntryIdx, 2147483647);
  run();
  EXPECT_TRUE(news->mItsReady());
  EXPECT_EQ(news->mGetGameTitle(), "Alpha") << "past the end: the catalogue again, from its first entry";
}

// The picture from the server: decoded once, on a worker, and only within 2048 a side (a
// 4096 x 4096 one froze the menu for most of a second, twice).
TEST_F(NewsFixture, TheEntrysPictureIsDecodedOnceWithinItsBounds) {
  serve({entry(5, "Alpha"), entry(6, "Beta")});
  server.put("/video/Alpha.jpg", engine::image::encodePng(engine::Image(8, 4, engine::Color(1, 0, 0, 1))));
  server.put("/video/Beta.jpg", pngClaiming(4096, 4096));
  start();
  run();
  auto first = news->mPicture().get();
  ASSERT_TRUE(first);
  EXPECT_EQ(first->width, 8);
  EXPECT_EQ(news->mPicture().get().get(), first.get()) << "decoded once, then shared";
  start();  // a later run decodes the kept file, once
  auto kept = news->mPicture().get();
  ASSERT_TRUE(kept);
  EXPECT_EQ(kept->pixels, first->pixels);
  news->mShow();
  engine::LogCapture log;
  start();
  run();
  EXPECT_EQ(news->mGetGameTitle(), "Beta");
  EXPECT_TRUE(news->mCanShow()) << "the video still comes";
  EXPECT_FALSE(news->mPicture().get());
  EXPECT_FALSE(engine::files::exists(engine::files::statePath() + "newsfeed.jpg"));
  EXPECT_TRUE(log.containsText("4096 x 4096 pixels is larger than a picture may be"));
}

// A picture larger than the popup shows is kept halved until it fits: 2000 x 20 becomes 1000 x 10,
// each pixel the mean of the four it stands for.
TEST(NewsPictureTest, ALargePictureIsKeptAtTheSizeItIsShown) {
  engine::Image wide(2000, 20, engine::Color(1, 1, 1, 1));
  for (int y = 0; y < 20; ++y)
    for (int x = 0; x < 2000; x += 2) wide.setPixel(x, y, engine::Color(0, 0, 0, 1));
  auto kept = clNewsManager::mDecodePicture(engine::image::encodePng(wide));
  ASSERT_TRUE(kept);
  EXPECT_EQ(kept->width, 1000);
  EXPECT_EQ(kept->height, 10);
  EXPECT_EQ(kept->at(10, 2)[0], 128);  // half black, half white
  EXPECT_EQ(kept->at(10, 2)[3], 255);
}
