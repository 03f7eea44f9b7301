/*
 * Checks the services around the game on a desktop: phone and iOS helpers, network check,
 * screenshots, ads, leaderboards, achievements and analytics. A headless game supplies the scene
 * and a save folder, and many results are read back from the files the services write there. The
 * phone's behaviour is off until a test switches it on with mSetPhoneDevice(), and some services
 * answer differently afterwards. Several of them keep static state or a single instance, which the
 * fixture resets after each test.
 */
#include <gtest/gtest.h>

#include <regex>

#include "engine/input/Input.h"
#include "engine/platform/DeviceInfo.h"
#include "engine/platform/Files.h"
#include "engine/platform/Log.h"
#include "engine/platform/UrlOpener.h"
#include "engine/render/RenderSetup.h"
#include "src/core/clGameData.h"
#include "src/core/clGameDefs.h"
#include "src/services/clAdManager.h"
#include "src/services/clAnalytics.h"
#include "src/services/clAndroidTools.h"
#include "src/services/clGameCenter.h"
#include "src/services/clGameCenterWrapper.h"
#include "src/services/clIOSTools.h"
#include "src/services/clTakeStoreScreenshots.h"
#include "src/util/clAuxFunctions.h"
#include "support/HeadlessGame.h"

// Gives the leaderboard test a way to sign in at a moment of its choosing, so that it can report a
// score both before and after.
struct clGameCenterWrapperAccess {
  static void signIn(clGameCenterWrapper& w) { w.GooglePlaySignIn(); }
};
// Lets a test load the achievements directly instead of waiting for the client to do it.
struct clGameCenterAccess {
  static void load(clGameCenter& c) { c.mLoadAchievements(); }
};

namespace {
struct DeviceTest : ::testing::Test {
  testing_support::HeadlessGame game;
  // These three are static and would outlive the game object: a phone mode, a sign-in or a client
  // left over would change the next test's results.
  void TearDown() override {
    clAndroidTools::mClearPhoneDevice();
    clGameCenterWrapper::isGooglePlaySignedIn = false;
    clGameCenter::mDropInstance();
  }
  std::string stateFile(const std::string& name) const {
    // A file that was not written reads as an empty string, so comparing with "" means nothing was
    // recorded.
    return engine::files::readText(game.savedFile(name)).value_or("");
  }
};
}  // namespace

TEST_F(DeviceTest, HeadlessGivesTheOtherPlatformsAnswers) {
  EXPECT_FALSE(clAndroidTools::mIsAndroid());
  EXPECT_EQ(clAndroidTools::mGetAndroidLocaleLanguageCode(),
            "Not on Android Platform when requesting locale");
  EXPECT_EQ(clAndroidTools::mGetAndroidLocaleCountryCode(), "Not on Android Platform when requesting locale");
  EXPECT_FALSE(clAndroidTools::mIsConnected());
  EXPECT_EQ(clAndroidTools::mGetProductSKU("noads"), "");
  EXPECT_EQ(clAndroidTools::mGetGoogleLeaderboardID(), "");
  // Capturing starts here, so the empty log below speaks for the four calls that follow.
  engine::LogCapture log;
  clAndroidTools::mCallFacebook();                          // nothing opens
  clIOSTools::mShareMedia("score", "https://example.org");  // the iOS side does nothing
  clIOSTools::mShareMedia("score", "https://example.org", engine::Image(2, 2));
  clIOSTools::mCallFacebook();
  EXPECT_TRUE(log.lines().empty());
  EXPECT_TRUE(clIOSTools::mGetNetworkAvailability());
  EXPECT_EQ(clIOSTools::mGetCountryCode(), "");
  EXPECT_EQ(clIOSTools::mGetFreeMemory(), 0);
  // The result comes back through the second argument. A starting value shows that the call leaves
  // it alone.
  std::string sku = "kept";
  clIOSTools::mGetProductSKU("p", sku);
  EXPECT_EQ(sku, "kept");
}

TEST_F(DeviceTest, InAWindowTheDesktopAnswersAsThePhone) {
  clAndroidTools::mSetPhoneDevice(true);
  const char* saved = std::getenv("LC_ALL");
  // Copied at once, because the pointer from getenv() may become invalid when setenv() changes the
  // variable.
  const std::string keep = saved ? saved : "";
  // The part before the underscore is the language and the part after it, up to the dot, the
  // country: "pt" and "BR".
  setenv("LC_ALL", "pt_BR.UTF-8", 1);
  EXPECT_EQ(clAndroidTools::mGetAndroidLocaleLanguageCode(), "pt");
  EXPECT_EQ(clAndroidTools::mGetAndroidLocaleCountryCode(), "BR");
  engine::LogCapture log;
  clGameData::mInitiate();
  EXPECT_TRUE(log.contains("Country: BR Language: pt"));
  EXPECT_EQ(clGameData::pLocalization.pLanguageIdx, 0);  // the codes never choose the texts
  // The localization is static; this undoes what mInitiate() put there.
  clGameData::pLocalization = {};
  if (saved)
    setenv("LC_ALL", keep.c_str(), 1);
  else
    unsetenv("LC_ALL");

  // Compared with the machine's own answer and not with a fixed value, so the test holds with and
  // without a network.
  EXPECT_EQ(clAndroidTools::mIsConnected(), engine::device::hasNetworkRoute());
  std::vector<std::string> opened;
  // Stands in for the browser: it records the address and reports success.
  engine::url::setLauncher([&](const std::string& address) {
    opened.push_back(address);
    return true;
  });
  clAndroidTools::mCallFacebook();
  // The launcher refers to a local variable, so it is taken out before that goes out of scope.
  engine::url::setLauncher(nullptr);
  EXPECT_EQ(opened, (std::vector<std::string>{clGameDefs::cBRASSLOOM_TWITTER_PAGE}));
}

TEST_F(DeviceTest, NetworkCheckFailsQuietly) {
  // The address is a static setting, put back at the end for the tests that follow.
  const std::string saved = clAuxFunctions::pNetworkCheckUrl;
  clAuxFunctions::pNetworkCheckUrl = "http://127.0.0.1:9/";  // nothing listens there
  EXPECT_FALSE(clAuxFunctions::mIsNetworkAvailable());
  clAuxFunctions::pNetworkCheckUrl = "ftp://example.org/";  // not fetched at all
  EXPECT_FALSE(clAuxFunctions::mIsNetworkAvailable());
  clAuxFunctions::pNetworkCheckUrl = saved;
}

TEST_F(DeviceTest, SharedScreenshotsAreNamedBySecond) {
  engine::Image img(4, 2, engine::Color(1, 0, 0, 1));
  const std::string a = clAndroidTools::ShareScreenshot(img, "OMG! I scored", "Quorvane");
  ASSERT_FALSE(a.empty());
  // The save folder is cut off the front, which leaves the bare name: groups of four, two, two and
  // six digits joined by dashes, then ".png". The folder path must end in a slash for this to
  // match.
  EXPECT_TRUE(
      std::regex_match(a.substr(game.saveDir().size()), std::regex(R"(\d{4}-\d{2}-\d{2}-\d{6}\.png)")))
      << a;
  // Reading the file back proves that a real image was written, not just a name returned.
  auto back = engine::image::loadFile(a);
  ASSERT_TRUE(back);
  EXPECT_EQ(back->width, 4);
}

TEST_F(DeviceTest, StoreScreenshotNames) {
  // The number is padded to two digits: 1 gives "01", 11 stays as it is.
  EXPECT_EQ(clTakeStoreScreenshots::mFileName(1), "screen_01.png");
  EXPECT_EQ(clTakeStoreScreenshots::mFileName(9), "screen_09.png");
  EXPECT_EQ(clTakeStoreScreenshots::mFileName(11), "screen_11.png");
  // Two pixels side by side, the right one blue. Scaled by 3, each becomes a 3 by 3 block: (5, 2)
  // falls in source pixel 5 / 3 = 1 and is blue, (2, 2) in source pixel 0 and is still the empty
  // colour.
  engine::Image small(2, 1);
  small.setPixel(1, 0, engine::Color(0, 0, 1, 1));
  engine::Image big = clTakeStoreScreenshots::mScaleUp(small, 3);
  EXPECT_EQ(big.width, 6);
  EXPECT_EQ(big.height, 3);
  EXPECT_EQ(big.pixel(5, 2), engine::Color(0, 0, 1, 1));
  EXPECT_EQ(big.pixel(2, 2), engine::Color(0, 0, 0, 0));
}

TEST_F(DeviceTest, StoreScreenshotOnReleasingA) {
  engine::RenderOptions o;
  o.mode = engine::RenderMode::Offscreen;
  o.width = 40;
  o.height = 30;
  auto script = std::make_unique<engine::ScriptedInput>();
  const int now = engine::time().frameCount;
  // The tap is set two frames ahead, so that the tool is already in the scene when it comes; the
  // five steps below run past the release.
  script->tapKey(now + 2, engine::KeyCode::A);
  o.input = std::move(script);
  std::string error;
  // Without an offscreen GL context there is no picture to take, so the test is skipped, not
  // failed.
  if (!engine::installRendering(game.scene(), std::move(o), &error))
    GTEST_SKIP() << "no offscreen GL: " << error;
  game.scene().createObject("Tool")->addComponent<clTakeStoreScreenshots>();
  // The counter is static and may not start at zero, so the test looks at its increase and derives
  // the file name from it.
  const int32_t before = clTakeStoreScreenshots::DEBUG_storeScreenshotID;
  game.step(5);
  EXPECT_EQ(clTakeStoreScreenshots::DEBUG_storeScreenshotID, before + 1);
  const std::string path = game.saveDir() + "screenshots/" + clTakeStoreScreenshots::mFileName(before + 1);
  auto shot = engine::image::loadFile(path);
  ASSERT_TRUE(shot) << path;
  // The picture is three times the render size: 40 * 3 = 120 wide and 30 * 3 = 90 high.
  EXPECT_EQ(shot->width, 120);
  EXPECT_EQ(shot->height, 90);
}

TEST_F(DeviceTest, AdManagerIsEmptyAndReadsItsRequest) {
  auto o = game.instantiate("Managers/AdManager");
  ASSERT_TRUE(o);
  clAdManager* ads = o->getComponent<clAdManager>();
  ASSERT_NE(ads, nullptr);
  EXPECT_FALSE(ads->pRequest.pInterstitial);
  EXPECT_FALSE(ads->mIsInterstitialLoaded());
  EXPECT_FALSE(ads->mIsVideoRewardLoaded());
}

// A score is recorded only when the phone's behaviour is on and the user has signed in. The test
// opens these two gates one after the other and reports a score at each stage.
TEST_F(DeviceTest, LeaderboardWrapperIsSilentUntilSignedIn) {
  clGameCenterWrapper& w = clGameCenterWrapper::pInstance();
  EXPECT_EQ(w.googlePlayActionRequestType, clGameCenterWrapper::GOOGLE_ACTION_NONE);
  engine::LogCapture log;
  w.mReportScore(1200, "SCORE");
  EXPECT_TRUE(log.lines().empty());
  EXPECT_FALSE(w.mIsUserAuthenticated());
  EXPECT_EQ(stateFile("gameservice.jsonl"), "");

  clAndroidTools::mSetPhoneDevice(true);  // in a window the desktop plays the phone
  w.mReportScore(1200, "SCORE");
  EXPECT_EQ(stateFile("gameservice.jsonl"), "");  // still not signed in
  clGameCenterWrapperAccess::signIn(w);
  EXPECT_TRUE(w.mIsUserAuthenticated());
  // The name passed in plays no part: the line written below carries the wrapper's own leaderboard
  // id.
  w.mReportScore(1300, "ignored name");
  EXPECT_NE(stateFile("gameservice.jsonl").find("\"leaderboard\":\"quorvane_best_score\",\"score\":1300"),
            std::string::npos);
  // The two earlier reports of 1200 left no trace, so 1300 is the best score.
  EXPECT_EQ(clGameService::mInstance().mBestScore(clGameCenterWrapper::cANDROID_LEADERBOARD_ID), 1300);
  w.mShowLeaderboard();  // the local board's screen; without the menus, its log line
  EXPECT_TRUE(log.contains("Game service leaderboards: quorvane_best_score=1300"));
}

TEST_F(DeviceTest, GameCenterClientAchievements) {
  // Must exist before the first pInstance(), because creating the client already logs the
  // authentication.
  engine::LogCapture log;
  clGameCenter& gc = clGameCenter::pInstance();
  EXPECT_TRUE(log.contains("Authenticated, checking achievements"));
  EXPECT_TRUE(gc.pAchievements.empty());
  EXPECT_TRUE(gc.mReportAchievementProgress("first_win", 45.0f));
  EXPECT_TRUE(log.contains("Successfully reported progress"));
  EXPECT_TRUE(log.contains("Got 1 achievements"));
  log.clear();
  // Adds to the recorded progress instead of replacing it: 45 + 10 = 55 percent, as the file
  // shows.
  EXPECT_TRUE(gc.mAddAchievementProgress("first_win", 10.0f));
  EXPECT_NE(stateFile("gameservice.jsonl").find("\"id\":\"first_win\",\"percent\":55"), std::string::npos);
  EXPECT_TRUE(gc.mReportAchievementProgress("first_win", 100.0f));
  // The log's length is the measure: a repeated report of a finished achievement still returns
  // true but adds no line.
  const size_t reports = log.lines().size();
  EXPECT_TRUE(gc.mReportAchievementProgress("first_win", 100.0f));  // cached as completed
  EXPECT_EQ(log.lines().size(), reports);
  gc.mReportScore(77, "board");
  EXPECT_TRUE(log.contains("Reporting score 77 on leaderboard board"));
  EXPECT_TRUE(log.contains("Reported score successfully"));

  // A new run reads the recorded progress back.
  clGameCenter::mDropInstance();
  // Both the client and the service behind it start afresh, so what the checks below find was read
  // from the saved file.
  clGameService::mRestart();
  clGameCenter& again = clGameCenter::pInstance();
  clGameCenterAccess::load(again);
  ASSERT_EQ(again.pAchievements.size(), 1u);
  EXPECT_TRUE(again.pAchievements[0].completed);
  EXPECT_EQ(clGameService::mInstance().mBestScore("board"), 77);
}

TEST_F(DeviceTest, AnalyticsEventsAreJsonLines) {
  clAnalytics::mGameStarted("3");
  clAnalytics::mGameFinished(true, 0.0, "3");
  // The quote inside the value tests the escaping: the file must hold it with a backslash in
  // front.
  clAnalytics::mGameFinished(true, 0.0, "4", {{"mode", "nor\"mal"}});
  const std::string text = stateFile("analytics.jsonl");
  std::vector<std::string> lines;
  // Splits at each line break. Text after the last one would not be counted, so three lines mean
  // three finished ones.
  for (size_t at = 0, nl; (nl = text.find('\n', at)) != std::string::npos; at = nl + 1)
    lines.push_back(text.substr(at, nl - at));
  ASSERT_EQ(lines.size(), 3u);
  // Only the start is compared, as the time that follows differs from run to run.
  EXPECT_EQ(lines[0].rfind("{\"event\":\"game_started\",\"time\":\"", 0), 0u);
  EXPECT_NE(lines[0].find("\"level\":\"3\"}"), std::string::npos);
  EXPECT_NE(lines[1].find("\"event\":\"game_finished\""), std::string::npos);
  // The closing brace is part of the searched text, so the score must be the last entry, and 0.0
  // is written as a plain 0.
  EXPECT_NE(lines[1].find("\"level\":\"3\",\"levelComplete\":true,\"score\":0}"), std::string::npos);
  EXPECT_NE(lines[2].find("\"properties\":{\"mode\":\"nor\\\"mal\"}}"), std::string::npos);
}

// 1000 races once made 166 KB: the file stays bounded, the newest lines in it, the ones before
// them in "analytics.jsonl.1".
TEST_F(DeviceTest, AnalyticsStayBoundedInTwoFiles) {
  for (int race = 0; race < 1000; ++race) {
    clAnalytics::mGameStarted(std::to_string(race));
    // Even races count as completed. The last one, 999, is odd and scores 100 * 999 = 99900, which
    // is the line looked for below.
    clAnalytics::mGameFinished(race % 2 == 0, 100.0 * race, std::to_string(race));
  }
  const std::string now = stateFile("analytics.jsonl"), before = stateFile("analytics.jsonl.1");
  EXPECT_LE(now.size(), clAnalytics::cMAX_FILE_BYTES);
  EXPECT_LE(before.size(), clAnalytics::cMAX_FILE_BYTES);
  // The older file must be more than half full, which shows that the change of files comes near
  // the limit and not after a few lines.
  EXPECT_GT(before.size(), clAnalytics::cMAX_FILE_BYTES / 2);
  EXPECT_NE(now.find("\"level\":\"999\",\"levelComplete\":false,\"score\":99900}\n"), std::string::npos);
  EXPECT_EQ(now.back(), '\n');
  EXPECT_EQ(before.back(), '\n') << "whole lines only";
}

TEST_F(DeviceTest, AnotherSinkCanReplaceTheRecorder) {
  struct Counting : clAnalyticsSink {
    // Points to a counter outside the sink. The sink itself is handed over to clAnalytics, so the
    // test could not rely on reading a count from it later.
    int* started;
    explicit Counting(int* s) : started(s) {}
    void mGameStarted(const std::string&) override { ++*started; }
    void mGameFinished(bool, double, const std::string&, const std::map<std::string, std::string>&) override {
    }
  };
  int started = 0;
  clAnalytics::mSetSink(std::make_unique<Counting>(&started));
  clAnalytics::mGameStarted("0");
  // Takes the sink out before the counter it points to goes out of scope.
  clAnalytics::mSetSink(nullptr);
  EXPECT_EQ(started, 1);
  // The replaced recorder saw nothing: the event went to the new sink alone.
  EXPECT_EQ(stateFile("analytics.jsonl"), "");
}
