/*
 * Drives the profile manager against a real file in the headless game's save folder, checking both
 * the values in memory and the raw bytes on disk. Each start stands for a new run of the
 * application, so whatever must outlive a run has to reach the file before the next start. The
 * fixed 101-byte layout is checked first, and later tests patch single bytes by offset or plant
 * damaged fixtures before starting. The rest covers score, shop and rate rules, saves that fail or
 * die midway, and values at or beyond their limits.
 */
#include <gtest/gtest.h>
#include <sys/resource.h>

#include <csignal>
#include <functional>

#include "engine/platform/Files.h"
#include "engine/platform/Log.h"
#include "src/profile/clProfileManager.h"
#include "support/HeadlessGame.h"

namespace {
using Data = clProfileManagerDefs::clData;

struct ProfileTest : ::testing::Test {
  testing_support::HeadlessGame game;
  std::string path() const { return game.savedFile("profiles.dat"); }
  // A new run of the application: a fresh manager object reads the file.
  clProfileManager* start() {
    return game.instantiate("Managers/ProfileManager")->getComponent<clProfileManager>();
  }
  // A missing or unreadable file comes back as an empty vector, so comparisons fail normally; code
  // that indexes the result needs the file to be there.
  std::vector<uint8_t> fileBytes() const {
    return engine::files::readBytes(path()).value_or(std::vector<uint8_t>{});
  }
};

// Reads four bytes, lowest first: BC 02 00 00 gives 188 + 2 * 256 = 700. The top byte is widened
// to unsigned before its shift so that a set high bit does not overflow a signed int. There is no
// bounds check: at + 3 must lie inside the vector.
int32_t i32At(const std::vector<uint8_t>& b, size_t at) {
  return static_cast<int32_t>(b[at] | b[at + 1] << 8 | b[at + 2] << 16 |
                              static_cast<uint32_t>(b[at + 3]) << 24);
}
}  // namespace

TEST_F(ProfileTest, FirstStartWritesTheDefaultBytes) {
  clProfileManager* p = start();
  EXPECT_FALSE(p->pDataExists);
  EXPECT_EQ(p->pFilePath, path());
  // All other bytes must be zero, so a default that changes or a field that moves shows up here.
  std::vector<uint8_t> expected(101, 0);
  expected[0] = 1;   // version
  expected[4] = 1;   // tutorial
  expected[9] = 1;   // vibration
  expected[14] = 1;  // stage number 1
  expected[38] = 1;  // product 0 unlocked
  expected[95] = 1;  // rate enabled
  EXPECT_EQ(fileBytes(), expected);
  EXPECT_TRUE(start()->pDataExists);
}

TEST_F(ProfileTest, FieldsLandAtTheirOffsets) {
  clProfileManager* p = start();
  p->mSetStageNumberIndex(3);
  p->mSetStageNumberDisplay(4);
  p->mSetScore(700);
  // Four different bytes, so the checks at offsets 30 and 33 reveal the byte order as well as the
  // place.
  p->mSetShopTokens(0x01020304);
  p->mSetShopIndex(9);
  // The last of the 56 products: 38 + 55 = 93, directly before the no-ads byte at 94.
  p->mGetShopData().pProduct[55] = true;
  p->mSetNoAds();
  p->mSetRate(1);  // saves
  auto b = fileBytes();
  ASSERT_EQ(b.size(), 101u);
  EXPECT_EQ(i32At(b, 10), 3);
  EXPECT_EQ(i32At(b, 14), 4);
  // The first score leaves the previous best at 0, while the current and best scores both become
  // 700.
  EXPECT_EQ(i32At(b, 18), 0);
  EXPECT_EQ(i32At(b, 22), 700);
  EXPECT_EQ(i32At(b, 26), 700);
  EXPECT_EQ(b[30], 0x04);
  EXPECT_EQ(b[33], 0x01);
  EXPECT_EQ(i32At(b, 34), 9);
  EXPECT_EQ(b[93], 1);
  EXPECT_EQ(b[94], 1);
  // Rating the game also switches the prompt off, so two neighbouring bytes change.
  EXPECT_EQ(b[95], 0);
  EXPECT_EQ(b[96], 1);
}

// A truncated profile is kept aside as unreadable; none of the fields before the damage is taken
// (they would be saved over the kept copy as if they were the player's).
TEST_F(ProfileTest, AShortFileChangesNothingAndIsKeptAside) {
  // The cut falls inside the product table, 12 products in. The fields set below differ from their
  // defaults, so one taken over from the damaged file would be noticed.
  std::vector<uint8_t> b(50, 0);
  b[0] = 7;
  b[5] = 2;  // language 2
  b[10] = 5;
  b[14] = 6;
  b[30] = 11;
  for (int i = 38; i < 50; ++i) b[static_cast<size_t>(i)] = 1;  // products 0..11
  ASSERT_TRUE(engine::files::writeAtomic(path(), b));
  engine::LogCapture log;
  clProfileManager* p = start();
  EXPECT_TRUE(log.containsText("clProfiles::mLoadData -> Exception: the file ends after 50 of 101 bytes"));
  // Loading again fails the same way, because the short file is still in place.
  EXPECT_FALSE(p->mLoadData());
  const Data& d = *p->pData;
  EXPECT_EQ(d.pVersion, 1);
  EXPECT_TRUE(d.pTutorial);
  EXPECT_EQ(d.pPrefs.pLanguage, 0);
  EXPECT_EQ(d.pProperties.pStageIdx, 0);
  EXPECT_EQ(d.pProperties.pStageNum, 1);
  EXPECT_EQ(d.pShop.pTokens, 0);
  // Starts at 1 because product 0 is unlocked by default.
  for (int i = 1; i < 56; ++i) EXPECT_FALSE(p->mGetShopPurchaseState(i)) << i;
  EXPECT_EQ(engine::files::readBytes(path() + ".bad").value(), b);
  EXPECT_EQ(fileBytes().size(), 50u);  // replaced by the next save, not now
}

TEST_F(ProfileTest, NonZeroBytesReadAsTrueAndAreWrittenAsOne) {
  start();
  auto b = fileBytes();
  // Product 2 sits at 38 + 2 = 40. A value other than 1 shows that reading tests for non-zero and
  // that saving normalizes it.
  b[40] = 0x02;
  b[0] = 7;
  ASSERT_TRUE(engine::files::writeAtomic(path(), b));
  clProfileManager* p = start();
  EXPECT_TRUE(p->mGetShopPurchaseState(2));
  EXPECT_EQ(p->pData->pVersion, 7);
  ASSERT_TRUE(p->mSaveData());
  EXPECT_EQ(fileBytes()[40], 0x01);
  EXPECT_EQ(fileBytes()[0], 7);
}

TEST_F(ProfileTest, ScoreTokensAndProducts) {
  clProfileManager* p = start();
  p->mSetScore(100);
  p->mSetScore(100);
  int32_t prev, cur, best;
  bool newBest;
  // The first value returned is the best score before the last record, not the last score played.
  // It stays 0 after the repeated 100, becomes 100 when 101 beats the record, and is still 100
  // after the 20.
  p->mGetScore(prev, cur, best, newBest);
  EXPECT_EQ(best, 100);
  EXPECT_EQ(prev, 0);
  EXPECT_FALSE(newBest);  // equal to the best is no new best
  p->mSetScore(101);
  p->mGetScore(prev, cur, best, newBest);
  EXPECT_EQ(prev, 100);
  EXPECT_EQ(best, 101);
  EXPECT_TRUE(newBest);
  p->mSetScore(20);
  p->mGetScore(prev, cur, best, newBest);
  EXPECT_EQ(cur, 20);
  EXPECT_EQ(prev, 100);
  EXPECT_FALSE(newBest);

  p->mSetShopTokens(3);
  // Spending more than the balance stops at zero: 3 - 5 gives 0, not -2.
  p->mDecShopTokens(5);
  EXPECT_EQ(p->mGetShopTokens(), 0);

  EXPECT_TRUE(p->mGetProductsAvailableForPurchase());
  // A reference into the manager's own data, so the writes below take effect without a setter.
  auto& shop = p->mGetShopData();
  // Product 1 stays locked and yet does not count as available, so the shop reports nothing left
  // to unlock.
  for (int i = 0; i < 56; ++i) shop.pProduct[static_cast<size_t>(i)] = i != 1;
  EXPECT_FALSE(p->mGetProductsAvailableForPurchase());
  engine::LogCapture log;
  // With no candidate the result falls back to 0, which is also a valid product index; the log
  // line tells the two apart.
  EXPECT_EQ(p->mGetRandomProductForPurchase(), 0);
  EXPECT_TRUE(log.contains("ERROR: There are no more products available for unlock!"));
  // One candidate makes the random pick predictable.
  shop.pProduct[30] = false;
  EXPECT_EQ(p->mGetRandomProductForPurchase(), 30);

  clProfileManagerDefs::stShop copy;
  copy.pTokens = 8;
  copy.pProduct[3] = true;
  p->mSetShopData(copy);
  EXPECT_EQ(p->mGetShopTokens(), 8);
  EXPECT_TRUE(p->mGetShopPurchaseState(3));
  EXPECT_FALSE(p->mGetShopPurchaseState(30));
}

// The count carries over between runs: the first ends at 15, the second passes 20, and call 21
// switches the prompt off. Later calls leave the count at 21.
TEST_F(ProfileTest, RatePromptAtRunsTenAndTwentyAcrossThreeRuns) {
  std::vector<int> trueAt;
  int calls = 0;
  for (int run = 0; run < 3; ++run) {
    clProfileManager* p = start();
    for (int i = 0; i < 15; ++i) {
      ++calls;
      if (p->mGetRate()) trueAt.push_back(p->pData->pRate.pCount);
    }
    if (run == 2) {
      EXPECT_EQ(p->pData->pRate.pCount, 21);
      EXPECT_FALSE(p->pData->pRate.pEnabled);
    }
  }
  EXPECT_EQ(trueAt, (std::vector<int>{10, 20}));
  clProfileManager* p = start();
  EXPECT_FALSE(p->pData->pRate.pEnabled);  // switched off for good
  EXPECT_EQ(p->pData->pRate.pCount, 21);
}

TEST_F(ProfileTest, RatedPlayersAreNotAskedAgain) {
  clProfileManager* p = start();
  p->mSetRate(1);
  // With the prompt switched off the call returns early in effect: the count stays at 0.
  EXPECT_FALSE(p->mGetRate());
  EXPECT_EQ(p->pData->pRate.pCount, 0);
  EXPECT_TRUE(p->mGetRateReview());
  EXPECT_FALSE(start()->pData->pRate.pEnabled);
}

TEST_F(ProfileTest, ACrashMidSaveLeavesTheOldFileWhole) {
  clProfileManager* p = start();
  p->mSetStageNumberDisplay(5);
  ASSERT_TRUE(p->mSaveData());
  const auto before = fileBytes();
  // The child process dies while writing: the file size limit kills it (SIGXFSZ) after 50 bytes.
  auto saveWithLimit = [p] {
    // Runs in the child process of the exit test, so neither the lowered limit nor the changed
    // stage number reaches the parent. The 50 bytes are fewer than the 101 of a profile, so the
    // write cannot finish.
    rlimit lim{};
    lim.rlim_cur = lim.rlim_max = 50;
    setrlimit(RLIMIT_FSIZE, &lim);
    p->mSetStageNumberDisplay(77);
    p->mSaveData();
    // Reached if the save survives the limit; the exit code 0 then fails the expected signal.
    std::_Exit(0);
  };
  EXPECT_EXIT(saveWithLimit(), ::testing::KilledBySignal(SIGXFSZ), "");
  EXPECT_EQ(fileBytes(), before);
  EXPECT_EQ(start()->mGetStageNumberDisplay(), 5);
}

TEST_F(ProfileTest, AFailedSaveIsLoggedAndKeepsTheData) {
  clProfileManager* p = start();
  // The folder does not exist, so the file cannot be created there.
  p->pFilePath = game.saveDir() + "missing-folder/profiles.dat";
  p->mSetScore(5);
  engine::LogCapture log;
  EXPECT_FALSE(p->mSaveData());
  EXPECT_TRUE(log.containsText("clProfiles::mSaveData -> Exception: "));
  EXPECT_EQ(p->mGetScoreCurrent(), 5);
}

namespace {
std::vector<uint8_t> hostile(const std::string& name) {
  // A missing fixture throws here instead of passing as an empty profile.
  return engine::files::readBytes(std::string(QUORVANE_TEST_FIXTURES) + "/hostile/" + name).value();
}
}  // namespace

// Profiles a damaged or foreign save brought: each field outside its range is corrected (and said
// so) when read, and the corrected profile is saved at once.
TEST_F(ProfileTest, FieldsOutsideTheirRangesAreCorrectedWhenRead) {
  // Each row names a fixture, the text its correction logs, and a check of the loaded data. An
  // empty text marks a value that is in range, so neither a log line nor a rewritten file is
  // expected.
  const struct {
    const char* file;
    const char* says;
    std::function<bool(const Data&)> fixed;
  } cases[] = {
      {"profile_stage_display_2147483647_int_overflow.dat", "the shown stage number 2147483647",
       [](const Data& d) { return d.pProperties.pStageNum == 1; }},
      {"profile_tokens_2147483647_int_overflow.dat", "",  // the largest balance is a balance
       [](const Data& d) { return d.pShop.pTokens == 2147483647; }},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.file);
    ASSERT_TRUE(engine::files::writeAtomic(path(), hostile(c.file)));
    engine::LogCapture log;
    clProfileManager* p = start();
    EXPECT_TRUE(c.fixed(*p->pData));
    if (*c.says) {
      EXPECT_TRUE(log.containsText(c.says));
      EXPECT_EQ(fileBytes(), clProfileManager::mEncode(*p->pData)) << "saved as corrected";
    }
  }
  Data d;
  d.pPrefs.pLanguage = 99;
  d.pShop.pIndex = 7;  // locked
  d.pShop.pProduct[0] = false;
  d.pProperties.pScore.pBest = -3;
  d.pRate.pCount = 2147483647;
  // One message per broken field: language, shop index, product 0, best score and rate count.
  // Index 7 is in range but points to a locked product, so it falls back to product 0, which is
  // unlocked again.
  EXPECT_EQ(clProfileManager::mCorrectRanges(d).size(), 5u);
  EXPECT_EQ(d.pPrefs.pLanguage, 0);
  EXPECT_EQ(d.pShop.pIndex, 0);
  EXPECT_TRUE(d.pShop.pProduct[0]);
  EXPECT_EQ(d.pProperties.pScore.pBest, 0);
  EXPECT_EQ(d.pRate.pCount, clProfileManager::cRATE_AT_RUN_B + 1);
  // A second pass finds nothing, so corrected values themselves lie within the ranges.
  EXPECT_TRUE(clProfileManager::mCorrectRanges(d).empty());
}

// The tokens and the rate count at the largest int: a race's coins and one more counted run
// leave them there instead of overflowing.
TEST_F(ProfileTest, CountersStopAtTheirLargestValue) {
  ASSERT_TRUE(engine::files::writeAtomic(path(), hostile("profile_tokens_2147483647_int_overflow.dat")));
  clProfileManager* p = start();
  p->mAddShopTokens(250);
  EXPECT_EQ(p->mGetShopTokens(), 2147483647);
  // The smallest int, written this way because its positive counterpart does not fit an int. For
  // the same reason it cannot be negated, so taking it away must be capped without turning it into
  // an addition of int size.
  p->mDecShopTokens(-2147483647 - 1);
  EXPECT_EQ(p->mGetShopTokens(), 2147483647);
  p->mDecShopTokens(2147483647);
  EXPECT_EQ(p->mGetShopTokens(), 0);
  // A negative amount is held at zero too: 0 - 5 stays 0.
  p->mAddShopTokens(-5);
  EXPECT_EQ(p->mGetShopTokens(), 0);
  p->mSetStageNumberDisplay(2147483647);
  EXPECT_EQ(p->mGetStageNumberDisplay(), clProfileManager::cMAX_STAGE_DISPLAY);
  // Set directly in memory, past the correction done on loading, so the counting itself has to
  // stop at the limit.
  p->pData->pRate.pCount = 2147483647;
  p->pData->pRate.pEnabled = true;
  EXPECT_FALSE(p->mGetRate());
  EXPECT_EQ(p->pData->pRate.pCount, 2147483647);
}

// A stored stage index outside the stages gave a race with no course and no goal, at every start.
TEST_F(ProfileTest, AStageIndexOutsideTheStagesIsCorrectedWithALogLine) {
  ASSERT_TRUE(engine::files::writeAtomic(path(), hostile("profile_stage_index_99_endless_race.dat")));
  clProfileManager* p = start();
  EXPECT_EQ(p->mGetStageNumberIndex(), 99);  // the profile alone does not know the stages
  // Index 99 is the last of 100 stages and therefore valid. A count of 0 gives no range to check
  // against, so the index is left alone.
  for (int32_t stages : {0, 100}) {
    p->mCorrectStageIndex(stages);
    EXPECT_EQ(p->mGetStageNumberIndex(), 99) << stages << " stages";
  }
  engine::LogCapture log;
  p->mCorrectStageIndex(12);
  EXPECT_EQ(p->mGetStageNumberIndex(), 0);
  EXPECT_TRUE(log.containsText("the stored stage index 99 is outside the 12 stages"));
  EXPECT_EQ(start()->mGetStageNumberIndex(), 0) << "and saved";
  // Covers both sides of the range, below zero and far above the last stage.
  for (int32_t bad : {-5, 2147483647}) {
    p = start();
    p->mSetStageNumberIndex(bad);
    p->mCorrectStageIndex(12);
    EXPECT_EQ(p->mGetStageNumberIndex(), 0) << bad;
  }
}
